/*
 * Shows queued failure notices one at a time in a band that stays hidden while there is nothing to
 * tell. While the banner is in a running scene, the scheduler calls Poll, which times the current
 * notice and fetches the next from eng::ErrorReport. A non-empty m_shown marks the band as busy,
 * so a waiting notice stays queued until the current one has had its time.
 */
#include "ui/framework/CNoticeBanner.h"

#include "engine/io/ErrorReport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/widget/Panel.h"

namespace
{
constexpr float kBandHeight = 96;
constexpr float kFontSize = 26;
} // namespace

eng::Ptr<CNoticeBanner> CNoticeBanner::Create()
{
    eng::Ptr<CNoticeBanner> banner(new CNoticeBanner());
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    banner->SetContentSize({visible.width, kBandHeight});
    banner->SetPosition(0, visible.height - kBandHeight - 120);
    eng::Ptr<eng::Panel> band = eng::Panel::Create();
    band->SetContentSize({visible.width, kBandHeight});
    band->SetBackgroundColor({40, 20, 20});
    band->SetBackgroundOpacity(220);
    banner->AddChild(band.Get(), 0);
    banner->m_label = eng::TextLabel::Create("", "", kFontSize);
    banner->m_label->SetDimensions({visible.width - 40, kBandHeight});
    banner->m_label->SetAlign(eng::TextAlign::Center);
    banner->m_label->SetVerticalAlign(eng::TextVerticalAlign::Center);
    banner->m_label->SetPosition(visible.width / 2, kBandHeight / 2);
    banner->AddChild(banner->m_label.Get(), 1);
    banner->SetVisible(false);
    return banner;
}

CNoticeBanner::~CNoticeBanner() = default;

void CNoticeBanner::OnEnter()
{
    eng::Node::OnEnter();
    // The callback captures this, so OnExit must unschedule it with the same target and key.
    eng::Director::Get().GetScheduler().Schedule(this, "CNoticeBanner::Poll", [this](float dt) { Poll(dt); }, 0);
}

void CNoticeBanner::OnExit()
{
    eng::Director::Get().GetScheduler().Unschedule(this, "CNoticeBanner::Poll");
    eng::Node::OnExit();
}

void CNoticeBanner::Poll(float dt)
{
    if (!m_shown.empty())
    {
        m_shownFor += dt;
        // With steps of 0.5 seconds, the eighth poll reaches 4.0 and ends the notice. The same
        // call then goes on to the queue, so a waiting notice follows without a gap.
        if (m_shownFor < kShowSeconds)
            return;
        m_shown.clear();
        SetVisible(false);
    }
    std::string text;
    if (eng::ErrorReport::TakeNotice(text) && !text.empty())
        ShowText(text);
}

void CNoticeBanner::ShowText(const std::string& text)
{
    m_shown = text;
    m_shownFor = 0;
    m_label->SetText(text);
    SetVisible(true);
}
