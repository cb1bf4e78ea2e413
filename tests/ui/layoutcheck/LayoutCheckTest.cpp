// What a player sees, checked on the drawn sizes: every window of the game in the states a walk
// through the game reaches. A window is covered by one entry in Entries() (its name, the screen
// it opens on, its states); a window of the layouts' tables without an entry is covered in its
// default state (shown without arguments). Findings name the window, widgets and rectangles.
//
// SN_LAYOUT_SHOTS=<folder> also saves a picture of every state (through an offscreen window);
// SN_LAYOUT_FRAME=WxH runs the game on a screen of another shape.
#include "LayoutProbe.h"

#include "common/SignedInToday.h"

#include "app/HeadlessRun.h"
#include "app/level/LevelBot.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "client/CAppLaunch.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/backend/headless/Driver.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/FontMetrics.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Widget.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CLayoutWindows.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/ILayoutBase.h"
#include "ui/framework/WindowCallback.h"
#include "ui/main/CUI_Main_HuoYueReward.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using layoutcheck::CheckWindow;
using layoutcheck::CollectDrawn;

// The largest amounts a player reaches: six digits of gold and diamonds, three of a count.
constexpr int kMostCurrency = 999999;
constexpr int kMostCount = 999;
constexpr int kGold = 1000, kDiamonds = 1001, kStamina = 1009;
const int kTools[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1011, 1012, 1013};
// A player at the last level of the map: every point before it passed, PK and Fuben open.
const int kPassedPoints[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 30};
constexpr int kStayLevel = 40;
// A level without a guide step.
constexpr int kPlainLevel = 30;
constexpr int kPkFight = 10000;
constexpr int kFubenFight = 2001;

class Walk;

struct sState
{
    std::string name;
    std::function<void(Walk&)> open; // from the previous state (the first one: from the screen)
    std::vector<std::string> windows; // checked; empty: the entry's own window; {"*"}: every one shown
};

enum class eScreen
{
    FirstStart, // level 1 as a new player sees it, with its guide
    Main,       // the map of a player well into the game
    Level,      // a level fight of that player
    Pk,         // a PK fight
    Fuben,      // a Fuben stage
};

struct sEntry
{
    std::string window;
    eScreen screen = eScreen::Main;
    std::vector<sState> states;
};

// A finding without its rectangles and texts, which move with the data: what the known list holds.
std::string Signature(const std::string& fault)
{
    std::string out;
    char skipTo = 0;
    for (char c : fault)
    {
        if (skipTo)
        {
            if (c == skipTo)
                skipTo = 0;
            continue;
        }
        if (c == '[' || c == '"')
        {
            skipTo = c == '[' ? ']' : '"';
            continue;
        }
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Found and being fixed: printed, not failed. Keep it short; remove a line once it is fixed.
// Names a window asks its layout for that it may lack by design, as "window/widget", each with
// why. Every other name a window looks up and does not find fails its entry.
const std::set<std::string>& OptionalWidgets()
{
    static const std::set<std::string> optional = {
        // A stage left without gifts has no panel for them: the chest opens empty.
        "UI_Fight_FubenEnd/Panel_Reward0",
    };
    return optional;
}

const std::set<std::string>& KnownFindings()
{
    static const std::set<std::string> known = {
    };
    return known;
}

ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    return client && client->GetEntitySystem() ? client->GetEntitySystem()->GetMainPlayer() : nullptr;
}

// Shown afresh: a window that is up already would keep its old arguments.
bool Show(const std::string& name, void* args = nullptr, int length = 0)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    if (!window)
        return false;
    if (window->IsVisable())
        window->Hide();
    return window->Show(args, length);
}

bool g_inputOpen = false;

bool Visible(const std::string& name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    return window && window->IsVisable();
}

class Walk
{
public:
    eng::Driver driver;

    // The bot plays the running fight by dragging pieces until `done` or `moves` moves.
    void Play(const std::function<bool()>& done, int moves = 60)
    {
        CLevelBot bot(CLevelBot::eKind::Greedy, 7);
        for (int frame = 0; frame < 60 * 600 && !done(); ++frame)
        {
            if (g_inputOpen && moves > 0)
            {
                sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
                if (!move.valid)
                    break;
                CCoordTransform* transform = CCoordTransform::getInstance();
                driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
                --moves;
                continue;
            }
            driver.Step(1);
        }
        Settle(5); // scores roll up, stars land
    }

    void Settle(double seconds = 3) { driver.StepSeconds(seconds); }

