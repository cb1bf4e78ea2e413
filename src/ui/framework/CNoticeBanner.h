#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace eng
{
class TextLabel;
}

// The band at the top of the game scene that shows the player the notices of failures (a save
// that did not work, a fight whose content is damaged), one after another, each a few seconds.
class CNoticeBanner : public eng::Node
{
public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr int kZOrder = 1000; // above every layout

    static eng::Ptr<CNoticeBanner> Create();
    const char* GetKind() const override { return "CNoticeBanner"; }

    // The notice on show; empty while none is.
    const std::string& GetShown() const { return m_shown; }

    // Takes the next queued notice when none is on show, or ends the one shown long enough.
    void Poll(float dt);

protected:
    CNoticeBanner() = default;
    ~CNoticeBanner() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void ShowText(const std::string& text);

    std::string m_shown;
    float m_shownFor = 0;
    eng::Ptr<eng::TextLabel> m_label;
};
