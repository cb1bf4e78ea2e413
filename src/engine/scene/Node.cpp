/*
 * Keeps a tree of nodes in which a parent holds references to its children and each child points
 * back with a plain pointer. Adding goes through Attach, which passes OnEnter on when the parent
 * is running; removing runs OnExit, then Cleanup if asked, and cuts the parent link after both, so
 * the callbacks can still reach the parent. Draw order is a separate sorted copy, rebuilt on
 * demand when it is stale. Transforms, visibility, opacity and colour are worked out by walking up
 * the parent links on each call, with nothing cached.
 */
#include "engine/scene/Node.h"

#include "engine/action/ActionRunner.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

namespace eng
{

namespace
{
// One counter shared by all parents. A node that is added again gets a new, higher number and so
// draws last among children of equal z.
unsigned g_arrival = 0;
}

Node::~Node()
{
    // Children outlive nothing: detach them so they do not point back at freed memory.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_actions)
        ActionRunner::Get().RemoveAll(this);
    Director::Get().GetScheduler().UnscheduleAll(this);
    Director::Get().NotifyCleanup(this);
}

void Node::AddChild(Node* child, int localZ) { Attach(child, localZ); }

void Node::AddChild(Node* child, int localZ, const std::string& name)
{
    if (!child)
        return;
    // Named before Attach, because a running parent calls OnEnter from there and the child may
    // look at its name.
    child->SetName(name);
    Attach(child, localZ);
}

void Node::Attach(Node* child, int localZ)
{
    assert(child && "AddChild(nullptr)");
    assert((!child || !child->m_parent) && "AddChild: the node already has a parent; RemoveFromParent(false) first");
    // With asserts compiled out, a null child or one that still has a parent is ignored, and the
    // latter keeps its place in the old tree.
    if (!child || child->m_parent)
        return;
    child->m_parent = this;
    child->m_localZ = localZ;
    child->m_arrival = ++g_arrival;
    // A parent mostly holds a few (a piece: its look, its buffs' art, a label): one block.
    if (m_children.capacity() == 0)
        m_children.reserve(4);
    m_children.emplace_back(child);
    m_sortedDirty = true;
    // OnEnter comes last, when the parent, z and list entry are set, so the child can use them in
    // its callback.
    if (m_running)
        child->OnEnter();
}

void Node::RemoveFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->RemoveChild(this, cleanup);
}

void Node::RemoveChild(Node* child, bool cleanup)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const Ptr<Node>& c) { return c.Get() == child; });
    if (it == m_children.end())
        return;
    Ptr<Node> keep = *it; // the child may hold the last reference to itself in a callback
    if (m_running)
        child->OnExit();
    if (cleanup)
        child->Cleanup();
    child->m_parent = nullptr;
    // OnExit may have changed the list; find the child again.
    it = std::find_if(m_children.begin(), m_children.end(), [&](const Ptr<Node>& c) { return c.Get() == child; });
    if (it != m_children.end())
        m_children.erase(it);
    m_sortedDirty = true;
    // Drops the sorted copy's references too; otherwise the removed child would stay alive until
    // the next sort.
    m_sorted.clear();
}

void Node::RemoveAllChildren(bool cleanup)
{
    std::vector<Ptr<Node>> children;
    // The list is emptied before the callbacks run, so a child added from one of them lands in the
    // fresh list and stays.
    children.swap(m_children);
    m_sorted.clear();
    m_sortedDirty = true;
    for (auto& child : children)
    {
        if (m_running)
            child->OnExit();
        if (cleanup)
            child->Cleanup();
        child->m_parent = nullptr;
    }
}

Node* Node::GetChildByName(const std::string& name) const
{
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.Get();
    return nullptr;
}

Node* Node::GetChildByTag(int tag) const
{
    for (const auto& child : m_children)
        if (child->m_tag == tag)
            return child.Get();
    return nullptr;
}

Node* Node::FindByName(const std::string& name)
{
    if (m_name == name)
        return this;
    for (const auto& child : m_children)
        if (Node* found = child->FindByName(name))
            return found;
    return nullptr;
}

const std::vector<Ptr<Node>>& Node::GetSortedChildren()
{
    if (m_sortedDirty || m_sorted.size() != m_children.size())
    {
        m_sorted = m_children;
        // Children with (z 0, arrival 5), (z -1, arrival 7) and (z 0, arrival 3) come out in the
        // order 7, 3, 5.
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
            if (a->m_localZ != b->m_localZ)
                return a->m_localZ < b->m_localZ;
            return a->m_arrival < b->m_arrival;
        });
        m_sortedDirty = false;
    }
    return m_sorted;
}

void Node::SetLocalZOrder(int z)
{
    if (m_localZ == z)
        return;
    m_localZ = z;
    if (m_parent)
        m_parent->m_sortedDirty = true;
}

Affine Node::GetLocalTransform() const
{
    // translate(position) · rotate · scale · translate(−anchor in points)
    float rad = -DegToRad(m_rotation); // clockwise positive
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    Affine t;
    t.a = cs * m_scaleX;
    t.b = sn * m_scaleX;
    t.c = -sn * m_scaleY;
    t.d = cs * m_scaleY;
    // Moves the anchor onto the position. Size 100 × 40, anchor (0.5, 0.5), scale 2, no rotation
    // and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 - 40 = 60, so the content
    // point (50, 20) lands on (200, 100).
    t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
    t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::GetWorldTransform() const
{
    Affine t = GetLocalTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = t.Then(p->GetLocalTransform());
    return t;
}

Vec2 Node::GetWorldPosition() const
{
    if (!m_parent)
        return m_position;
    return m_parent->GetWorldTransform().Apply(m_position);
}

Rect Node::GetBoundingBox() const
{
    return GetLocalTransform().ApplyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Rect Node::GetWorldBoundingBox() const
{
    return GetWorldTransform().ApplyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

bool Node::IsVisibleInTree() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

// A node that cascades passes its opacity and colour down to its whole subtree: fading a
// panel fades everything on it, however its children were made.
uint8_t Node::GetDisplayedOpacity() const
{
    // Rounds down at each step: 200 under a parent of 128 gives 25600 / 255 = 100, and another 128
    // above that gives 50. The walk ends at the first ancestor that does not cascade.
    unsigned value = m_opacity;
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent)
        value = value * p->m_opacity / 255;
    return static_cast<uint8_t>(value);
}

Color3 Node::GetDisplayedColor() const
{
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent)
    {
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

Action* Node::RunAction(Action* action) { return ActionRunner::Get().Add(this, action); }

void Node::StopAllActions()
{
    if (m_actions) // most nodes run nothing: no call into the runner for them
        ActionRunner::Get().RemoveAll(this);
}

void Node::StopAction(Action* action) { ActionRunner::Get().Remove(action); }

void Node::StopActionByTag(int tag) { ActionRunner::Get().RemoveByTag(this, tag); }

int Node::GetRunningActionCount() const { return ActionRunner::Get().Count(this); }

void Node::OnEnter()
{
    // Set before the walk: a child added from a callback is entered by Attach, and because the
    // loop runs over a snapshot it is not entered twice. The parent test skips children that were
    // removed meanwhile.
    m_running = true;
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this)
            child->OnEnter();
}

void Node::OnExit()
{
    m_running = false;
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this)
            child->OnExit();
}

void Node::Cleanup()
{
    if (m_actions)
        ActionRunner::Get().RemoveAll(this);
    Director::Get().GetScheduler().UnscheduleAll(this);
    Director::Get().NotifyCleanup(this);
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children)
        child->Cleanup();
}

} // namespace eng
