#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/live_count.h"
#include "engine/base/ref.h"
#include "engine/core/gate.h"
#include "engine/core/transform.h"

namespace engine {

class Action;
class TouchListener;
class KeyListener;

// Tag of a node or action that was never tagged.
inline constexpr int kInvalidTag = -1;

// A node of the scene graph. Children are kept in draw order: local z first,
// then order of arrival. Positions are in the parent's space, y up; the anchor
// point of the content sits at the position.
class Node : public Ref, public LiveCount<Node> {
public:
    Node();
    ~Node() override;

    static Node* create();
    // Creation hook, run once by `create`; false makes `create` return null.
    virtual bool init();

    // --- children ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Detaches `child` and releases it at the end of the frame; with `cleanup`
    // its whole subtree stops first.
    void removeChild(Node* child, bool cleanup = true);
    // Always with clean-up; harmless for a node without parent.
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;  // first child with `tag`, or null
    Node* getChildByName(const std::string& name) const;

    // --- identity and draw order ---
    void setLocalZOrder(int z);  // moves the node behind its later same-z siblings' arrivals
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry ---
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // clockwise positive
    float getRotation() const { return rotation_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    // The content rectangle (0, 0, w, h) mapped into the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- appearance ---
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of a cascading parent.
    std::uint8_t getDisplayedOpacity() const;
    // Whether children see this node's opacity (colour layers keep it to their fill).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // A rectangle in the node's own space outside which neither the node nor
    // its subtree is drawn; none by default.
    void setClipRect(const std::optional<Rect>& rect) { clipRect_ = rect; }
    const std::optional<Rect>& getClipRect() const { return clipRect_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // --- stage ---
    // Joining the running scene; overrides call the base first.
    virtual void onEnter();
    // Leaving the running scene; overrides call the base first.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, updates, timers and listeners of this node and all descendants.
    virtual void cleanup();

    // --- scheduling (works before the node is on stage; runs while it is) ---
    virtual void update(float dt);
    void scheduleUpdate(const Gate* gate = nullptr);  // see Scheduler::scheduleUpdate
    void unscheduleUpdate();
    // Calls `callback` every `interval` seconds (0: every frame), catching up
    // when the interval is shorter than a frame.
    void schedule(std::function<void(float)> callback, double interval, const std::string& key,
                  const Gate* gate = nullptr);  // see Scheduler::schedule
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, double delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();  // timers and the per-frame update

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions attached to this node, paused ones included.
    std::size_t getNumberOfRunningActions() const;

    // --- input (listeners belong to the node and die with it) ---
    void addTouchListener(TouchListener* listener);
    void addKeyListener(KeyListener* listener);
    const std::vector<RefPtr<TouchListener>>& getTouchListeners() const { return touchListeners_; }
    const std::vector<RefPtr<KeyListener>>& getKeyListeners() const { return keyListeners_; }
    void removeAllListeners();

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void reorderChild(Node* child);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained, in draw order
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;

    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    // Set once the node asks the scheduler for anything, so the many nodes that
    // never do (effects, labels, sprites) leave it alone when they go.
    bool everScheduled_ = false;
    Color3B color_;
    bool visible_ = true;
    std::optional<Rect> clipRect_;
    bool running_ = false;
    // The scheduler and the action manager count this node's sleeping timers
    // and actions as running time: they must hear when that stops or starts.
    bool timersAsleep_ = false;
    bool actionsAsleep_ = false;
    void wakeSleepers();
    friend class Scheduler;
    friend class ActionManager;

    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
};

}  // namespace engine