    void ToMain()
    {
        ScreenKit::ShowMainLayout(0);
        Settle(4);
    }
    void ToFight(int fightId, double seconds = 6)
    {
        ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout("FightLayout");
        ASSERT_NE(fight, nullptr);
        fight->Hide();
        fight->Show(&fightId, static_cast<int>(sizeof fightId));
        Settle(seconds);
    }
    bool Click(const std::string& widget)
    {
        bool clicked = driver.ClickWidget(widget);
        Settle(2);
        return clicked;
    }

    // A player well into the game, with the most of everything.
    void GiveEverything()
    {
        ISL_Player* player = Player();
        ASSERT_NE(player, nullptr);
        auto* pack = dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK));
        ASSERT_NE(pack, nullptr);
        IContainer* bag = pack->GetContainer(CONTAINER_BAG);
        auto* map = dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP));
        ASSERT_NE(map, nullptr);
        for (int point : kPassedPoints)
            if (map->GetWayPointScore(point) == 0)
                map->SetWayPointScore(point, 1000000, nullptr);
        map->SetPlayerStayPoint(kStayLevel);
        // After the passes, which pay their star rewards.
        auto set = [bag](int goods, int count) {
            int now = bag->GetGoodsNum(goods);
            if (now < count)
                bag->AddGoods(goods, count - now);
            else if (now > count)
                bag->RemoveGoods(goods, now - count);
        };
        set(kGold, kMostCurrency);
        set(kDiamonds, kMostCurrency);
        set(kStamina, kMostCount);
        for (int tool : kTools)
            set(tool, kMostCount);
        SignedInToday(player); // the sign-in is a state of its own entry
        player->SetNumProp(PROP_FUBEN_GUIDE_DONE, 1, false);
        player->SetNumProp(PROP_PK_GUIDE_DONE, 1, false);
    }
};

std::vector<sEntry> Entries()
{
    auto showWith = [](std::string name, int value) {
        return [name, value](Walk& walk) {
            int v = value;
            Show(name, &v, static_cast<int>(sizeof v));
            walk.Settle();
        };
    };
    auto none = [](Walk&) {};
    auto lastStep = [](Walk& walk) {
        ISL_Player* player = Player();
        player->SetNumProp(PROP_STEPS_USED, player->GetNumProp(PROP_STEPS_LIMIT) - 1, false);
        walk.Play([] { return Visible("UI_Fight_Revive"); }, 1);
    };
    auto click = [](std::string widget) { return [widget](Walk& walk) { walk.Click(widget); }; };
    return {
        {"UI_NewGuid_Step1", eScreen::FirstStart,
         {{"level 1 guide", [](Walk& walk) { walk.Settle(2); }, {"*"}},
          {"new player's level 2",
           [](Walk& walk) {
               SignedInToday(Player());
               walk.ToMain();
               int level = 2;
               Show("UI_Main_StartGame", &level, static_cast<int>(sizeof level));
               walk.Settle();
           },
           {"UI_Main_StartGame"}}}},
        {"UI_NewGuid_Step3", eScreen::Main,
         {{"level 40 tool guide", [](Walk& walk) { walk.ToFight(kStayLevel); }, {"*"}}}},
        {"UI_Fight_PassLevel", eScreen::FirstStart,
         {{"level 1 won", [](Walk& walk) { walk.Play([] { return Visible("UI_Fight_PassLevel"); }); }, {"*"}}}},
        {"UI_Fight_StartTarget", eScreen::Main,
         {{"fight start", [](Walk& walk) { walk.ToFight(kPlainLevel, 1.5); }, {"*"}}}},
        {"UI_Fight_PkStartTarget", eScreen::Main, {{"ready go", [](Walk& walk) { walk.ToFight(kPkFight, 1.5); }, {"*"}}}},
        {"UI_Fight_Chongpai", eScreen::Level,
         {{"reshuffle", [](Walk& walk) { Show("UI_Fight_Chongpai"); walk.Settle(0.3); }, {}}}},
        {"UI_Common_ShopCenter", eScreen::Main,
         {{"diamonds", [](Walk& walk) { Show("UI_Common_ShopCenter"); walk.Settle(); }, {}},
          {"gifts", click("Bt_Gift"), {}}}},
        {"UI_Fight_Revive", eScreen::Level,
         {{"out of steps", lastStep, {}}, {"given up", click("Bt_Cancel"), {"UI_Fight_Fail"}}}},
        {"UI_Main", eScreen::Main, {{"map", none, {"UI_Main", "UI_Main_Tital"}}}},
        {"UI_Main_StartGame", eScreen::Main, {{"next level", showWith("UI_Main_StartGame", kStayLevel), {}},
                                             {"level 2", showWith("UI_Main_StartGame", 2), {}}}},
        {"UI_Fight_Head", eScreen::Level, {{"HUD", none, {"UI_Fight_Head", "UI_Fight_Daojv"}}}},
        {"UI_Fight_BuySkills", eScreen::Level, {{"a tool", showWith("UI_Fight_BuySkills", 1011), {}}}},
        {"UI_Main_Activity", eScreen::Main,
         {{"sign-in", showWith("UI_Main_Activity", 0), {}},
          {"recharge gifts", click("Bt_Gift"), {}},
          {"liveness", click("Bt_Huoyudu"), {}},
          {"first purchase", click("Bt_FirstGift"), {}}}},
        {"UI_Main_HuoYueReward", eScreen::Main,
         {{"three gifts",
           [](Walk& walk) {
               sHuoYueRewardArgs args{8, {}};
               Show("UI_Main_HuoYueReward", &args, static_cast<int>(sizeof args));
               walk.Settle();
           },
           {}},
          {"one opened",
           [](Walk& walk) {
               if (auto* pick = dynamic_cast<CUI_Main_HuoYueReward*>(
                       CUIMgr::getInstance()->GetWnd(CUI_Main_HuoYueReward::kName)))
                   (void)pick->OnPickGift(2, 0);
               walk.Settle();
           },
           {}}}},
        {"UI_Lottery", eScreen::Main,
         {{"idle", [](Walk& walk) { Show("UI_Lottery"); walk.Settle(); }, {}},
          {"ten prizes shown", [](Walk& walk) { walk.Click("Bt_zuanshi10"); walk.Settle(18); }, {}}}},
    };
}

