/*
 * Playback keeps a fractional frame position that `step` advances and `apply` turns into node
 * properties by sampling each keyframe track. Nodes are looked up once, when the action starts on
 * its target, and from then on `bound_`, `shownFrame_` and the timeline's node definitions share
 * one index. `play` and `gotoFrameAndPause` show their frame immediately but reach bound nodes
 * only between `startWithTarget` and `stop`. Reaching the last frame either rewinds for another
 * pass or ends the play, and then runs the call-back.
 */
#include "engine/widgets/timeline_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/sprite.h"

namespace engine {

namespace {

// Slack for "the play has reached a frame", far below one frame.
constexpr double kFrameSlack = 1e-6;

template <class T>
T lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// The linearly interpolated value of a non-empty track at `frame`.
template <class T>
T sampleLinear(const Keyframes<T>& track, double frame) {
    const auto& keys = track.keys;
    // Finds the first key strictly after `frame`, so a frame exactly on a key gives t = 0 and that
    // key's own value. With keys 10 → 0 and 20 → 100, frame 12.5 gives t = 0.25 and the value 25.
    // Keys have distinct frames, so the divisor below is not zero.
    const auto next = std::find_if(keys.begin(), keys.end(), [frame](const auto& key) { return key.first > frame; });
    if (next == keys.begin()) return keys.front().second;
    if (next == keys.end()) return keys.back().second;
    const auto& previous = *(next - 1);
    const float t = float((frame - previous.first) / double(next->first - previous.first));
    return lerp(previous.second, next->second, t);
}

// The value of the last keyframe at or before `frame` (the first one before it all).
template <class T>
const T& sampleStep(const Keyframes<T>& track, double frame) {
    const auto& keys = track.keys;
    // Summed time steps can land a hair short of a whole frame; without the slack, position
    // 9.9999999 would still show the value from before a key at 10.
    const auto next = std::find_if(keys.begin(), keys.end(),
                                   [frame](const auto& key) { return key.first > frame + kFrameSlack; });
    return next == keys.begin() ? keys.front().second : (next - 1)->second;
}

std::uint8_t toOpacity(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))); }

}  // namespace

Node* findNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findNodeByName(child, name)) return found;
    }
    return nullptr;
}

// --- creation and binding ---

TimelineAction* TimelineAction::create(std::shared_ptr<const TimelineData> data) {
    return createWith<TimelineAction>(std::move(data));
}

bool TimelineAction::init(std::shared_ptr<const TimelineData> data) {
    // Replacing null by an empty timeline lets the rest of the class use `data_` without a check.
    data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    return true;
}

TimelineAction* TimelineAction::clone() const {
    TimelineAction* copy = create(data_);
    copy->lastFrameCall_ = lastFrameCall_;
    return copy;
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bound_.clear();
    // A node that isn't found still takes an entry, a null one, so that the indices keep matching
    // `data_->nodes`.
    for (const TimelineNodeDef& node : data_->nodes) bound_.emplace_back(findNodeByName(target, node.name));
    shownFrame_.assign(data_->nodes.size(), "");
    playing_ = false;
}

void TimelineAction::stop() {
    playing_ = false;
    // Lets go of the nodes; a later `play` then has nothing to change until the action starts on a
    // target again.
    bound_.clear();
    Action::stop();
}

// --- playing ---

int TimelineAction::clampFrame(int frame) const { return std::clamp(frame, 0, data_->lastFrame()); }

void TimelineAction::play(int startFrame, bool loop) {
    start_ = clampFrame(startFrame);
    loop_ = loop;
    position_ = start_;
    playing_ = true;
    apply(position_);
}

void TimelineAction::gotoFrameAndPause(int frame) {
    position_ = clampFrame(frame);
    playing_ = false;
    apply(position_);
}

// The clamp matters after a loop's rewind, which can leave `position_` below zero until the next
// step.
int TimelineAction::getCurrentFrame() const { return clampFrame(int(std::floor(position_ + kFrameSlack))); }

void TimelineAction::step(double dt) {
    if (!playing_) return;
    position_ += dt * data_->fps;
    if (position_ + kFrameSlack < data_->lastFrame()) {
        apply(position_);
        return;
    }
    reachLastFrame();
}

void TimelineAction::reachLastFrame() {
    const int last = data_->lastFrame();
    apply(last);
    if (loop_) {
        // Keeps the overshoot so that loops don't drift: with start 0, last 29 and position 29.4,
        // it becomes -0.6, and a step worth one frame then shows 0.4.
        position_ = start_ - 1 + (position_ - last);  // the next frame's worth of time shows the start frame
    } else {
        position_ = last;
        playing_ = false;
    }
    // The call-back may remove the target (stopping this action) or set a new call-back.
    const std::function<void()> callback = lastFrameCall_;
    // Runs after the position and playing state are settled, so a `play` started inside the
    // call-back isn't overwritten here.
    if (callback) callback();
}

// --- showing a frame ---

void TimelineAction::apply(double frame) {
    for (std::size_t i = 0; i < bound_.size(); ++i)
        if (bound_[i]) applyTo(i, frame);
}

void TimelineAction::applyTo(std::size_t index, double frame) {
    const TimelineNodeDef& def = data_->nodes[index];
    Node* const node = bound_[index].get();
    if (!def.position.empty()) node->setPosition(sampleLinear(def.position, frame));
    if (!def.scale.empty()) {
        const Vec2 scale = sampleLinear(def.scale, frame);
        node->setScale(scale.x, scale.y);
    }
    if (!def.rotation.empty()) node->setRotation(sampleLinear(def.rotation, frame));
    if (!def.opacity.empty()) node->setOpacity(toOpacity(sampleLinear(def.opacity, frame)));
    if (!def.visible.empty()) node->setVisible(sampleStep(def.visible, frame));
    if (def.frame.empty()) return;
    const std::string& name = sampleStep(def.frame, frame);
    auto* sprite = dynamic_cast<Sprite*>(node);
    // The name changes only at keyframes, so comparing it with the last one applied avoids setting
    // the same sprite frame on every step.
    if (sprite && name != shownFrame_[index]) {
        shownFrame_[index] = name;
        sprite->setSpriteFrame(name);
    }
}

}  // namespace engine
