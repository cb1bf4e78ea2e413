/*
 * Teaches one swap of two cells and makes the move itself once the player has dragged it. Touches
 * on the shield end up in Follow, which calls Pass when the drag gets from one asked cell to the
 * other. Pass hides the window and tries the swap; while the swap operation isn't ready, a
 * scheduled retry runs until TrySwap has nothing left to do. The pending flag and the swap's cells
 * are therefore still in use after the window is hidden.
 */
#include "ui/guide/CUI_NewGuid_Swap.h"

#include "config/CGameDataCenter.h"
#include "config/INewGuidLoad.h"
#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"
#include "player/CEntitySystem.h"
#include "player/INewGuidPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "rules/CInputPlugin.h"
#include "rules/COperation_GameSwap.h"

namespace
{
constexpr const char* kWaitKey = "guide swap";

bool Same(sCoord a, sCoord b)
{
    return a.x == b.x && a.y == b.y;
}

// Null when a link from the client to the player's part is missing; Skip then records nothing.
INewGuidPart* GuidePart()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    return player ? dynamic_cast<INewGuidPart*>(player->GetPart(PLAYER_PART_NEWGUID)) : nullptr;
}
} // namespace

CUI_NewGuid_Swap::CUI_NewGuid_Swap(std::string wndName, std::string layoutFile, const std::string& swapCells,
                                   const std::string& highlight)
    : CUI_NewGuid_Base(std::move(wndName), std::move(layoutFile)), m_cells(ParseCells(swapCells)),
      m_highlight(ParseCells(highlight))
{
    // Only the first pair counts. With fewer than two cells HasCells is false, and no drag can
    // pass the step.
    if (m_cells.size() > 2)
        m_cells.resize(2);
}

bool CUI_NewGuid_Swap::OnLoadWiget()
{
    if (eng::Widget* skip = GetNode("Bt_Skip"))
        skip->SetClickCallback([this](eng::Widget*) { Skip(); });
    return true;
}

bool CUI_NewGuid_Swap::OnRelease()
{
    // The scheduled retry captures a bare this, so it has to be gone before the window is.
    StopWaiting();
    return true;
}

// The input's current operation must be the swap itself; any other operation gives null, just as a
// busy swap does.
COperation_GameSwap* CUI_NewGuid_Swap::ReadySwap()
{
    CFightUnit* unit = RunningFight();
    auto* input = unit ? dynamic_cast<CInputPlugin*>(unit->GetPlugin(ePlugin_Input)) : nullptr;
    auto* swap = input ? dynamic_cast<COperation_GameSwap*>(input->GetCurOperation()) : nullptr;
    return swap && !swap->IsBusy() ? swap : nullptr;
}

void CUI_NewGuid_Swap::OnGuideShow()
{
    m_bDragFromCell = false;
    std::vector<sCoord> lifted = m_highlight;
    lifted.insert(lifted.end(), m_cells.begin(), m_cells.end());
    DarkenBoard(lifted);
    eng::Vec2 from;
    eng::Vec2 to;
    // Without a pair of cells or the pieces' layer only the finger is left out.
    if (!HasCells() || !CellToWorld(m_cells[0], from) || !CellToWorld(m_cells[1], to))
        return;
    eng::Armature* finger = PlaceFinger(from);
    eng::Widget* root = GetRootNode();
    if (!finger || !root)
        return;
    const eng::Vec2 start = root->ConvertToNodeSpace(from);
    const eng::Vec2 end = root->ConvertToNodeSpace(to);
    // One round takes 0.2 + 0.6 + 0.3 + 0.3 = 1.4 seconds. It starts by putting the finger back,
    // because MoveTo left it on the second cell.
    finger->RunAction(eng::RepeatForever::Create(eng::Sequence::Create(
        eng::Call::Create([finger, start] { finger->SetPosition(start); }), eng::FadeIn::Create(0.2f),
        eng::MoveTo::Create(0.6f, end), eng::Delay::Create(0.3f), eng::FadeOut::Create(0.3f))));
}

void CUI_NewGuid_Swap::OnGuideTouchBegan(const eng::Touch& touch)
{
    sCoord cell;
    // Either cell may start the drag, so the swap works in both directions.
    m_bDragFromCell =
        HasCells() && WorldToCell(touch.location, cell) && (Same(cell, m_cells[0]) || Same(cell, m_cells[1]));
    m_dragFrom = cell;
}

void CUI_NewGuid_Swap::OnGuideTouchMoved(const eng::Touch& touch)
{
    Follow(touch);
}

void CUI_NewGuid_Swap::OnGuideTouchEnded(const eng::Touch& touch)
{
    // The end point gets the same test as a move, in case the drag reached the cell only there.
    // After a pass the flag is off and this does nothing.
    Follow(touch);
    m_bDragFromCell = false;
}

void CUI_NewGuid_Swap::Follow(const eng::Touch& touch)
{
    sCoord cell;
    // On the first cell or off the board nothing is decided yet, and the drag goes on.
    if (!m_bDragFromCell || !WorldToCell(touch.location, cell) || Same(cell, m_dragFrom))
        return;
    // With cells (3,1) and (4,1), a drag begun on (4,1) has to reach (3,1).
    const sCoord other = Same(m_dragFrom, m_cells[0]) ? m_cells[1] : m_cells[0];
    if (!Same(cell, other))
    {
        m_bDragFromCell = false; // off the asked move: this drag no longer counts
        return;
    }
    Pass(m_dragFrom, other);
}

void CUI_NewGuid_Swap::Pass(sCoord from, sCoord to)
{
    m_bDragFromCell = false;
    m_bPending = true;
    m_swapFrom = from;
    m_swapTo = to;
    Hide();
    if (TrySwap())
        return;
    // The input may still be closing or starting: wait for its swap operation.
    eng::Director::Get().GetScheduler().Schedule(
        this, kWaitKey,
        [this](float)
        {
            if (TrySwap())
                StopWaiting();
        },
        0);
}

bool CUI_NewGuid_Swap::TrySwap()
{
    if (!m_bPending)
        return true;
    if (!RunningFight())
    {
        m_bPending = false; // the fight is gone: nothing to swap any more
        return true;
    }
    COperation_GameSwap* swap = ReadySwap();
    if (!swap)
        return false;
    // Cleared before the swap, so that a call of TrySwap from within it finds nothing pending.
    m_bPending = false;
    if (swap->ExSwapElement(m_swapFrom, m_swapTo))
        FireGuideDone();
    return true;
}

void CUI_NewGuid_Swap::StopWaiting()
{
    eng::Director::Get().GetScheduler().Unschedule(this, kWaitKey);
}

// Records the level of the guide's table row. Unlike a passed step it doesn't call FireGuideDone.
void CUI_NewGuid_Swap::Skip()
{
    const int guideId = GetGuideId();
    Hide();
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    INewGuidLoad* table = center ? center->GetNewGuidLoader() : nullptr;
    const sNewGuidCinfig* row = table ? table->GetNewGuidData(guideId) : nullptr;
    INewGuidPart* part = GuidePart();
    if (row && part)
        part->RecordNewGuid(row->nLevelId);
}
