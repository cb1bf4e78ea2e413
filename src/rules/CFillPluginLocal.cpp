/*
 * Fills the board with Fuben pieces and recolours pieces when no move is left. The core rules
 * change the shared fight board first and report events in m_events. The plugin then replays those
 * events on the pieces of the element manager and marks the board applied. Init and each launch
 * both fill; the end of the birth movements leads either to the end of the run or, on the first
 * board, straight to the stalemate repair.
 */
#include "rules/CFillPlugin.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CFubenElement.h"
#include "board/CGiftElement.h"
#include "config/FightData.h"
#include "core/CTyParallel.h"
#include "engine/base/Rand48.h"
#include "engine/widget/Widget.h"
#include "rules/CFightUnit.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/FillRules.h"
#include "rules/core/Reshuffle.h"

namespace
{

// Recolours a Fuben piece or a gift that still lives; bombs and other kinds keep their look.
void Recolour(CElement* e, eElementValue colour)
{
    // A cell without a piece gives null here, and a piece already in the colour is left alone, so
    // its face is not loaded again.
    if (!e || e->GetValue() == colour || e->GetHp() <= 0)
        return;
    if (e->GetClass() == eElementClass_Fuben)
    {
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            piece->ReloadFace(colour);
    }
    else if (e->GetClass() == eElementClass_Gift)
    {
        if (auto* gift = dynamic_cast<CGiftElement*>(e))
            gift->ReloadFace(colour);
    }
}

} // namespace

CFillPluginLocal::CFillPluginLocal() = default;

bool CFillPluginLocal::Init(void* data, int size)
{
    // Checked before anything is built, so a refused Init leaves the manager and the layers
    // untouched.
    if (!data || size < static_cast<int>(sizeof(sFightData)) || !GetFightUnit())
        return false;
    const sFightData& fight = *static_cast<const sFightData*>(data);
    const sCoord boardSize{fight.columns, fight.rows};
    // Cells count from 0, so this point lies one cell past the last in both directions: on a 7 by
    // 9 board the last cell is (6, 8) and the point is that of (7, 9).
    const eng::Vec2 corner = CCoordTransform::getInstance()->CoordToScreen(boardSize);
    eng::Widget* layer = MakePiecesLayer(corner.x, corner.y - 33.0f, 3);
    CElementMgr* pieces = GetFightUnit()->GetElementMgr("ElementMgr");
    pieces->Create(boardSize);
    pieces->SetLayer(layer);
    MakeShelterLayer(layer, boardSize);
    // Comes last because the births need the manager's size and load their displays into its
    // layer.
    LocalFill();
    return true;
}

void CFillPluginLocal::OnLaunch()
{
    LocalFill();
}

void CFillPluginLocal::OnLaunchEnd(bool)
{
    Stalemate();
}

void CFillPluginLocal::LocalFill()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    rules::core::sBoardState& state = rules::core::FightBoard();
    m_events.Clear();
    rules::core::LocalFill(state, eng::GlobalRandom(), m_events);
    CTyParallel* births = CTyParallel::create();
    for (const rules::core::sRulesEvent& e : m_events)
    {
        if (e.type != rules::core::eRulesEvent::Born)
            continue;
        const sCoord cell = state.Coord(e.cell);
        auto* piece = new CFubenElement();
        // The core drew the slant flag and the colour already: Create's own draw is taken back.
        const eng::Rand48 drawn = eng::GlobalRandom();
        piece->Create(cell.x, cell.y);
        eng::GlobalRandom() = drawn;
        piece->SetSlant(state.Piece(e.cell).slant != 0);
        piece->SetValue(static_cast<eElementValue>(e.value));
        // A refused piece has no owner in the manager, so it is released here and adds no birth
        // movement.
        if (!piece->InsertToMgr(pieces))
        {
            piece->Release();
            continue;
        }
        piece->LoadFacade(pieces->GetLayer());
        piece->SysFacadeCrood();
        // A birth movement that would never report its end is played without being waited for.
        births->PushBack(rules::MakeMovementAction(piece->GetAmatureNode(), "chusheng", false));
    }
    // Marked before RunAuto, which may reach the end callback before it returns; the repair there
    // works on the same board and clears the same events.
    rules::core::MarkFightBoardApplied();
    std::weak_ptr<bool> alive = AliveToken();
    rules::RunAuto(births,
                   [this, alive](void*)
                   {
                       auto flag = alive.lock();
                       if (!flag || !*flag)
                           return;
                       // The first board ends no run, but it must not start stuck either.
                       if (IsWorking())
                           LaucnEnd(true);
                       else
                           Stalemate();
                   });
}

void CFillPluginLocal::Stalemate()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    rules::core::sBoardState& state = rules::core::FightBoard();
    m_events.Clear();
    rules::core::RepairLocalStalemate(state, eng::GlobalRandom(), m_events);
    // Only the colour changes, in place: no piece moves and nothing is waited for.
    for (const rules::core::sRulesEvent& e : m_events)
        if (e.type == rules::core::eRulesEvent::Recoloured)
            Recolour(pieces->GetNode(state.Coord(e.cell)), static_cast<eElementValue>(e.value));
    rules::core::MarkFightBoardApplied();
}
