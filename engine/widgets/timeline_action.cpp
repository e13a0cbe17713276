/*
 * Moves a fractional frame position along a timeline and writes the interpolated values to the
 * nodes bound by name. Starting on a target fills the bindings and leaves the action idle, so a
 * play has to come after it. Each step then advances the position, shows it and, at the last
 * frame, either loops or stops before calling back. Values computed for a position are kept in the
 * shared timeline data, so actions playing the same data can reuse them.
 */
#include "engine/widgets/timeline_action.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // Strictly after, so a frame exactly on a key takes that key as `previous` with t = 0.
    const auto next = std::find_if(keys.begin(), keys.end(), [frame](const auto& key) { return key.first > frame; });
    // Outside the keys the nearest end value holds; nothing is extrapolated.
    if (next == keys.begin()) return keys.front().second;
    if (next == keys.end()) return keys.back().second;
    const auto& previous = *(next - 1);
    // With keys at 10 and 20, frame 12.5 gives t = 0.25. The divisor is not zero, because setKey
    // keeps one key per frame.
    const float t = float((frame - previous.first) / double(next->first - previous.first));
    return lerp(previous.second, next->second, t);
}

// The index of the last keyframe at or before `frame` (the first one before it all).
template <class T>
std::uint32_t stepKeyAt(const Keyframes<T>& track, double frame) {
    const auto& keys = track.keys;
    // The slack absorbs rounding from summed steps: at 11.9999999 a key at 12 already counts as
    // reached.
    const auto next = std::find_if(keys.begin(), keys.end(),
                                   [frame](const auto& key) { return key.first > frame + kFrameSlack; });
    return next == keys.begin() ? 0 : std::uint32_t(next - keys.begin() - 1);
}

// Clamped before the conversion, because a value outside 0..255 would wrap in eight bits.
std::uint8_t toOpacity(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))); }

// Past this many node-frames a timeline keeps no samples.
constexpr std::size_t kMostSampledNodeFrames = std::size_t(1) << 16;

// A property without keys keeps the sample's default, which applyTo in turn never writes to the
// node.
TimelineNodeSample sampleNode(const TimelineNodeDef& def, double frame) {
    TimelineNodeSample sample;
    if (!def.position.empty()) sample.position = sampleLinear(def.position, frame);
    if (!def.scale.empty()) sample.scale = sampleLinear(def.scale, frame);
    if (!def.rotation.empty()) sample.rotation = sampleLinear(def.rotation, frame);
    if (!def.opacity.empty()) sample.opacity = toOpacity(sampleLinear(def.opacity, frame));
    if (!def.visible.empty()) sample.visible = def.visible.keys[stepKeyAt(def.visible, frame)].second;
    if (!def.frame.empty()) sample.frameKey = stepKeyAt(def.frame, frame);
    return sample;
}

// The kept samples of every node at `frame`, worked out now if a place is free; null otherwise.
const TimelineNodeSample* keptSamples(const TimelineData& data, double frame) {
    const std::size_t nodes = data.nodes.size();
    const std::size_t frames = std::size_t(data.lastFrame()) + 1;
    // A looping play can pass a frame just below 0, which has no place here; the negated test
    // turns away NaN as well.
    if (nodes == 0 || frames * nodes > kMostSampledNodeFrames || !(frame >= 0)) return nullptr;
    TimelineSamples& kept = data.samples;
    if (kept.positions.empty()) {
        // NaN marks a free place: it compares unequal to every position, so a free place is never
        // taken for a match.
        kept.positions.assign(frames * TimelineSamples::kPlacesPerFrame, std::numeric_limits<double>::quiet_NaN());
        kept.values.resize(kept.positions.size() * nodes);
    }
    // Each whole frame owns a run of places, shared by the positions that round to it: 7.4 looks
    // in frame 7's run, 7.5 in frame 8's.
    const std::size_t first = std::min(std::size_t(std::lround(frame)), frames - 1) * TimelineSamples::kPlacesPerFrame;
    for (std::size_t place = first; place < first + TimelineSamples::kPlacesPerFrame; ++place) {
        TimelineNodeSample* const values = &kept.values[place * nodes];
        // Only the identical position matches, which happens when plays start alike and take the
        // same steps.
        if (kept.positions[place] == frame) return values;
        if (!std::isnan(kept.positions[place])) continue;
        for (std::size_t i = 0; i < nodes; ++i) values[i] = sampleNode(data.nodes[i], frame);
        kept.positions[place] = frame;
        return values;
    }
    // The run is full and nothing is evicted, so the caller computes the values itself.
    return nullptr;
}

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
    // data_ is never null after this, so the other methods use it unchecked.
    data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    return true;
}

