#pragma once

#include "engine/input/InputTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng
{

class Node;

// Callbacks of a one-by-one touch listener. Only `began` can claim a touch (return true);
// moved, ended and cancelled then reach only the listeners that claimed it.
struct TouchHandlers
{
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

// Delivers touches, key releases, accelerometer samples and custom events by name.
//
// Touch order: fixed-priority listeners with a negative priority (lowest first), then the
// scene-graph listeners in draw order topmost first (higher local z and later arrival on top;
// a parent is below its children of z >= 0 and above those of z < 0), then the other
// fixed-priority listeners (lowest first). Equal priorities and listeners of one node keep
// the order they were added in. A swallowing listener that claims a touch hides it from
// every listener after it.
//
// A listener tied to a node is paused while the node is outside the running scene and
// skipped while the node or an ancestor is invisible. A listener that claimed a touch and
// is paused or skipped by the time the touch moves or ends gets `cancelled` instead and
// loses the touch. Clean-up or destruction of the node drops its listeners; a director
// reset drops everything.
//
// Listeners may be added and removed, and nodes removed, from inside any callback: a
// dispatch works on a snapshot, skips what was removed meanwhile, and calls nothing that
// was added during it. Queued input is delivered at the Input stage of the next frame.
class EventDispatcher
{
public:
    static EventDispatcher& Get();

    // Touch listeners --------------------------------------------------------------------------
    // Ordered by `node`'s place in the running scene; `node` must not be null.
    ListenerId AddTouchListener(Node* node, TouchHandlers handlers, bool swallow = false);
    // Ordered by `priority` (see above). `owner`, when given, pauses and drops the listener
    // like a scene-graph listener of that node.
    ListenerId AddFixedTouchListener(int priority, TouchHandlers handlers, bool swallow = false,
                                     Node* owner = nullptr);
    void SetSwallowTouches(ListenerId id, bool swallow);

    // Other listeners ---------------------------------------------------------------------------
    // Every listener hears every release, lowest priority first.
    ListenerId AddKeyReleaseListener(int priority, std::function<void(int keyCode)> onRelease,
                                     Node* owner = nullptr);
    // Samples reach the listeners only while the accelerometer is enabled.
    ListenerId AddAccelerationListener(std::function<void(const Acceleration&)> onSample,
                                       Node* owner = nullptr);
    void SetAccelerometerEnabled(bool on) { m_accelerometer = on; }
    bool IsAccelerometerEnabled() const { return m_accelerometer; }
    // Lowest priority first; `userData` is passed through untouched.
    ListenerId AddCustomListener(const std::string& eventName, int priority,
                                 std::function<void(void* userData)> callback);

    // Removal and inspection --------------------------------------------------------------------
    void RemoveListener(ListenerId id); // unknown ids are ignored
    void RemoveListenersOf(const Node* node);
    void RemoveCustomListeners(const std::string& eventName);
    bool HasListener(ListenerId id) const { return m_listeners.count(id) != 0; }
    int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }
    int GetListenerCountOf(const Node* node) const;

    // Input -------------------------------------------------------------------------------------
    // Queued input waits for the Input stage of the next frame, in the order queued.
    void QueueTouch(TouchPhase phase, int touchId, Vec2 point);
    void QueueKeyRelease(int keyCode);
    void QueueAcceleration(const Acceleration& sample);
    int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }
    void DeliverQueued();
    // Immediate delivery. A began for a touch id that is still down cancels the old touch
    // first; moves and ends of a touch nobody claimed are ignored.
    void DispatchTouch(TouchPhase phase, int touchId, Vec2 point);
    void DispatchKeyRelease(int keyCode);
    void DispatchAcceleration(const Acceleration& sample);
    // Synchronous; returns how many listeners were called.
    int DispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    bool IsTouchDown(int touchId) const { return m_touches.count(touchId) != 0; }
    // The owners of the listeners that claimed a touch that is down, in claiming order (null for
    // a fixed listener without owner); empty when the touch is not down. Lets checks tell what
    // a touch reached and what swallowed it.
    std::vector<Node*> GetClaimers(int touchId) const;
    void CancelAllTouches();

    // Drops listeners, queued input and touches, and switches the accelerometer off.
    void Reset();

private:
    enum class Kind
    {
        Touch,
        Key,
        Acceleration,
        Custom,
    };
    struct Listener
    {
        ListenerId id = 0;
        Kind kind = Kind::Touch;
        Node* node = nullptr;    // owner, or null
        bool sceneGraph = false; // ordered by the node's draw order
        int priority = 0;
        bool swallow = false;
        TouchHandlers touch;
        std::function<void(int)> key;
        std::function<void(const Acceleration&)> acceleration;
        std::function<void(void*)> custom;
        std::string eventName;
    };
    using ListenerRef = std::shared_ptr<Listener>;
    struct ActiveTouch
    {
        Touch touch;
        uint64_t serial = 0;
        std::vector<ListenerId> claimers;
    };
    struct QueuedInput
    {
        enum class Type
        {
            Touch,
            Key,
            Acceleration,
        } type = Type::Touch;
        TouchPhase phase = TouchPhase::Began;
        int touchId = 0;
        Vec2 point;
        int keyCode = 0;
        Acceleration sample;
    };

    EventDispatcher();
    ListenerId Add(ListenerRef listener);
    ListenerRef Find(ListenerId id) const;
    static bool IsActive(const Listener& listener);
    void TouchOrder(std::vector<ListenerId>& order);
    void CollectSceneGraph(std::vector<ListenerId>& out);
    void NoteSceneGraphNode(const Listener& listener);
    void ForgetSceneGraphNode(const Node* node);
    void FixedOrder(Kind kind, const std::string* eventName, std::vector<ListenerId>& ids) const;
    void Began(int touchId, Vec2 point);
    void Moved(int touchId, Vec2 point);
    void Finished(int touchId, Vec2 point, bool cancelled);

    std::map<ListenerId, ListenerRef> m_listeners; // ordered by id = order added
    std::unordered_map<const Node*, std::vector<ListenerId>> m_byNode;
    // Owners of scene-graph touch listeners, each once: a touch orders these few nodes by
    // their paths from the scene instead of walking every node of the scene.
    std::vector<Node*> m_sceneGraphNodes;
    // Reused by each touch's ordering.
    struct DrawStep
    {
        int zTwice = 0; // twice the local z; a node itself stands at -1, between its children
        unsigned arrival = 0;
    };
    struct Placed
    {
        Node* node = nullptr;
        size_t first = 0; // its path in m_paths, from the scene down
        size_t count = 0;
    };
    std::vector<DrawStep> m_paths;
    std::vector<Placed> m_placed;
    std::map<int, ActiveTouch> m_touches;
    // Room kept from touch to touch for its ordering, so a touch allocates nothing for it.
    std::vector<ListenerId> m_orderRoom;
    std::vector<ListenerId> m_fixedRoom;
    mutable std::vector<const Listener*> m_foundRoom;
    std::vector<QueuedInput> m_queue;
    ListenerId m_nextId = 1;
    uint64_t m_touchSerial = 0;
    bool m_accelerometer = false;
};

} // namespace eng
