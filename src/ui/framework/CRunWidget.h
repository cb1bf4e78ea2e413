#pragma once

#include "core/IFrameListener.h"
#include "engine/base/Ptr.h"

#include <functional>
#include <string>

namespace eng
{
class Widget;
}

// A number that rolls towards its target in a label, a step per frame (50 frames for any
// distance of at least 50), with a little swell of the label while it rolls.
class CRunWidget : public IEngineHandler
{
public:
    CRunWidget() = default;
    ~CRunWidget() override;
    CRunWidget(const CRunWidget&) = delete;
    CRunWidget& operator=(const CRunWidget&) = delete;

    // Attaches the label and shows `value` at once.
    void AttachWidget(eng::Widget* label, int value);
    void DettachWidget();
    void Run2Value(int target);
    // Jumps to `value` without rolling.
    void SetValue(int value);
    int GetShownValue() const { return m_nShownValue; }
    int GetTargetValue() const { return m_nTargetValue; }
    int GetStep() const { return m_nStep; }
    bool IsRunning() const { return m_bSubscribed; }

    std::function<void(int shown)> onStep;
    std::function<void()> onEnd;

    void OnEngineCallBack(float dt) override;

    // 1234567 → "1,234,567".
    static std::string FormatValue(int value);

protected:
    virtual void SetView(std::string text);

    eng::Ptr<eng::Widget> m_pLabel;

private:
    void Show();
    void Subscribe(bool on);

    int m_nShownValue = 0;
    int m_nTargetValue = 0;
    int m_nStep = 0;
    float m_fBaseScale = 1;
    bool m_bSubscribed = false;
};

// The rolling number shown in a bitmap-font label.
class CRunTextBMFont : public CRunWidget
{
protected:
    void SetView(std::string text) override;
};