TimelineAction* TimelineAction::clone() const {
    // The timeline is shared, not copied. Bindings are left out, since the copy makes its own when
    // it starts on a target.
    TimelineAction* copy = create(data_);
    copy->lastFrameCall_ = lastFrameCall_;
    return copy;
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bound_.clear();
    // One entry per definition in the same order, so an index means the same node in bound_,
    // shownFrame_ and data_->nodes.
    for (const TimelineNodeDef& node : data_->nodes) bound_.emplace_back(findNodeByName(target, node.name));
    shownFrame_.assign(data_->nodes.size(), "");
    playing_ = false;
}

void TimelineAction::stop() {
    playing_ = false;
    // Lets go of the nodes; from here apply has nothing to write to.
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

// The slack makes 4.9999999 read as 5, and the clamp makes the negative position after a loop read
// as 0.
int TimelineAction::getCurrentFrame() const { return clampFrame(int(std::floor(position_ + kFrameSlack))); }

void TimelineAction::step(double dt) {
    if (!playing_) return;
    // At 30 fps a dt of 1/60 s moves half a frame.
    position_ += dt * data_->fps;
    if (position_ + kFrameSlack < data_->lastFrame()) {
        apply(position_);
        return;
    }
    reachLastFrame();
}

void TimelineAction::reachLastFrame() {
    const int last = data_->lastFrame();
    // Shows exactly the last frame even when the step went past it.
    apply(last);
    if (loop_) {
        // The overshoot is carried over: with start 0 and last 10, position 10.25 becomes -0.75,
        // and one more frame of time shows 0.25.
        position_ = start_ - 1 + (position_ - last);  // the next frame's worth of time shows the start frame
    } else {
        position_ = last;
        playing_ = false;
    }
    // The call-back may remove the target (stopping this action) or set a new call-back.
    const std::function<void()> callback = lastFrameCall_;
    // Called last, with position_ and playing_ already settled, so a play started inside the
    // call-back is not overwritten. It runs from a copy, which stays alive if lastFrameCall_ is
    // replaced meanwhile.
    if (callback) callback();
}

// --- showing a frame ---

void TimelineAction::apply(double frame) {
    if (bound_.empty()) return;
    const TimelineNodeSample* const samples = keptSamples(*data_, frame);
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        if (!bound_[i]) continue;
        if (samples) applyTo(i, samples[i]);
        else applyTo(i, sampleNode(data_->nodes[i], frame));
    }
}

void TimelineAction::applyTo(std::size_t index, const TimelineNodeSample& sample) {
    const TimelineNodeDef& def = data_->nodes[index];
    Node* const node = bound_[index].get();
    // Only properties with keys are written, so a position or scale set by other code survives on
    // nodes whose timeline does not animate it.
    if (!def.position.empty()) node->setPosition(sample.position);
    if (!def.scale.empty()) node->setScale(sample.scale.x, sample.scale.y);
    if (!def.rotation.empty()) node->setRotation(sample.rotation);
    if (!def.opacity.empty()) node->setOpacity(sample.opacity);
    if (!def.visible.empty()) node->setVisible(sample.visible);
    if (def.frame.empty()) return;
    const std::string& name = def.frame.keys[sample.frameKey].second;
    // The name stays the same between frame keys, so the sprite is touched only when it changes.
    if (name == shownFrame_[index]) return;
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    shownFrame_[index] = name;
    sprite->setSpriteFrame(name);
}

}  // namespace engine
