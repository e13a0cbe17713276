/*
 * Turns a timeline file into a tree of nodes with an action that animates them. The parsed data is
 * kept by file name and shared, while each load builds its own nodes and its own action over that
 * data. The action finds its nodes by name, so the tree has to be complete before the action is
 * run on the root.
 */
#include "engine/widgets/timeline.h"

#include <memory>
#include <utility>

#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/named_cache.h"

namespace engine {

namespace {

using Data = std::shared_ptr<const TimelineData>;

Data readTimelineFile(const std::string& file) {
    static NamedCache<Data> cache;  // every crush plays an effect
    if (const Data* known = cache.find(file)) return *known;

    // Failures are not added to the cache, so a bad file is read again and logs again on each
    // load.
    const std::string text = Files::instance().readText(file);
    if (text.empty()) {
        log("engine: timeline %s is missing or empty", file.c_str());
        return nullptr;
    }
    TimelineParse parsed = parseTimeline(text);
    if (!parsed.data) {
        log("engine: timeline %s is malformed at line %d: %s", file.c_str(), parsed.line, parsed.error.c_str());
        return nullptr;
    }
    Data data = std::make_shared<const TimelineData>(std::move(*parsed.data));
    cache.add(file, data);
    return data;
}

Sprite* spriteFor(const std::string& file, const TimelineNodeDef& def) {
    const bool fromFrame = def.kind == TimelineNodeDef::Kind::Frame;
    Sprite* sprite = fromFrame ? Sprite::createWithSpriteFrameName(def.source) : Sprite::create(def.source);
    if (sprite) return sprite;
    log("engine: timeline %s: node %s has no %s %s", file.c_str(), def.name.c_str(),
        fromFrame ? "sprite frame" : "picture", def.source.c_str());
    // An empty sprite keeps the node in the tree, so children and keys that refer to it still
    // work.
    return Sprite::create();
}

Node* nodeFor(const std::string& file, const TimelineNodeDef& def) {
    if (def.kind == TimelineNodeDef::Kind::Empty) return Node::create();
    return spriteFor(file, def);
}

void buildNodes(const std::string& file, const TimelineData& data, Node* root) {
    std::vector<Node*> built;
    for (const TimelineNodeDef& def : data.nodes) {
        Node* node = nodeFor(file, def);
        node->setName(def.name);
        // The parser accepts only parents declared above, so the parent's index is already in
        // `built`.
        Node* parent = def.parent < 0 ? root : built[std::size_t(def.parent)];
        parent->addChild(node);
        built.push_back(node);
    }
}

}  // namespace

LoadedTimeline Timeline::load(const std::string& csbFile) {
    Data data = readTimelineFile(csbFile);
    if (!data) data = std::make_shared<const TimelineData>();
    Node* root = Node::create();
    buildNodes(csbFile, *data, root);
    TimelineAction* action = TimelineAction::create(data);
    // Showing frame 0 does nothing until the action has bound its nodes, so it is run on the root
    // first.
    root->runAction(action);
    action->gotoFrameAndPause(0);
    return LoadedTimeline{root, action};
}

Node* Timeline::playOnce(const std::string& csbFile, Node& parent, const Vec2 position, const float scale,
                         std::function<void()> atEnd) {
    const LoadedTimeline timeline = load(csbFile);
    Node* node = timeline.node;
    node->setPosition(position);
    node->setScale(scale);
    parent.addChild(node);
    timeline.action->setLastFrameCallFunc([node, atEnd = std::move(atEnd)] {
        if (atEnd) atEnd();
        node->removeFromParent();
    });
    // This only shows frame 0; the end function waits for a step, so the returned node is still in
    // `parent`.
    timeline.action->play(0, false);
    return node;
}

}  // namespace engine