// Every window of the layouts' tables, with an entry or its default state.
std::vector<sEntry> AllEntries()
{
    std::vector<sEntry> all = Entries();
    std::set<std::string> covered;
    for (const sEntry& entry : all)
    {
        covered.insert(entry.window);
        for (const sState& state : entry.states)
            covered.insert(state.windows.begin(), state.windows.end());
    }
    // Pages of another window (`loadedByLayout` false in the main and common tables) are shown
    // by their owner's entry; the fight windows are all loaded by their units.
    auto add = [&](const std::vector<sLayoutWindow>& table, eScreen screen, bool pagesToo) {
        for (const sLayoutWindow& window : table)
        {
            if (!window.make || covered.count(window.name) || (!window.loadedByLayout && !pagesToo))
                continue;
            covered.insert(window.name);
            std::string name = window.name;
            all.push_back({name, screen, {{"shown", [name](Walk& walk) { Show(name); walk.Settle(); }, {}}}});
        }
    };
    add(GetMainLayoutWindows(), eScreen::Main, false);
    add(GetCommonLayoutWindows(), eScreen::Main, false);
    // A fight window shows over the fight of its kind.
    std::vector<sLayoutWindow> level, pk, fuben;
    for (const sLayoutWindow& window : GetFightLayoutWindows())
    {
        std::string name = window.name;
        bool isPk = name.find("Pk") != std::string::npos || name.find("PK") != std::string::npos;
        (isPk ? pk : name.find("Fuben") != std::string::npos ? fuben : level).push_back(window);
    }
    add(level, eScreen::Level, true);
    add(pk, eScreen::Pk, true);
    add(fuben, eScreen::Fuben, true);
    return all;
}

// The screen the game runs on: the design's, or SN_LAYOUT_FRAME=WxH (a tall phone, a tablet).
eng::Size Frame()
{
    int w = 0, h = 0;
    if (const char* frame = std::getenv("SN_LAYOUT_FRAME"); frame && std::sscanf(frame, "%dx%d", &w, &h) == 2 &&
                                                             w >= 100 && h >= 100)
        return eng::Size(static_cast<float>(w), static_cast<float>(h));
    return {640, 1136};
}

void PrintTo(const sEntry& entry, std::ostream* out) { *out << entry.window; }

