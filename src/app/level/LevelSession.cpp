#include "app/level/LevelSession.h"

#include "app/HeadlessRun.h"
#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/FightData.h"
#include "core/CAppLaunch.h"
#include "core/CClientGlobal.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/io/FileSystem.h"
#include "modes/CFightUnit_Level.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <vector>

namespace
{

// What the fight events said since the last reset.
struct sTally
{
    bool inputOpen = false;
    int eliminationRuns = 0;
    int specialsMade = 0;
    int combinations = 0;
    std::map<std::string, int> cleared;
};
sTally g_tally;

const char* KindName(int value, int elementClass)
{
    static const char* const kColours[] = {"none", "red", "yellow", "brown", "blue", "green", "purple"};
    if (elementClass == 2)
        return "cover";
    if (value >= 1 && value <= 6)
        return kColours[value];
    if (value == 7)
        return "balloon";
    if (value == 8)
        return "box";
    return "other";
}

void OnFightEvent(unsigned short id, unsigned char src, unsigned int srcId, const char* data, int length)
{
    if (src != EVENT_SRC_FIGHT)
        return;
    switch (id)
    {
    case EVENT_FIGHT_INPUT_OPEN:
        g_tally.inputOpen = true;
        break;
    case EVENT_FIGHT_INPUT_CLOSE:
        g_tally.inputOpen = false;
        break;
    case EVENT_FIGHT_PLUGIN_LAUNCH:
        if (srcId == ePlugin_Eliminate)
            ++g_tally.eliminationRuns;
        break;
    case EVENT_FIGHT_ELEMENT_DIED:
        if (data && length >= static_cast<int>(sizeof(sElement_Dead)))
        {
            sElement_Dead dead;
            std::memcpy(&dead, data, sizeof(dead));
            ++g_tally.cleared[KindName(dead.value, dead.elementClass)];
        }
        break;
    case EVENT_FIGHT_BUFF_ACTIVE:
        if (data && length >= 8)
        {
            int kind = 0, source = 0;
            std::memcpy(&kind, data, 4);
            std::memcpy(&source, data + 4, 4);
            if (source == 1 && kind >= 1 && kind <= 7)
                ++g_tally.specialsMade;
        }
        break;
    case EVENT_FIGHT_COMBO_ACTIVE:
        ++g_tally.combinations;
        break;
    default:
        break;
    }
}

ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

int Prop(int id)
{
    ISL_Player* player = Player();
    return player ? player->GetNumProp(id) : 0;
}

CFightLayout* FightLayout()
{
    return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
}

bool IsSpecial(const CElement* element)
{
    for (int kind = 1; kind <= 7; ++kind)
        if (element->GetBuff(kind))
            return true;
    return false;
}

std::set<int> SpecialIds()
{
    std::set<int> out;
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
        if (CElement* element = pieces->GetNode(id); element && IsSpecial(element))
            out.insert(id);
    return out;
}

std::string MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sweetnine-level-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

eng::Driver& TheDriver()
{
    static eng::Driver driver;
    return driver;
}

} // namespace

CLevelSession::CLevelSession(sLevelRunOptions options) : m_options(std::move(options)) {}

CLevelSession::~CLevelSession()
{
    CEventEngine::SetExecuteTrace(nullptr);
    ShutdownGame();
    SetHostBridge(nullptr);
    eng::FileSystem::Get().Reset();
    if (!m_tempDir.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_tempDir, ec);
    }
}

CFightUnit* CLevelSession::Unit() const
{
    CFightLayout* layout = FightLayout();
    return layout ? layout->GetFightUnit() : nullptr;
}

bool CLevelSession::StartFight()
{
    sAppOptions app;
    app.seed = m_options.seed;
    if (m_options.writableDir.empty())
    {
        m_tempDir = MakeTempDir();
        app.writableDir = m_tempDir;
    }
    else
        app.writableDir = m_options.writableDir;
    eng::Clock::Get().Reset();
    PrepareGame(app, false);
    eng::ContentMode::SetInstant(true);
    static CHeadlessHost host;
    SetHostBridge(&host);
    g_tally = sTally();
    CEventEngine::SetExecuteTrace(&OnFightEvent);

    std::string content = m_options.contentDir.empty() ? std::string(SN_DEFAULT_CONTENT_DIR) : m_options.contentDir;
    if (!CAppLaunch::Launch({640, 1136}, content))
        return false;
    eng::Driver& driver = TheDriver();
    driver.StepSeconds(3.1); // the splash creates the client after 3 s
    if (!GetClientGlobal())
        return false;
    driver.Step(2);
    // A first start opens fight 1 by itself; any other fight replaces it.
    CFightLayout* layout = FightLayout();
    if (!layout)
        return false;
    if (!layout->IsVisable() || layout->GetFightId() != m_options.fightId)
    {
        layout->Hide();
        int id = m_options.fightId;
        layout->Show(&id, static_cast<int>(sizeof(id)));
    }
    return WaitForInput(60 * 30) && Unit() != nullptr;
}

bool CLevelSession::WaitForInput(int maxFrames)
{
    eng::Driver& driver = TheDriver();
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        CFightUnit* unit = Unit();
        if (unit && g_tally.inputOpen)
            return true;
        // A lost level offers a revive; the bot declines it through the window's own button.
        CUIBase* revive = CUIMgr::getInstance()->GetWnd("UI_Fight_Revive");
        if (unit && revive && revive->IsVisable())
        {
            // The window slides in first; press its button once it has settled, and answer for
            // it should the press not reach it.
            ++m_nReviveFrames;
            if (m_nReviveFrames == 60)
                driver.ClickWidget("Bt_Cancel");
            else if (m_nReviveFrames == 180)
            {
                revive->Hide();
                if (auto* level = dynamic_cast<CFightUnit_Level*>(unit))
                    level->ReviveCallBack(0);
            }
        }
        if (unit && unit->IsFightOver() && !g_tally.inputOpen)
            return false;
        driver.Step(1);
    }
    return false;
}

