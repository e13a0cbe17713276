/*
 * Checks when reference-counted objects are freed, by comparing live counts with a baseline taken
 * at the start of each test. No frame runs here, so the tests drain the autorelease pool by hand;
 * after that an object lives on the references taken by the test, a list or a parent node.
 */
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"

namespace {

// A bare Ref without children or resources of its own to disturb the counts.
struct Counted : engine::Ref {
    bool init() { return true; }
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    const auto before = engine::Ref::liveCount();
    Counted* object = engine::createWith<Counted>();
    // Without this reference the drain would free the object, and reading its count would touch
    // freed memory.
    object->retain();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(object->refCount(), 1);
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    object->release();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(RetainList, HoldsAReferencePerListedElementAndDropsItOnRemoval) {
    const auto before = engine::Ref::liveCount();
    {
        engine::RetainList<Counted> list;
        Counted* a = engine::createWith<Counted>();
        list.pushBack(a);
        list.pushBack(a);  // listed twice, retained twice
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(a->refCount(), 2);
        // One call removes one of the two listings and its reference. The other goes when the list
        // is destroyed at the end of the block.
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_EQ(a->refCount(), 1);
        EXPECT_EQ(list.size(), 1u);
    }
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

// Each kind keeps its own count, subclasses included, so a leak can be named
// as nodes or as textures rather than as objects in general.
TEST(LiveCount, CountsNodesAndTexturesApartUntilTheyAreFreed) {
    using engine::LiveCount;
    const std::size_t nodes = LiveCount<engine::Node>::alive(), textures = LiveCount<engine::Texture>::alive();
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->addChild(engine::Sprite::create());
    engine::Texture* texture = engine::Texture::create("picture.png", "/nowhere/picture.png", 4, 4);
    texture->retain();
    engine::AutoreleasePool::instance().drain();
    // The parent and its sprite, which counts as a node too.
    EXPECT_EQ(LiveCount<engine::Node>::alive(), nodes + 2);
    EXPECT_EQ(LiveCount<engine::Texture>::alive(), textures + 1);

    parent->release();  // takes its child with it
    EXPECT_EQ(LiveCount<engine::Node>::alive(), nodes);
    EXPECT_EQ(LiveCount<engine::Texture>::alive(), textures + 1);
    texture->release();
    EXPECT_EQ(LiveCount<engine::Texture>::alive(), textures);
}

}  // namespace