class LayoutCheck : public ::testing::TestWithParam<sEntry>
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("sn-layoutcheck-" + std::to_string(::getpid()) + "-" + GetParam().window);
        std::filesystem::remove_all(m_dir);
        m_metrics = eng::FontMetrics::Open();
        ASSERT_NE(m_metrics, nullptr) << "no font the game draws its text with (fonts-wqy-microhei)";
        if (const char* shots = std::getenv("SN_LAYOUT_SHOTS"))
            OpenShots(shots);
        sAppOptions options;
        options.writableDir = m_dir.string();
        options.seed = 7;
        eng::Clock::Get().Reset();
        PrepareGame(options, false);
        eng::ContentMode::SetInstant(true);
        SetHostBridge(&m_host);
        CEventEngine::SetExecuteTrace([](unsigned short id, unsigned char src, unsigned int, const char*, int) {
            if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_OPEN)
                g_inputOpen = true;
            if (src == EVENT_SRC_FIGHT && id == EVENT_FIGHT_INPUT_CLOSE)
                g_inputOpen = false;
        });
        m_metrics->Install();
        CUIBase::RecordMissingWidgets(true);
        ASSERT_TRUE(CAppLaunch::Launch(Frame(), SN_CONTENT_DIR));
        m_walk.Settle(3.5);
        ASSERT_NE(GetClientGlobal(), nullptr);
    }
    void TearDown() override
    {
        CEventEngine::SetExecuteTrace(nullptr);
        CUIBase::RecordMissingWidgets(false);
        g_inputOpen = false;
        ShutdownGame();
        SetHostBridge(nullptr);
        eng::ContentMode::SetInstant(false);
        if (m_app)
            m_app->Shutdown();
        m_app.reset();
        m_metrics.reset();
        std::filesystem::remove_all(m_dir);
    }

    void OpenShots(const std::string& folder)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        eng::DesktopOptions options;
        options.width = static_cast<int>(Frame().width);
        options.height = static_cast<int>(Frame().height);
        options.hidden = true;
        options.fixedStep = true;
        options.paced = false;
        options.audio = false;
        options.vsync = false;
        m_app = std::make_unique<eng::DesktopApp>();
        if (!m_app->Init(options))
            m_app.reset();
        m_shots = folder;
        std::filesystem::create_directories(m_shots);
    }

    void Shoot(const std::string& state)
    {
        if (!m_app)
            return;
        m_app->RunFrame();
        std::string file = GetParam().window + "-" + state;
        std::replace(file.begin(), file.end(), ' ', '_');
        (void)m_app->SaveScreenshot(m_shots + "/" + file + ".png");
    }

    std::vector<std::string> Check(const sState& state)
    {
        std::vector<std::string> faults;
        std::vector<std::string> windows = state.windows;
        if (windows.empty())
            windows.push_back(GetParam().window);
        const bool everyShown = windows == std::vector<std::string>{"*"};
        if (everyShown)
        {
            windows.clear();
            for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
                if (window->IsVisable())
                    windows.push_back(name);
        }
        auto measure = [this](const std::string& font, float size, const std::string& text) {
            return m_metrics->Measure(font, size, text);
        };
        std::vector<layoutcheck::sDrawn> drawn = CollectDrawn(eng::Director::Get().GetRunningScene(), measure);
        for (const std::string& name : windows)
        {
            CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
            if (!window || !window->IsVisable())
            {
                faults.push_back(name + ": not shown");
                continue;
            }
            eng::Widget* root = window->GetRootNode();
            if (!root->IsRunning() || !root->IsVisibleInTree() || root->GetDisplayedOpacity() == 0)
            {
                faults.push_back(name + ": shown, but its widgets are not drawn (hidden parent, outside the scene or "
                                        "transparent)");
                continue;
            }
            for (std::string& fault : CheckWindow(name, window->GetRootNode(), drawn, everyShown))
                faults.push_back(std::move(fault));
        }
        return faults;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<eng::FontMetrics> m_metrics;
    std::unique_ptr<eng::DesktopApp> m_app;
    std::string m_shots;
    CHeadlessHost m_host;
    Walk m_walk;
};

TEST_P(LayoutCheck, EveryStateIsReadableAndEveryButtonTouchable)
{
    const sEntry& entry = GetParam();
    if (entry.screen != eScreen::FirstStart)
    {
        m_walk.GiveEverything();
        m_walk.ToMain();
        if (entry.screen == eScreen::Level)
            m_walk.ToFight(kPlainLevel);
        else if (entry.screen == eScreen::Pk)
            m_walk.ToFight(kPkFight);
        else if (entry.screen == eScreen::Fuben)
            m_walk.ToFight(kFubenFight);
    }
    for (const sState& state : entry.states)
    {
        state.open(m_walk);
        Shoot(state.name);
        for (const std::string& fault : Check(state))
        {
            if (KnownFindings().count(Signature(fault)))
                std::printf("known, being fixed: %s\n", fault.c_str());
            else
                ADD_FAILURE() << "[" << state.name << "] " << fault << "\n  (known-list form: " << Signature(fault)
                              << ")";
        }
    }
    // A renamed or missing widget makes its window silently do nothing: every caller checks for null.
    for (const CUIBase::sMissingWidget& missing : CUIBase::TakeMissingWidgets())
        if (!OptionalWidgets().count(missing.window + "/" + missing.widget))
            ADD_FAILURE() << missing.window << " looks up \"" << missing.widget << "\", which " << missing.layoutFile
                          << " lacks";
}

std::string EntryName(const ::testing::TestParamInfo<sEntry>& info)
{
    std::string name = info.param.window;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutCheck, ::testing::ValuesIn(AllEntries()), EntryName);

} // namespace