int CLevelSession::Run(std::FILE* out)
{
    if (!StartFight())
    {
        std::fprintf(out, "{\"result\":\"not started\",\"fight\":%d}\n", m_options.fightId);
        return 1;
    }
    CLevelBot bot(m_options.bot, m_options.seed);
    eng::Driver& driver = TheDriver();
    const char* result = "stopped";
    while (m_options.maxMoves < 0 || m_moves < m_options.maxMoves)
    {
        CFightUnit* unit = Unit();
        if (!unit)
            break;
        sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
        if (!move.valid)
        {
            result = "no move";
            break;
        }
        std::set<int> specialsBefore = SpecialIds();
        g_tally = sTally();
        g_tally.inputOpen = true;
        CCoordTransform* transform = CCoordTransform::getInstance();
        driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
        ++m_moves;
        // An accepted swap closes the input once its pieces have moved; the move is over when
        // the input opens again, or the level has ended.
        for (int frame = 0; frame < 120 && g_tally.inputOpen; ++frame)
            driver.Step(1);
        bool again = WaitForInput(60 * 120);
        sMoveReport report;
        report.move = m_moves;
        report.swap = move;
        report.eliminations = g_tally.eliminationRuns > 0 ? g_tally.eliminationRuns - 1 : 0;
        report.specialsMade = g_tally.specialsMade;
        report.combinations = g_tally.combinations;
        std::set<int> specialsAfter = SpecialIds();
        for (int id : specialsBefore)
            report.specialsFired += specialsAfter.count(id) ? 0 : 1;
        report.cleared = g_tally.cleared;
        report.score = Prop(PROP_FIGHT_SCORE);
        report.stepsUsed = Prop(PROP_STEPS_USED);
        PrintMove(out, report);
        if (m_options.ascii)
            std::fprintf(out, "%s", DrawBoard().c_str());
        unit = Unit();
        if (unit && unit->IsFightOver())
        {
            auto* level = dynamic_cast<CFightUnit_Level*>(unit);
            result = level && level->IsSuccessShown() ? "won" : "lost";
            driver.StepSeconds(3.0); // the ending plays out
            break;
        }
        if (!again)
        {
            result = "stalled";
            break;
        }
    }
    PrintSummary(out, result);
    return 0;
}

void CLevelSession::PrintMove(std::FILE* out, const sMoveReport& r)
{
    std::fprintf(out,
                 "{\"move\":%d,\"swap\":[[%d,%d],[%d,%d]],\"cascades\":%d,\"specials_made\":%d,"
                 "\"specials_fired\":%d,\"combinations\":%d,\"cleared\":{",
                 r.move, r.swap.from.x, r.swap.from.y, r.swap.to.x, r.swap.to.y,
                 r.eliminations > 0 ? r.eliminations - 1 : 0, r.specialsMade, r.specialsFired, r.combinations);
    bool first = true;
    for (const auto& entry : r.cleared)
    {
        std::fprintf(out, "%s\"%s\":%d", first ? "" : ",", entry.first.c_str(), entry.second);
        first = false;
    }
    std::fprintf(out, "},\"score\":%d,\"steps_used\":%d}\n", r.score, r.stepsUsed);
}

void CLevelSession::PrintSummary(std::FILE* out, const char* result)
{
    int stars = 0;
    const int score = Prop(PROP_FIGHT_SCORE);
    // A lost level earns no stars, whatever its score.
    if (CFightUnit* unit = std::strcmp(result, "won") == 0 ? Unit() : nullptr)
        if (sFightData* data = unit->GetFightData())
            for (int k = 0; k < 3; ++k)
                if (data->starScore[k] > 0 && score >= data->starScore[k])
                    stars = k + 1;
    std::fprintf(out,
                 "{\"result\":\"%s\",\"fight\":%d,\"seed\":%lld,\"score\":%d,\"stars\":%d,\"steps_used\":%d,"
                 "\"steps_limit\":%d,\"moves\":%d}\n",
                 result, m_options.fightId, m_options.seed, score, stars, Prop(PROP_STEPS_USED),
                 Prop(PROP_STEPS_LIMIT), m_moves);
}

std::string CLevelSession::DrawBoard()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    CElementMgr* cells = CElementMgr::GetElementMgr("BGEMgr");
    sCoord size = pieces->GetArea();
    std::string out;
    for (int y = size.y - 1; y >= 0; --y)
    {
        for (int x = 0; x < size.x; ++x)
        {
            char c = '.';
            if (!cells->GetNode(x, y))
                c = '#';
            if (CElement* e = pieces->GetNode(x, y))
            {
                int value = e->GetValue();
                c = value >= 1 && value <= 6 ? static_cast<char>('0' + value) : value == 7 ? 'o' : value == 8 ? 'W' : '?';
                static const char kSpecial[] = {0, 'h', 'v', '+', 'X', 'b', 'B', 'c'};
                for (int kind = 1; kind <= 7; ++kind)
                    if (e->GetBuff(kind))
                        c = kSpecial[kind];
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}
