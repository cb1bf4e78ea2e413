/*
 * Gives widget tests a running scene, helpers to place widgets and send touches, and a log of what
 * the widgets report. Touches go through the shared dispatcher within the call, so no frame passes
 * between the steps of a gesture. Watch fills the log and Events reads and empties it.
 */
#pragma once

#include "common/EngineFixture.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Widget.h"

#include <string>
#include <vector>

// A running scene and immediate touches through the real dispatch.
class WidgetTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(m_scene);
        eng::Director::Get().Step(0.016f);
    }

    // Typed parent: a scroll view's own AddChild puts children into its inner container.
    template <class T, class P>
    T* Add(eng::Ptr<T> widget, P* parent, eng::Rect box, const std::string& name = "")
    {
        // Name and box are set before AddChild, so the parent receives a finished widget.
        widget->SetName(name);
        widget->SetPosition(box.origin);
        widget->SetContentSize(box.size);
        parent->AddChild(widget);
        // The parent now holds the widget; the raw pointer is good for as long as it does.
        return widget.Get();
    }
    template <class T, class P>
    T* Add(eng::Ptr<T> widget, const eng::Ptr<P>& parent, eng::Rect box, const std::string& name = "")
    {
        return Add(widget, parent.Get(), box, name);
    }

    static void Touch(eng::TouchPhase phase, eng::Vec2 p, int id = 0)
    {
        // The dispatcher takes the id before the point, unlike this helper.
        eng::EventDispatcher::Get().DispatchTouch(phase, id, p);
    }
    static void Tap(eng::Vec2 p)
    {
        Touch(eng::TouchPhase::Began, p);
        Touch(eng::TouchPhase::Ended, p);
    }
    static void Drag(eng::Vec2 from, eng::Vec2 to, int moves = 4)
    {
        Touch(eng::TouchPhase::Began, from);
        // Evenly spaced moves that end on the target: from x 200 to 0 they are 150, 100, 50 and 0.
        // The cast avoids integer division, which would give 0 until the last move.
        for (int i = 1; i <= moves; ++i)
            Touch(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
        Touch(eng::TouchPhase::Ended, to);
    }

    // Records "name:phase" touch events and "name:click" clicks.
    void Watch(eng::Widget* w)
    {
        // The name is copied now, so set it before calling Watch.
        std::string name = w->GetName();
        w->SetTouchCallback(
            [this, name](eng::Widget*, eng::TouchPhase phase, const eng::Touch&)
            {
                // Indexed by the phase's value, so the letters must keep the order of the enum.
                static const char* const names[] = {"b", "m", "e", "c"};
                m_events.push_back(name + ":" + names[static_cast<int>(phase)]);
            });
        w->SetClickCallback([this, name](eng::Widget*) { m_events.push_back(name + ":click"); });
    }
    std::string Events()
    {
        std::string out;
        for (const auto& e : m_events)
            out += (out.empty() ? "" : " ") + e;
        // Clearing here means the next call returns just what happened since this one.
        m_events.clear();
        return out;
    }

    eng::Ptr<eng::Scene> m_scene;
    std::vector<std::string> m_events;
};
