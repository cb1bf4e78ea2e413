/*
 * Rolls a displayed integer to its target, one step per frame callback. Run2Value picks the step
 * and subscribes to the frame listener, OnEngineCallBack moves the value and redraws it through
 * SetView, and reaching the target ends the subscription.
 */
#include "ui/framework/CRunWidget.h"

#include "core/IClientGlobal.h"
#include "engine/action/LookActions.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"

#include <cstdlib>

CRunWidget::~CRunWidget() { Subscribe(false); }

void CRunWidget::AttachWidget(eng::Widget* label, int value)
{
    m_pLabel = label;
    m_fBaseScale = label ? label->GetScaleX() : 1.0f;
    SetValue(value);
}

void CRunWidget::DettachWidget()
{
    m_pLabel.Reset();
    Subscribe(false);
}

void CRunWidget::SetValue(int value)
{
    m_nShownValue = m_nTargetValue = value;
    Show();
}

void CRunWidget::Run2Value(int target)
{
    if (!m_pLabel || target == m_nShownValue)
        return;
    m_nTargetValue = target;
    // From 0 to 1234 the step is 24: 51 steps reach 1224 and the next one lands on 1234. A
    // distance under 50 divides to 0, so the step becomes 1 or -1 to keep the value moving.
    m_nStep = (target - m_nShownValue) / 50;
    if (m_nStep == 0)
        m_nStep = target > m_nShownValue ? 1 : -1;
    // The swell is measured from the scale saved in AttachWidget, so repeated calls during a roll
    // do not add up.
    m_pLabel->RunAction(eng::ScaleTo::Create(0.1f, m_fBaseScale + 0.15f));
    Subscribe(true);
}

void CRunWidget::OnEngineCallBack(float /*dt*/)
{
    if (!m_pLabel)
    {
        Subscribe(false);
        return;
    }
    // The end is noticed one callback after the last step, so onStep has already reported the
    // target. Unsubscribing before onEnd lets that handler start a new roll.
    if (m_nShownValue == m_nTargetValue)
    {
        m_pLabel->StopAllActions();
        m_pLabel->RunAction(eng::ScaleTo::Create(0.1f, m_fBaseScale));
        Subscribe(false);
        if (onEnd)
            onEnd();
        return;
    }
    // Widened because the difference of two ints may not fit in an int. A remainder smaller than
    // the step jumps to the target instead of passing it.
    long long remaining = static_cast<long long>(m_nTargetValue) - m_nShownValue;
    if (std::llabs(remaining) < std::llabs(static_cast<long long>(m_nStep)))
        m_nShownValue = m_nTargetValue;
    else
        m_nShownValue += m_nStep;
    Show();
    if (onStep)
        onStep(m_nShownValue);
}

std::string CRunWidget::FormatValue(int value)
{
    // Widened before negating, since the lowest int has no positive counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
    {
        if (count > 0 && count % 3 == 0)
            out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

void CRunWidget::Show() { SetView(FormatValue(m_nShownValue)); }

void CRunWidget::SetView(std::string text)
{
    if (auto* label = dynamic_cast<eng::Text*>(m_pLabel.Get()))
        label->SetString(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(m_pLabel.Get()))
        font->SetString(text);
}

void CRunTextBMFont::SetView(std::string text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(m_pLabel.Get()))
        font->SetString(text);
}

void CRunWidget::Subscribe(bool on)
{
    if (on == m_bSubscribed)
        return;
    IClientGlobal* client = GetClientGlobal();
    IFrameListener* frames = client ? client->GetFrameListener() : nullptr;
    if (!frames)
    {
        m_bSubscribed = false;
        return;
    }
    if (on)
        frames->SubEngineCallBack(this);
    else
        frames->UnSubEngineCallBack(this);
    m_bSubscribed = on;
}
