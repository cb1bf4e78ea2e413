// Every text the windows of the whole game write for a player is Chinese: each window is
// opened as the game opens it without arguments, over the main screen and over level 1.
#include "app/HeadlessRun.h"
#include "common/WholeGameLaunch.h"
#include "client/CAppLaunch.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"
#include "lint/LintChecks.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/ILayoutBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

std::string TextOf(eng::Node* node)
{
    if (auto* button = dynamic_cast<eng::Button*>(node))
        return button->GetTitleText();
    if (auto* text = dynamic_cast<eng::Text*>(node))
        return text->GetString();
    if (auto* font = dynamic_cast<eng::TextBMFont*>(node))
        return font->GetString();
    if (auto* atlas = dynamic_cast<eng::TextAtlas*>(node))
        return atlas->GetString();
    return std::string();
}

// " name: text" for every English text under `node`.
void CollectEnglish(eng::Node* node, std::string& found)
{
    if (!node)
        return;
    const std::string text = TextOf(node);
    if (!EnglishWordIn(text).empty())
        found += " " + node->GetName() + ": \"" + text + "\"";
    for (const eng::Ptr<eng::Node>& child : node->GetChildren())
        CollectEnglish(child.Get(), found);
}

class PlayerTextsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_game.Start("sn-texts", 3, &m_host, m_driver)); }
    void TearDown() override { m_game.Stop(); }
    // Opens each window in turn and lists the English it shows.
    std::string EnglishOfEveryWindow()
    {
        std::string found;
        for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
        {
            if (name == "UI_GM") // the developers' panel may stay English
                continue;
            const bool shown = window->IsVisable();
            if (!shown)
                window->Show(nullptr, 0);
            m_driver.Step(20);
            std::string english;
            CollectEnglish(window->GetRootNode(), english);
            if (!english.empty())
                found += "\n" + name + ":" + english;
            if (!shown)
                window->Hide();
            m_driver.Step(5);
        }
        return found;
    }

    WholeGameLaunch m_game;
    CHeadlessHost m_host;
    eng::Driver m_driver;
};

TEST_F(PlayerTextsTest, NoWindowShowsEnglishOverTheMainScreenOrALevel)
{
    EXPECT_EQ(EnglishOfEveryWindow(), "") << "in the level the first start opens";
    if (ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName))
        fight->Hide();
    ScreenKit::ShowMainLayout(0);
    m_driver.StepSeconds(2);
    EXPECT_EQ(EnglishOfEveryWindow(), "") << "over the main screen";
}

} // namespace
