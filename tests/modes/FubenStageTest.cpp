// A Fuben stage of the shipped content in the whole game without a window, tapped by a
// hurried player for its whole clock.
#include "app/HeadlessRun.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CFubenElement.h"
#include "client/CAppLaunch.h"
#include "core/IClientGlobal.h"
#include "engine/anim/Armature.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"
#include "rules/CFightUnit.h"
#include "rules/CMathEliminate.h"
#include "rules/CPluginBase.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Opens the stage and also tells Unit which fight to accept.
constexpr int kFubenFight = 2001;

class FubenStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs side by side out of each other's folder; what an earlier
        // run left under the same name is removed.
        m_dir = std::filesystem::temp_directory_path() / ("sn-fuben-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        sAppOptions options;
        options.writableDir = m_dir.string();
        options.seed = 5;
        eng::Clock::Get().Reset();
        PrepareGame(options, false); // strict content with its real movement times
        SetHostBridge(&host);
        ASSERT_TRUE(CAppLaunch::Launch({640, 1136}, SN_CONTENT_DIR));
        driver.StepSeconds(3.5);
        ASSERT_NE(GetClientGlobal(), nullptr);
        // A name that starts with UI_NewGuid is a guide window, which would lie over the board and
        // take the taps.
        for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
            if (name.rfind("UI_NewGuid", 0) == 0 && window->IsVisable())
                window->Hide();
    }
    void TearDown() override
    {
        // The game shuts down while its host bridge is still set, and its folder is deleted last.
        ShutdownGame();
        SetHostBridge(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // Null when there is no fight layout or it shows another fight, which is also how the test
    // notices that the stage is over.
    static CFightUnit* Unit()
    {
        auto* fight = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
        return fight && fight->GetFightId() == kFubenFight ? fight->GetFightUnit() : nullptr;
    }
    static bool InputOpen()
    {
        CFightUnit* unit = Unit();
        CPluginBase* input = unit ? unit->GetPlugin(ePlugin_Input) : nullptr;
        return input && input->IsWorking();
    }
    // The armature is reached through either of two piece classes; any other piece gives null,
    // which Holes reports as undrawn.
    static eng::Armature* Look(CElement* e)
    {
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            return piece->GetAmatureNode();
        if (auto* other = dynamic_cast<CEliminateElement*>(e))
            return other->GetAmatureNode();
        return nullptr;
    }
    // Cells with a background but no piece, or whose piece draws nothing a player can see.
    static std::string Holes()
    {
        CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
        CElementMgr* background = CElementMgr::GetElementMgr("BGEMgr");
        std::ostringstream out;
        const sCoord area = pieces->GetArea();
        for (int x = 0; x < area.x; ++x)
            for (int y = 0; y < area.y; ++y)
            {
                // A cell without background is not part of the board's shape, so it may stay
                // empty.
                if (!background->GetNode(x, y))
                    continue;
                CElement* e = pieces->GetNode(x, y);
                if (!e)
                {
                    out << " (" << x << "," << y << ") empty";
                    continue;
                }
                bool seen = false;
                std::vector<eng::PartPose> poses;
                if (eng::Armature* look = Look(e))
                    look->GetPose(poses);
                // One part is enough: it needs a picture, an opacity above 64 and both scales
                // above one half. A piece still fading in or growing fails this, and so does one
                // without an armature, as its list of poses is empty.
                for (const eng::PartPose& p : poses)
                    seen =
                        seen || (!p.picture.empty() && p.opacity > 64 && p.scaleX > 0.5f && p.scaleY > 0.5f);
                if (!seen)
                    out << " (" << x << "," << y << ") undrawn after '"
                        << (Look(e) ? Look(e)->GetMovementName() : std::string("no armature")) << "'";
            }
        return out.str();
    }
    // A cell of a group that clears, the first in column order after `turn` cells, or any cell.
    static sCoord Pick(int turn)
    {
        CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
        const sCoord area = pieces->GetArea();
        const int cells = area.x * area.y;
        for (int i = 0; i < cells; ++i)
        {
            // Starts at `turn` and wraps round, so each cell is looked at once at most. Cells are
            // numbered down the columns: with 9 rows, number 20 is column 2, row 2.
            const int at = (turn + i) % cells;
            CElement* e = pieces->GetNode(at / area.y, at % area.y);
            if (!e)
                continue;
            std::vector<CElement*> group;
            std::map<CElement*, bool> visited;
            CMathEliminate::FileCloseToNode(pieces, e, e, group, visited);
            // A FubenZhadan piece is worth a tap without a group around it.
            if (group.size() >= 3 || e->GetClass() == eElementClass_FubenZhadan)
                return e->GetCoord();
        }
        // Nothing clears at the moment, perhaps because pieces are still missing, but the hurried
        // player taps anyway.
        return sCoord{turn % area.x, turn % area.y};
    }

    std::filesystem::path m_dir;
    CHeadlessHost host;
    eng::Driver driver;
};

TEST_F(FubenStageTest, EveryCellHoldsAVisiblePieceWheneverTheRefillOfATapHasFinished)
{
    ASSERT_TRUE(OpenFightWhenReady(kFubenFight));
    // Gives the stage up to 600 frames to open its input.
    for (int frame = 0; frame < 60 * 10 && !InputOpen(); ++frame)
        driver.Step(1);
    ASSERT_TRUE(InputOpen()) << "the stage opens for taps";
    int taps = 0;
    int checks = 0;
    bool wasOpen = true; // the first board is still being born
    // The clock runs 60 s; taps also come while pieces still vanish and are born.
    for (int frame = 0; frame < 60 * 70 && Unit(); ++frame)
    {
        const bool open = InputOpen();
        // Only the change from closed to open is checked, the moment a refill has ended. The check
        // comes before this frame's tap, which could start pieces vanishing again.
        if (open && !wasOpen)
        {
            ++checks;
            const std::string holes = Holes();
            ASSERT_TRUE(holes.empty()) << "after " << taps << " taps:" << holes;
        }
        wasOpen = open;
        if (frame % 5 == 0)
        {
            // Moving the start by 7 cells a tap spreads the taps over the board instead of
            // clearing one corner again and again.
            driver.Tap(CCoordTransform::getInstance()->CoordToScreen(Pick(taps * 7)));
            ++taps;
        }
        driver.Step(1);
    }
    // Without this the test would also pass if no tap ever cleared anything, since no board would
    // have been checked.
    EXPECT_GT(checks, 40) << "taps that cleared and were refilled";
}

} // namespace
