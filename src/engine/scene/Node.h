#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"

#include <string>
#include <vector>

namespace eng
{

class Action;
class ActionRunner;
struct ActionEntry;
class RenderContext;
class Widget;

// A scene-graph node. Positions are in design points, origin bottom-left, y up; rotation in
// degrees, clockwise positive. Children draw in (local z, order added) order; negative z
// draws below the parent's own content.
class Node : public Object
{
public:
    static Ptr<Node> Create() { return Ptr<Node>(new Node()); }

    // Children ------------------------------------------------------------------------------
    // Virtual so containers (scroll views) can route children into an inner node.
    virtual void AddChild(Node* child, int localZ = 0);
    virtual void AddChild(Node* child, int localZ, const std::string& name);
    // cleanup stops the subtree's actions, schedules and listeners.
    void RemoveFromParent(bool cleanup = true);
    virtual void RemoveChild(Node* child, bool cleanup = true);
    virtual void RemoveAllChildren(bool cleanup = true);
    Node* GetParent() const { return m_parent; }
    const std::vector<Ptr<Node>>& GetChildren() const { return m_children; }
    int GetChildrenCount() const { return static_cast<int>(m_children.size()); }
    Node* GetChildByName(const std::string& name) const; // direct children only
    Node* GetChildByTag(int tag) const;
    // Depth-first, this node first; nullptr when absent.
    Node* FindByName(const std::string& name);
    // Children sorted for drawing and hit testing (stable by local z).
    const std::vector<Ptr<Node>>& GetSortedChildren();

    // Identity ------------------------------------------------------------------------------
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Transform -----------------------------------------------------------------------------
    Vec2 GetPosition() const { return m_position; }
    void SetPosition(Vec2 p) { m_position = p; }
    void SetPosition(float x, float y) { m_position = {x, y}; }
    float GetPositionX() const { return m_position.x; }
    float GetPositionY() const { return m_position.y; }
    void SetPositionX(float x) { m_position.x = x; }
    void SetPositionY(float y) { m_position.y = y; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    float GetScale() const { return m_scaleX; }
    void SetScale(float s) { m_scaleX = m_scaleY = s; }
    void SetScale(float sx, float sy) { m_scaleX = sx, m_scaleY = sy; }
    void SetScaleX(float s) { m_scaleX = s; }
    void SetScaleY(float s) { m_scaleY = s; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float degrees) { m_rotation = degrees; }
    Vec2 GetAnchorPoint() const { return m_anchor; }
    void SetAnchorPoint(Vec2 anchor) { m_anchor = anchor; }
    Size GetContentSize() const { return m_contentSize; }
    virtual void SetContentSize(Size size) { m_contentSize = size; }
    int GetLocalZOrder() const { return m_localZ; }
    void SetLocalZOrder(int z);

    // Parent space <- node space.
    Affine GetLocalTransform() const;
    // World (design) space <- node space.
    Affine GetWorldTransform() const;
    Vec2 ConvertToWorldSpace(Vec2 nodePoint) const { return GetWorldTransform().Apply(nodePoint); }
    Vec2 ConvertToNodeSpace(Vec2 worldPoint) const { return GetWorldTransform().Inverted().Apply(worldPoint); }
    // The world position of the node's anchor point.
    Vec2 GetWorldPosition() const;
    // Content rectangle in the parent's space, and in world space.
    Rect GetBoundingBox() const;
    Rect GetWorldBoundingBox() const;

    // Look ------------------------------------------------------------------------------------
    bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    // Visible and every ancestor visible.
    bool IsVisibleInTree() const;
    uint8_t GetOpacity() const { return m_opacity; }
    virtual void SetOpacity(uint8_t opacity) { m_opacity = opacity; }
    // Own opacity times that of each ancestor up the unbroken run of cascading ones above it:
    // a cascading node passes its opacity (and colour) on to everything below it.
    uint8_t GetDisplayedOpacity() const;
    bool IsCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void SetCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    Color3 GetColor() const { return m_color; }
    virtual void SetColor(Color3 color) { m_color = color; }
    Color3 GetDisplayedColor() const;
    bool IsCascadeColorEnabled() const { return m_cascadeColor; }
    void SetCascadeColorEnabled(bool on) { m_cascadeColor = on; }

    // Actions (run by the director's action runner) ----------------------------------------------
    Action* RunAction(Action* action);
    void StopAllActions();
    void StopAction(Action* action);
    void StopActionByTag(int tag);
    int GetRunningActionCount() const;

    // Life in the running scene -------------------------------------------------------------
    bool IsRunning() const { return m_running; }
    virtual void OnEnter();
    virtual void OnExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void Cleanup();

    // Drawing: backends visit the sorted tree and call Draw for the node's own content.
    virtual void Draw(RenderContext& /*context*/) {}
    // A short kind name for inspection ("Node", "Sprite", "Button" ...).
    virtual const char* GetKind() const { return "Node"; }
    // The node as a widget, or null: searches by name walk whole trees, and a cast per node
    // would cost more than the search.
    virtual Widget* AsWidget() { return nullptr; }
    virtual const Widget* AsWidget() const { return nullptr; }
    // Text shown by labels and text widgets; empty for other nodes.
    virtual std::string GetText() const { return {}; }

    // Order in which the node was added, for stable sorting among equal z.
    unsigned GetOrderOfArrival() const { return m_arrival; }

protected:
    Node() = default;
    ~Node() override;

private:
    friend class ActionRunner;
    void Attach(Node* child, int localZ);

    Node* m_parent = nullptr;
    std::vector<Ptr<Node>> m_children;
    std::vector<Ptr<Node>> m_sorted;
    bool m_sortedDirty = true;

    std::string m_name;
    int m_tag = -1;
    int m_localZ = 0;
    unsigned m_arrival = 0;

    Vec2 m_position;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    Vec2 m_anchor;
    Size m_contentSize;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3 m_color;
    bool m_cascadeColor = false;
    bool m_running = false;
    ActionEntry* m_actions = nullptr; // kept by the action runner while actions run here
};

} // namespace eng
