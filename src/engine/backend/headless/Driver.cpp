/*
 * Scripts the engine without a window. Input methods put an event into the EventDispatcher and
 * then step the loop one frame, so the event is handled before they return; custom events are the
 * exception and are dispatched at once without a step. The getters look a node up by name in the
 * running scene on each call and keep no pointers, so they keep working when the scene changes
 * between calls.
 */
#include "engine/backend/headless/Driver.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Widget.h"

#include <cstdio>

namespace eng
{

namespace
{

// Only queues the touch; nothing reacts until the caller steps a frame.
void Send(TouchPhase phase, Vec2 point, int touchId)
{
    EventDispatcher::Get().QueueTouch(phase, touchId, point);
}

std::string Number(float v)
{
    // %g keeps six significant digits and drops trailing zeros, so 3.0 prints as 3 and 12.50 as
    // 12.5. The longest float result fits the buffer easily.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Writes the node's line, then its children two spaces deeper, in GetChildren order. The visible
// flag is the node's own: a child of a hidden parent can still show visible=1.
void DumpNode(const Node& node, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node.GetKind();
    out += " \"" + node.GetName() + "\"";
    out += " z=" + std::to_string(node.GetLocalZOrder());
    out += node.IsVisible() ? " visible=1" : " visible=0";
    out += " pos=(" + Number(node.GetPositionX()) + "," + Number(node.GetPositionY()) + ")";
    std::string text = node.GetText();
    if (!text.empty())
        out += " text=\"" + text + "\"";
    out += '\n';
    for (const auto& child : node.GetChildren())
        DumpNode(*child, depth + 1, out);
}

} // namespace

void Driver::TouchBegan(Vec2 point, int touchId)
{
    Send(TouchPhase::Began, point, touchId);
    Step();
}

void Driver::TouchMoved(Vec2 point, int touchId)
{
    Send(TouchPhase::Moved, point, touchId);
    Step();
}

void Driver::TouchEnded(Vec2 point, int touchId)
{
    Send(TouchPhase::Ended, point, touchId);
    Step();
}

void Driver::TouchCancelled(Vec2 point, int touchId)
{
    Send(TouchPhase::Cancelled, point, touchId);
    Step();
}

void Driver::Tap(Vec2 point, int touchId)
{
    TouchBegan(point, touchId);
    TouchEnded(point, touchId);
}

void Driver::Drag(Vec2 from, Vec2 to, int moves, int touchId)
{
    TouchBegan(from, touchId);
    // Each move covers an equal share of the way: from (0,0) to (100,0) with 4 moves gives x = 25,
    // 50, 75, 100. With `moves` at 0 the loop is skipped, so nothing divides by zero. The default
    // drag takes six frames.
    for (int i = 1; i <= moves; ++i)
        TouchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), touchId);
    TouchEnded(to, touchId);
}

namespace
{
// The topmost node of that name that can be seen: windows reuse names like "Bt_Close", and a
// click aims at what the player would see.
Node* FindShown(Node* node, const std::string& name, Node* found)
{
    // A hidden node cuts off its whole subtree, since its children are not seen either.
    if (!node->IsVisible())
        return found;
    if (node->GetName() == name)
        found = node;
    // Later matches overwrite earlier ones, so the last match in sorted order wins: with two
    // windows holding the same name, the one sorted later is chosen, and a child beats its parent.
    for (const auto& child : node->GetSortedChildren())
        found = FindShown(child.Get(), name, found);
    return found;
}
} // namespace

bool Driver::ClickWidget(const std::string& name)
{
    Scene* scene = Director::Get().GetRunningScene();
    Node* node = scene ? FindShown(scene, name, nullptr) : nullptr;
    if (!node)
        return false;
    Rect box = node->GetWorldBoundingBox();
    // The outcome of the tap is not checked: true means it was sent, not that the named node
    // received it.
    Tap({box.MidX(), box.MidY()});
    return true;
}

void Driver::ReleaseKey(int keyCode)
{
    EventDispatcher::Get().QueueKeyRelease(keyCode);
    Step();
}

void Driver::Accelerate(double x, double y, double z)
{
    EventDispatcher::Get().QueueAcceleration({x, y, z});
    Step();
}

int Driver::DispatchCustomEvent(const std::string& eventName, void* userData)
{
    return EventDispatcher::Get().DispatchCustomEvent(eventName, userData);
}

// Uses FindByName, which is not the search ClickWidget makes. When a name occurs more than once,
// the getters may describe another node than the one a click aims at.
Node* Driver::Find(const std::string& name) const
{
    Scene* scene = Director::Get().GetRunningScene();
    return scene ? scene->FindByName(name) : nullptr;
}

std::string Driver::GetText(const std::string& name) const
{
    Node* node = Find(name);
    return node ? node->GetText() : std::string();
}

bool Driver::IsVisible(const std::string& name) const
{
    Node* node = Find(name);
    return node && node->IsVisibleInTree();
}

Vec2 Driver::GetPosition(const std::string& name) const
{
    Node* node = Find(name);
    return node ? node->GetPosition() : Vec2();
}

Vec2 Driver::GetWorldPosition(const std::string& name) const
{
    Node* node = Find(name);
    return node ? node->GetWorldPosition() : Vec2();
}

int Driver::GetOpacity(const std::string& name) const
{
    Node* node = Find(name);
    return node ? node->GetOpacity() : -1;
}

int Driver::GetZ(const std::string& name) const
{
    Node* node = Find(name);
    // 0 is also an ordinary z order; call Find to tell a missing node from one at 0.
    return node ? node->GetLocalZOrder() : 0;
}

float Driver::GetPercent(const std::string& name) const
{
    Node* node = Find(name);
    // dynamic_cast of a null pointer gives null, so a missing name and a node of another kind both
    // fall through to -1.
    if (auto* bar = dynamic_cast<LoadingBar*>(node))
        return bar->GetPercent();
    if (auto* slider = dynamic_cast<Slider*>(node))
        return static_cast<float>(slider->GetPercent());
    return -1;
}

bool Driver::IsBright(const std::string& name) const
{
    auto* widget = dynamic_cast<Widget*>(Find(name));
    return widget && widget->IsBright();
}

bool Driver::IsTouchEnabled(const std::string& name) const
{
    auto* widget = dynamic_cast<Widget*>(Find(name));
    return widget && widget->IsTouchEnabled();
}

int Driver::GetRunningActionCount(const std::string& name) const
{
    Node* node = Find(name);
    return node ? node->GetRunningActionCount() : 0;
}

std::string Driver::DumpScene() const
{
    std::string out;
    if (Scene* scene = Director::Get().GetRunningScene())
        DumpNode(*scene, 0, out);
    return out;
}

} // namespace eng
