#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

// One finger (or the mouse) from down to up; points are in design units, y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    int getId() const { return id; }
};

// A one-by-one touch listener attached to a node with `Node::addTouchListener`.
// Began returns whether the listener claims the touch; only claimers get its
// moved, ended and cancelled events.
class TouchListener : public Ref {
public:
    TouchListener() = default;
    static TouchListener* create();
    // Claims and swallows every touch, so nothing below its node can be touched:
    // what a modal layer puts up.
    static TouchListener* createSwallowingAll();
    bool init() { return true; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // A swallowing claimer hides the touch from every listener below it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Node* getOwner() const { return owner_; }  // null once its node is cleaned up
    void setOwner(Node* owner) { owner_ = owner; }

private:
    Node* owner_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

// Key codes delivered to key listeners; the game treats any release as "back".
namespace Key {
inline constexpr int Unknown = 0;
inline constexpr int Back = 6;
inline constexpr int Escape = 27;
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int Menu = 15;
}  // namespace Key

class KeyListener : public Ref {
public:
    KeyListener() = default;
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

private:
    Node* owner_ = nullptr;
};

// Delivers touches and keys to the listeners of the running scene, topmost
// first in draw order (higher z, later siblings, children above their parent,
// negative-z children below it). Listeners of hidden nodes get no new touches.
class InputDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // A touch (id, point) or a key release (id is the key code), as queued.
    struct QueuedEvent {
        bool isKey = false;
        Phase phase = Phase::Began;
        int id = 0;
        Vec2 point;
    };

    void queueTouch(Phase phase, int id, Vec2 point);
    void queueKeyReleased(int keyCode);
    // Delivers everything queued, in arrival order, to `scene`'s listeners.
    void dispatchQueued(Node* scene);
    // What the next `dispatchQueued` will deliver, in order.
    const std::vector<QueuedEvent>& queued() const { return queue_; }

    void dispatchTouch(Node* scene, Phase phase, int id, Vec2 point);
    void dispatchKeyReleased(Node* scene, int keyCode);

    std::size_t activeTouchCount() const { return touches_.size(); }
    void reset();

private:
    struct Gesture {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;  // in priority order
    };

    void began(Node* scene, int id, Vec2 point);
    void followUp(Phase phase, int id, Vec2 point);

    std::vector<QueuedEvent> queue_;
    std::map<int, Gesture> touches_;
};

// Nodes of a tree, topmost first in draw order; hidden subtrees are skipped
// when `visibleOnly`.
std::vector<Node*> nodesTopmostFirst(Node* root, bool visibleOnly);

}  // namespace engine
