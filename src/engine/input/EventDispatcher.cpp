/*
 * Keeps a registry of listeners by id and routes input to them, either at once through the
 * Dispatch methods or later through a queue that the director's Input stage empties. Each dispatch
 * first fixes the list of ids it will visit, then looks every id up again just before calling it,
 * so listeners can come and go while callbacks run. A touch passes through Began, which records
 * its claimers under the touch id, and then through Moved and Finished, which call those claimers
 * and nobody else. m_byNode and m_sceneGraphNodes mirror parts of m_listeners, so code that adds
 * or drops a listener must keep all three in step.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Object.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace eng
{

EventDispatcher& EventDispatcher::Get()
{
    // Never destroyed: nodes freed during static destruction still report their clean-up here.
    static EventDispatcher* dispatcher = new EventDispatcher();
    return *dispatcher;
}

EventDispatcher::EventDispatcher()
{
    // The hooks tie the dispatcher to the director's frame, to node clean-up and to resets. They
    // capture `this` raw, which holds because Get() never destroys the instance.
    Director& director = Director::Get();
    director.SetStageHook(Director::Stage::Input, [this](float) { DeliverQueued(); });
    director.AddCleanupHook([this](Node* node) { RemoveListenersOf(node); });
    director.AddResetHook([this]() { Reset(); });
}

ListenerId EventDispatcher::Add(ListenerRef listener)
{
    // Ids only grow, so the order of the map is also the order of adding, which FixedOrder relies
    // on for equal priorities. The id is copied out before the pointer moves into the map, because
    // `listener` is empty after that.
    listener->id = m_nextId++;
    if (listener->node)
        m_byNode[listener->node].push_back(listener->id);
    NoteSceneGraphNode(*listener);
    ListenerId id = listener->id;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

ListenerId EventDispatcher::AddTouchListener(Node* node, TouchHandlers handlers, bool swallow)
{
    assert(node && "AddTouchListener(nullptr): use AddFixedTouchListener for a listener without a node");
    // With asserts compiled out, a null node registers nothing and the caller gets 0. No listener
    // has that id, so passing it to RemoveListener or SetSwallowTouches does nothing.
    if (!node)
        return 0;
    auto listener = std::make_shared<Listener>();
    listener->kind = Kind::Touch;
    listener->node = node;
    listener->sceneGraph = true;
    listener->swallow = swallow;
    listener->touch = std::move(handlers);
    return Add(std::move(listener));
}

ListenerId EventDispatcher::AddFixedTouchListener(int priority, TouchHandlers handlers, bool swallow,
                                                  Node* owner)
{
    auto listener = std::make_shared<Listener>();
    listener->kind = Kind::Touch;
    // An owner gives the listener no place in the draw order: sceneGraph stays false, so
    // FixedOrder picks it up and CollectSceneGraph passes over it, even when the same node also
    // has scene-graph listeners.
    listener->node = owner;
    listener->priority = priority;
    listener->swallow = swallow;
    listener->touch = std::move(handlers);
    return Add(std::move(listener));
}

// Began reads the flag after the listener's `began` has returned, so a callback that calls this on
// its own listener still decides about the touch it is handling.
void EventDispatcher::SetSwallowTouches(ListenerId id, bool swallow)
{
    if (ListenerRef listener = Find(id))
        listener->swallow = swallow;
}

ListenerId EventDispatcher::AddKeyReleaseListener(int priority, std::function<void(int)> onRelease,
                                                  Node* owner)
{
    auto listener = std::make_shared<Listener>();
    listener->kind = Kind::Key;
    listener->node = owner;
    listener->priority = priority;
    listener->key = std::move(onRelease);
    return Add(std::move(listener));
}

ListenerId EventDispatcher::AddAccelerationListener(std::function<void(const Acceleration&)> onSample,
                                                    Node* owner)
{
    auto listener = std::make_shared<Listener>();
    listener->kind = Kind::Acceleration;
    listener->node = owner;
    listener->acceleration = std::move(onSample);
    return Add(std::move(listener));
}

ListenerId EventDispatcher::AddCustomListener(const std::string& eventName, int priority,
                                              std::function<void(void*)> callback)
{
    auto listener = std::make_shared<Listener>();
    listener->kind = Kind::Custom;
    listener->priority = priority;
    listener->custom = std::move(callback);
    listener->eventName = eventName;
    return Add(std::move(listener));
}

void EventDispatcher::RemoveListener(ListenerId id)
{
    auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    // A callback may be removing its own listener: the dispatch holds its own reference.
    ListenerRef listener = it->second;
    m_listeners.erase(it);
    if (!listener->node)
        return;
    // The node leaves m_sceneGraphNodes only when no scene-graph touch listener of it remains.
    // With two of those and a key listener, removing the first keeps the node listed; removing the
    // second forgets it, while the key listener keeps its m_byNode entry alive.
    bool sceneGraphLeft = false;
    auto byNode = m_byNode.find(listener->node);
    if (byNode != m_byNode.end())
    {
        auto& ids = byNode->second;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        for (ListenerId other : ids)
        {
            ListenerRef left = Find(other);
            sceneGraphLeft = sceneGraphLeft || (left && left->kind == Kind::Touch && left->sceneGraph);
        }
        if (ids.empty())
            m_byNode.erase(byNode);
    }
    if (!sceneGraphLeft)
        ForgetSceneGraphNode(listener->node);
}

void EventDispatcher::NoteSceneGraphNode(const Listener& listener)
{
    if (listener.kind != Kind::Touch || !listener.sceneGraph || !listener.node)
        return;
    // A second entry would make CollectSceneGraph place the node twice and list its listeners
    // twice, so one touch would reach them twice.
    if (std::find(m_sceneGraphNodes.begin(), m_sceneGraphNodes.end(), listener.node) == m_sceneGraphNodes.end())
        m_sceneGraphNodes.push_back(listener.node);
}

void EventDispatcher::ForgetSceneGraphNode(const Node* node)
{
    m_sceneGraphNodes.erase(std::remove(m_sceneGraphNodes.begin(), m_sceneGraphNodes.end(), node),
                            m_sceneGraphNodes.end());
}

void EventDispatcher::RemoveListenersOf(const Node* node)
{
    auto it = m_byNode.find(node);
    if (it == m_byNode.end())
        return;
    // The ids move to a local list and the entry goes first, because erasing a listener destroys
    // its callbacks and whatever they captured, which may lead back into this class. The node
    // serves only as a key here and is not dereferenced, so this also works for one that is being
    // destroyed.
    std::vector<ListenerId> ids;
    ids.swap(it->second);
    m_byNode.erase(it);
    for (ListenerId id : ids)
        m_listeners.erase(id);
    ForgetSceneGraphNode(node);
}

void EventDispatcher::RemoveCustomListeners(const std::string& eventName)
{
    // The ids are gathered first because RemoveListener erases from the map this loop walks.
    std::vector<ListenerId> ids;
    for (const auto& [id, listener] : m_listeners)
        if (listener->kind == Kind::Custom && listener->eventName == eventName)
            ids.push_back(id);
    for (ListenerId id : ids)
        RemoveListener(id);
}

int EventDispatcher::GetListenerCountOf(const Node* node) const
{
    auto it = m_byNode.find(node);
    return it == m_byNode.end() ? 0 : static_cast<int>(it->second.size());
}

EventDispatcher::ListenerRef EventDispatcher::Find(ListenerId id) const
{
    auto it = m_listeners.find(id);
    return it == m_listeners.end() ? nullptr : it->second;
}

// Asked right before a call, not when the order is made, so a callback that hides a node or takes
// it out of the scene silences that node's listeners later in the same dispatch.
bool EventDispatcher::IsActive(const Listener& listener)
{
    return !listener.node || (listener.node->IsRunning() && listener.node->IsVisibleInTree());
}

// Lists the ids of one kind by rising priority; a null `eventName` accepts any name. Say
// priorities 5, 0, 5 are added in that order: 0 moves in front of the first 5, and the second 5
// stops behind the first because only a strictly greater priority is passed, which gives 0, 5, 5.
// Callers get ids and not the raw pointers, which would dangle once a callback removed a listener.
void EventDispatcher::FixedOrder(Kind kind, const std::string* eventName, std::vector<ListenerId>& ids) const
{
    std::vector<const Listener*>& found = m_foundRoom; // nothing is called while it is in use
    found.clear();
    for (const auto& entry : m_listeners)
    {
        const Listener& listener = *entry.second;
        if (listener.kind != kind || listener.sceneGraph)
            continue;
        if (eventName && listener.eventName != *eventName)
            continue;
        // m_listeners is ordered by id, so a stable insertion keeps equal priorities in adding
        // order (and, unlike a stable sort, needs no buffer of its own).
        auto at = found.end();
        while (at != found.begin() && (*(at - 1))->priority > listener.priority)
            --at;
        found.insert(at, &listener);
    }
    ids.clear();
    for (const Listener* listener : found)
        ids.push_back(listener->id);
}

// Works in three steps: build a path for each node, sort the paths, then expand each node into its
// listeners. `out` is appended to and not cleared, because TouchOrder has already put the negative
// priorities there.
void EventDispatcher::CollectSceneGraph(std::vector<ListenerId>& out)
{
    Scene* scene = Director::Get().GetRunningScene();
    if (!scene)
        return;
    // The draw order walk, topmost first, visits a node's children of z >= 0 (latest on top),
    // then the node, then its children of z < 0, and skips invisible subtrees. That is the
    // descending order of each node's path of (z, arrival) steps from the scene, a node itself
    // standing between its children of z < 0 and z >= 0; so only the listeners' own nodes
    // are placed, however large the scene.
    m_paths.clear();
    m_placed.clear();
    for (Node* node : m_sceneGraphNodes)
    {
        const size_t first = m_paths.size();
        bool shown = true;
        const Node* top = node;
        // Climbs to the root, so one hidden ancestor is enough to rule the node out. The root adds
        // no step, which leaves a listener on the scene itself with an empty path. Steps are
        // pushed from the node upwards and reversed afterwards, since the comparison has to start
        // at the scene.
        for (const Node* n = node; n; n = n->GetParent())
        {
            shown = shown && n->IsVisible();
            top = n;
            if (n->GetParent())
                m_paths.push_back(DrawStep{2 * n->GetLocalZOrder(), n->GetOrderOfArrival()});
        }
        if (!shown || top != scene)
        {
            // All paths share one array, so cutting it back to `first` drops this node's steps and
            // leaves the earlier paths as they are. Placed holds indexes and not pointers because
            // the array may reallocate while it grows.
            m_paths.resize(first);
            continue;
        }
        std::reverse(m_paths.begin() + static_cast<std::ptrdiff_t>(first), m_paths.end());
        m_placed.push_back(Placed{node, first, m_paths.size() - first});
    }
    // Stands in for the next step of a path that has run out. Doubling z leaves the odd value -1
    // free: a child at z 0 gives 0 and sorts above its parent, a child at z -1 gives -2 and sorts
    // below it. Real steps are even, so a node and its descendant cannot tie.
    const DrawStep self{-1, 0};
    auto above = [this, &self](const Placed& a, const Placed& b) {
        for (size_t i = 0;; ++i)
        {
            const DrawStep& sa = i < a.count ? m_paths[a.first + i] : self;
            const DrawStep& sb = i < b.count ? m_paths[b.first + i] : self;
            if (sa.zTwice != sb.zTwice)
                return sa.zTwice > sb.zTwice;
            if (sa.arrival != sb.arrival)
                return sa.arrival > sb.arrival;
            if (i >= a.count || i >= b.count)
                return false; // the same node
        }
    };
    std::sort(m_placed.begin(), m_placed.end(), above);
    for (const Placed& placed : m_placed)
    {
        auto it = m_byNode.find(placed.node);
        if (it == m_byNode.end())
            continue;
        // Add appends ids, so the listeners of one node come out in the order they were added. The
        // list also holds the node's key, acceleration and fixed touch listeners, which the test
        // below leaves out.
        for (ListenerId id : it->second)
        {
            ListenerRef listener = Find(id);
            if (listener && listener->kind == Kind::Touch && listener->sceneGraph)
                out.push_back(id);
        }
    }
}

// Splits the fixed listeners at priority 0. With fixed priorities -5, 0 and 3 the order is -5, the
// scene-graph listeners, 0, 3. The result of Find is used unchecked because FixedOrder has just
// taken the ids from m_listeners and no callback runs in between.
void EventDispatcher::TouchOrder(std::vector<ListenerId>& order)
{
    std::vector<ListenerId>& fixed = m_fixedRoom; // nothing is called while it is in use
    FixedOrder(Kind::Touch, nullptr, fixed);
    order.clear();
    size_t i = 0;
    for (; i < fixed.size() && Find(fixed[i])->priority < 0; ++i)
        order.push_back(fixed[i]);
    CollectSceneGraph(order);
    for (; i < fixed.size(); ++i)
        order.push_back(fixed[i]);
}

void EventDispatcher::Began(int touchId, Vec2 point)
{
    if (m_touches.count(touchId))
        Finished(touchId, m_touches[touchId].touch.location, true);
    ActiveTouch& fresh = m_touches[touchId];
    fresh.touch = Touch{touchId, point, point, point};
    fresh.serial = ++m_touchSerial;
    // The serial tells this press from a later one with the same touch id. It and the touch are
    // copied because a callback may end the touch, which frees the entry that `fresh` refers to.
    const uint64_t serial = fresh.serial;
    const Touch touch = fresh.touch;

    // The order in kept room; a touch begun from inside a callback finds it lent and makes its own.
    struct sLent
    {
        std::vector<ListenerId>& room;
        std::vector<ListenerId> ids;
        // The swap leaves the kept vector empty, so a nested Began cannot overwrite the order
        // being walked here. The destructor hands back whichever buffer is larger, and does so on
        // the early return too.
        explicit sLent(std::vector<ListenerId>& kept) : room(kept) { ids.swap(kept); }
        ~sLent()
        {
            if (ids.capacity() > room.capacity())
                room.swap(ids);
        }
        sLent(const sLent&) = delete;
        sLent& operator=(const sLent&) = delete;
    } order(m_orderRoom);
    TouchOrder(order.ids);
    for (ListenerId id : order.ids)
    {
        ListenerRef listener = Find(id);
        if (!listener || !listener->touch.began || !IsActive(*listener))
            continue;
        bool claimed = listener->touch.began(touch);
        auto it = m_touches.find(touchId);
        if (it == m_touches.end() || it->second.serial != serial)
            return; // the touch was cancelled or restarted from inside the callback
        if (!claimed)
            continue;
        it->second.claimers.push_back(id);
        if (listener->swallow)
            break;
    }
    // A touch nobody claimed is forgotten, so its moves and its end find no entry. Until this
    // point the entry exists, so IsTouchDown already answers true inside the `began` callbacks.
    auto it = m_touches.find(touchId);
    if (it != m_touches.end() && it->second.serial == serial && it->second.claimers.empty())
        m_touches.erase(it);
}

void EventDispatcher::Moved(int touchId, Vec2 point)
{
    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
        return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = point;
    const uint64_t serial = it->second.serial;
    const Touch touch = it->second.touch;
    // A snapshot: callbacks may change the claimers. A touch has few: no allocation for them.
    const std::vector<ListenerId>& live = it->second.claimers;
    ListenerId few[8];
    std::vector<ListenerId> many;
    const ListenerId* claimers = few;
    const size_t count = live.size();
    if (count <= std::size(few))
    {
        std::copy(live.begin(), live.end(), few);
    }
    else
    {
        many = live;
        claimers = many.data();
    }
    for (size_t k = 0; k < count; ++k)
    {
        const ListenerId id = claimers[k];
        ListenerRef listener = Find(id);
        if (!listener)
            continue;
        bool active = IsActive(*listener);
        // The id leaves the live list before the callback runs, so this claimer hears `cancelled`
        // once and neither the next move nor the end reaches it. The entry is known to exist,
        // since it was checked after the previous callback.
        if (!active)
        {
            auto& ids = m_touches[touchId].claimers;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        }
        const auto& callback = active ? listener->touch.moved : listener->touch.cancelled;
        if (callback)
            callback(touch);
        it = m_touches.find(touchId);
        if (it == m_touches.end() || it->second.serial != serial)
            return;
    }
    // When the last claimer has just been cancelled, the touch is over. `it` was looked up again
    // after the last callback, so it is still valid.
    if (it->second.claimers.empty())
        m_touches.erase(it);
}

// Gives each remaining claimer either `ended` or `cancelled`, not both; one that has become
// inactive gets `cancelled` even if the finger was lifted normally. No serial check is needed as
// in Moved, because the loop works on a local touch that a new press with the same id cannot
// change.
void EventDispatcher::Finished(int touchId, Vec2 point, bool cancelled)
{
    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
        return;
    // Forget the touch before calling anyone, so callbacks may start a new one.
    ActiveTouch done = std::move(it->second);
    m_touches.erase(it);
    done.touch.previousLocation = done.touch.location;
    done.touch.location = point;
    for (ListenerId id : done.claimers)
    {
        ListenerRef listener = Find(id);
        if (!listener)
            continue;
        bool asCancel = cancelled || !IsActive(*listener);
        const auto& callback = asCancel ? listener->touch.cancelled : listener->touch.ended;
        if (callback)
            callback(done.touch);
    }
}

void EventDispatcher::DispatchTouch(TouchPhase phase, int touchId, Vec2 point)
{
    Collector::Scope scope; // nodes removed by callbacks live until the dispatch is over
    switch (phase)
    {
    case TouchPhase::Began:
        Began(touchId, point);
        break;
    case TouchPhase::Moved:
        Moved(touchId, point);
        break;
    case TouchPhase::Ended:
        Finished(touchId, point, false);
        break;
    case TouchPhase::Cancelled:
        Finished(touchId, point, true);
        break;
    }
}

// Claimers removed since they took the touch are left out, so the result can be empty while the
// touch is still down.
std::vector<Node*> EventDispatcher::GetClaimers(int touchId) const
{
    std::vector<Node*> owners;
    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
        return owners;
    for (ListenerId id : it->second.claimers)
        if (ListenerRef listener = Find(id))
            owners.push_back(listener->node);
    return owners;
}

void EventDispatcher::CancelAllTouches()
{
    Collector::Scope scope;
    // Takes the first touch afresh each round, because the callbacks may begin or end touches and
    // an iterator kept across them could be dead. A touch begun and claimed by such a callback is
    // cancelled as well.
    while (!m_touches.empty())
    {
        auto it = m_touches.begin();
        Finished(it->first, it->second.touch.location, true);
    }
}

void EventDispatcher::DispatchKeyRelease(int keyCode)
{
    Collector::Scope scope;
    std::vector<ListenerId> ids;
    FixedOrder(Kind::Key, nullptr, ids);
    for (ListenerId id : ids)
    {
        ListenerRef listener = Find(id);
        if (listener && listener->key && IsActive(*listener))
            listener->key(keyCode);
    }
}

void EventDispatcher::DispatchAcceleration(const Acceleration& sample)
{
    if (!m_accelerometer)
        return;
    Collector::Scope scope;
    std::vector<ListenerId> ids;
    FixedOrder(Kind::Acceleration, nullptr, ids);
    for (ListenerId id : ids)
    {
        ListenerRef listener = Find(id);
        // The switch is tested again for each listener, so a callback that turns the accelerometer
        // off keeps this sample from the listeners after it.
        if (listener && listener->acceleration && IsActive(*listener) && m_accelerometer)
            listener->acceleration(sample);
    }
}

int EventDispatcher::DispatchCustomEvent(const std::string& eventName, void* userData)
{
    Collector::Scope scope;
    int called = 0;
    std::vector<ListenerId> ids;
    FixedOrder(Kind::Custom, &eventName, ids);
    for (ListenerId id : ids)
    {
        ListenerRef listener = Find(id);
        // Custom listeners have no node, so there is no IsActive test. One removed by an earlier
        // callback is skipped and not counted.
        if (!listener || !listener->custom)
            continue;
        listener->custom(userData);
        ++called;
    }
    return called;
}

void EventDispatcher::QueueTouch(TouchPhase phase, int touchId, Vec2 point)
{
    QueuedInput input;
    input.type = QueuedInput::Type::Touch;
    input.phase = phase;
    input.touchId = touchId;
    input.point = point;
    m_queue.push_back(input);
}

void EventDispatcher::QueueKeyRelease(int keyCode)
{
    QueuedInput input;
    input.type = QueuedInput::Type::Key;
    input.keyCode = keyCode;
    m_queue.push_back(input);
}

void EventDispatcher::QueueAcceleration(const Acceleration& sample)
{
    QueuedInput input;
    input.type = QueuedInput::Type::Acceleration;
    input.sample = sample;
    m_queue.push_back(input);
}

void EventDispatcher::DeliverQueued()
{
    if (m_queue.empty())
        return;
    // Input queued by the callbacks waits for the next frame. The batch's room goes back to
    // the queue, so queueing a touch a frame allocates nothing.
    std::vector<QueuedInput> batch;
    batch.swap(m_queue);
    for (const QueuedInput& input : batch)
    {
        switch (input.type)
        {
        case QueuedInput::Type::Touch:
            DispatchTouch(input.phase, input.touchId, input.point);
            break;
        case QueuedInput::Type::Key:
            DispatchKeyRelease(input.keyCode);
            break;
        case QueuedInput::Type::Acceleration:
            DispatchAcceleration(input.sample);
            break;
        }
    }
    // If callbacks have queued new input, m_queue keeps it and the batch's room is simply freed;
    // swapping then would lose that input.
    if (m_queue.empty())
    {
        batch.clear();
        m_queue.swap(batch);
    }
}

// Touches vanish without `cancelled`, so claimers that must hear of it need CancelAllTouches
// first. m_nextId and m_touchSerial run on: an id from before the reset cannot name a later
// listener, and a Began interrupted by the reset can tell that its touch is gone.
void EventDispatcher::Reset()
{
    m_listeners.clear();
    m_byNode.clear();
    m_sceneGraphNodes.clear();
    m_touches.clear();
    m_queue.clear();
    m_accelerometer = false;
}

} // namespace eng
