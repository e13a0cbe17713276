/*
 * Tests reference counting on plain objects. A created object starts with one reference that the
 * autorelease pool drops when drained, so both tests drain it to see only the references they took
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/base/retain_list.h"

namespace {

struct Counted : engine::Ref {
    bool init() { return true; }
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    const auto before = engine::Ref::liveCount();
    Counted* object = engine::createWith<Counted>();
    // The count goes from 1 to 2 here, back to 1 when the pool drains, and to 0 at the release
    // that deletes the object.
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
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_EQ(a->refCount(), 1);
        EXPECT_EQ(list.size(), 1u);
    }
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
