/*
 * Copies the board held by the element managers into the flat state the rules decide on, and keeps
 * one such copy for the running fight. CaptureBoard walks the area and merges what the managers
 * hold at the same coordinates into one cell and one piece. FightBoard hands out the kept copy
 * while the board revision recorded with it still stands, and takes a new one otherwise. Once a
 * plugin has carried its changes over to the managers, MarkFightBoardApplied records the new
 * revision, so the copy is kept instead of taken again.
 */
#include "rules/core/BoardCapture.h"

#include "board/BoardRevision.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CFubenElement.h"
#include "board/CMapElement.h"
#include "board/CPathCulElement.h"
#include "board/CTransferGate.h"
#include "rules/CBuffKinds.h"
#include "rules/core/Elimination.h"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace rules::core
{

namespace
{

CElementMgrRef g_pieces("ElementMgr");
CElementMgrRef g_background("BGEMgr");
CElementMgrRef g_covers("GridEMgr");
CElementMgrRef g_paths("PathMgr");
CElementMgrRef g_gates("TransferMgr");

// Rounds instead of truncating: a direction of -0.9999 becomes -1, where a plain cast would give 0
// and lose the direction.
int8_t Unit(float v)
{
    return static_cast<int8_t>(std::lround(v));
}

void CapturePiece(CElement* e, sStatePiece& piece)
{
    // Reset first, so a null element leaves id 0, which is how the state marks a cell without a
    // piece.
    piece = sStatePiece();
    if (!e)
        return;
    piece.id = e->GetID();
    piece.value = static_cast<uint8_t>(e->GetValue());
    piece.cls = static_cast<uint8_t>(e->GetClass());
    piece.hp = static_cast<int8_t>(e->GetHp());
    piece.movable = e->ElementIsMove() ? 1 : 0;
    piece.slant = e->GetSlant() ? 1 : 0;
    piece.changed = e->IsChange() ? 1 : 0;
    piece.reason = e->GetDeadReasion();
    // Saves a piece without buffs the eleven lookups below.
    if (e->HasAnyBuff())
    {
        // Kind k lands in bit k - 1 of both masks: a used buff of kind 3 sets the value 4 in
        // specials and in spent.
        for (int kind = 1; kind <= 7; ++kind)
            if (CBuff* special = e->GetBuff(kind))
            {
                piece.SetSpecial(kind);
                piece.SetSpent(kind, special->IsUsed());
            }
        // The lowest ice kind found wins, and its layers are read from that same buff. The
        // unchecked cast relies on each kind in this range being a CBuff_BingDong.
        for (int kind = eElementBuffType_BingDong; kind <= eElementBuffType_DaBingDong; ++kind)
            if (auto* ice = static_cast<CBuff_BingDong*>(e->GetBuff(kind)); ice && piece.iceKind == 0)
            {
                piece.iceKind = static_cast<uint8_t>(kind);
                piece.ice = static_cast<uint8_t>(ice->GetLayers());
            }
        piece.lock = e->GetBuff(eElementBuffType_SuoKuang) ? 1 : 0;
    }
    // A Fuben piece gets no effect value here and keeps the default of 1; an element of neither
    // type keeps operation 0 as well.
    if (e->GetClass() == eElementClass_Fuben)
    {
        if (auto* fuben = dynamic_cast<CFubenElement*>(e))
            piece.operation = fuben->IsOperation() ? 1 : 0;
    }
    else if (auto* eliminate = dynamic_cast<CEliminateElement*>(e))
    {
        piece.operation = eliminate->IsOperation() ? 1 : 0;
        piece.effectCount = static_cast<int16_t>(eliminate->GetEffectValue());
    }
}

} // namespace

sBoardManagers sBoardManagers::Registered()
{
    sBoardManagers m;
    m.pieces = g_pieces.Find();
    m.background = g_background.Find();
    m.covers = g_covers.Find();
    m.paths = g_paths.Find();
    m.gates = g_gates.Find();
    return m;
}

bool CaptureBoard(const sBoardManagers& managers, sBoardState& state)
{
    state = sBoardState();
    if (!managers.pieces)
        return false;
    const sCoord area = managers.pieces->GetArea();
    state.width = area.x;
    state.height = area.y;
    // Refused before anything is indexed: the arrays hold 81 cells, so a side of 0 or of more than
    // 9 ends here.
    if (!state.Fits())
    {
        state = sBoardState();
        return false;
    }
    state.lastId = managers.pieces->LastID();
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            // Column by column, as the state is laid out: with height 9, cell (2, 3) has index 21.
            const int index = state.Index(x, y);
            sStateCell& cell = state.Cell(index);
            // A cell without its path cell takes no part in a fill, as one without background.
            CPathCulElement* path = managers.paths ? CPathCulElement::Of(managers.paths->GetNode(x, y)) : nullptr;
            CElement* ground = managers.background ? managers.background->GetNode(x, y) : nullptr;
            auto* map = dynamic_cast<CMapElement*>(ground);
            // A null manager drops its condition, so with neither paths nor background the whole
            // area exists. A background node that is not a CMapElement counts as no ground.
            cell.exists = (!managers.paths || path) && (!managers.background || map) ? 1 : 0;
            if (map)
            {
                cell.birthPoint = map->isBronPoint() ? 1 : 0;
                cell.balloonExit = map->isBolloonReach() ? 1 : 0;
                cell.bonus = map->isAddEeffect() ? 1 : 0;
                if (auto* coloured = dynamic_cast<CColorMapElement*>(map))
                {
                    cell.camp = static_cast<int8_t>(coloured->GetCamp());
                    cell.paintable = 1;
                }
            }
            // Without a path node the cell keeps the default direction (0, -1), straight down.
            if (path)
            {
                cell.dirX = Unit(path->GetDir().x);
                cell.dirY = Unit(path->GetDir().y);
            }
            if (managers.gates)
                if (auto* gate = dynamic_cast<CTransferGate*>(managers.gates->GetNode(x, y)))
                {
                    cell.gate = 1;
                    const sCoord to = gate->GetTransferCoord();
                    // When the other end is off the board or has no path cell, gateTo stays
                    // kNoCell though the gate flag is set, so gateTo has to be checked before it
                    // is used as an index.
                    if (state.Inside(to) && (!managers.paths || CPathCulElement::Of(managers.paths->GetNode(to))))
                        cell.gateTo = static_cast<int16_t>(state.Index(to));
                    cell.gateDirX = Unit(gate->GetDir().x);
                    cell.gateDirY = Unit(gate->GetDir().y);
                }
            if (managers.covers)
                if (CElement* cover = managers.covers->GetNode(x, y))
                    cell.cover = static_cast<int8_t>(cover->GetHp());
            CapturePiece(managers.pieces->GetNode(x, y), state.Piece(index));
        }
    return true;
}

} // namespace rules::core

namespace rules::core
{

namespace
{

// A field added to sStatePiece has to be added here too, or SameBoard and the debug check in
// FightBoard will miss differences in it. The same goes for SameCell and sStateCell.
bool SamePiece(const sStatePiece& a, const sStatePiece& b)
{
    return a.id == b.id && a.value == b.value && a.cls == b.cls && a.specials == b.specials && a.ice == b.ice &&
           a.iceKind == b.iceKind && a.lock == b.lock && a.hp == b.hp && a.movable == b.movable &&
           a.slant == b.slant && a.operation == b.operation && a.changed == b.changed && a.spent == b.spent &&
           a.effectCount == b.effectCount && a.reason.kind == b.reason.kind && a.reason.param == b.reason.param &&
           a.reason.pointX == b.reason.pointX && a.reason.pointY == b.reason.pointY;
}

bool SameCell(const sStateCell& a, const sStateCell& b)
{
    return a.exists == b.exists && a.birthPoint == b.birthPoint && a.balloonExit == b.balloonExit &&
           a.bonus == b.bonus && a.cover == b.cover && a.camp == b.camp && a.paintable == b.paintable && a.dirX == b.dirX && a.dirY == b.dirY &&
           a.gate == b.gate && a.gateDirX == b.gateDirX && a.gateDirY == b.gateDirY && a.gateTo == b.gateTo;
}

// FightBoard returns this by reference, so what a caller changes in it is seen by the next caller.
sBoardState g_fightBoard;
bool g_fightBoardKnown = false;   // g_fightBoard stood for the managers at g_fightBoardRevision
bool g_fightBoardApplied = false; // and was last made by the core, not taken
std::uint64_t g_fightBoardRevision = 0;
std::uint64_t g_fightBoardResets = 0; // the effect counts' resets it has followed
std::uint64_t g_fightBoardTakes = 0;

} // namespace

bool SameBoard(const sBoardState& a, const sBoardState& b)
{
    if (a.width != b.width || a.height != b.height || a.lastId != b.lastId)
        return false;
    // A size that does not fit compares no cells, which keeps the index inside the arrays; two
    // empty states with the same last id are equal.
    const int cells = a.Fits() ? a.width * a.height : 0;
    for (int i = 0; i < cells; ++i)
        if (!SameCell(a.Cell(i), b.Cell(i)) || !SamePiece(a.Piece(i), b.Piece(i)))
            return false;
    return true;
}

sBoardState& FightBoard()
{
    if (!g_fightBoardKnown || g_fightBoardRevision != board::Revision())
    {
        // A failed take leaves the empty state, with width 0, and that is kept like any other
        // until the revision moves.
        CaptureBoard(sBoardManagers::Registered(), g_fightBoard);
        ++g_fightBoardTakes;
        g_fightBoardKnown = true;
        g_fightBoardApplied = false;
        g_fightBoardRevision = board::Revision();
        // A fresh take already shows the managers' present effect counts, so the resets made so
        // far are marked as followed.
        g_fightBoardResets = board::EffectResets();
        return g_fightBoard;
    }
    // Reached only while the revision still stands. Resets have a counter of their own, so
    // following them costs a pass over the copy and not a new take.
    if (g_fightBoardResets != board::EffectResets())
    {
        // A move's end set counts back and changed nothing else.
        ResetEffectCounts(g_fightBoard);
        g_fightBoardResets = board::EffectResets();
    }
#ifndef NDEBUG
    // Compares a taken copy with a fresh capture, at the cost of one capture per call in debug
    // builds. A copy marked as applied is not compared. The capture goes to a local state and does
    // not count in FightBoardTakes.
    if (!g_fightBoardApplied)
    {
        sBoardState fresh;
        CaptureBoard(sBoardManagers::Registered(), fresh);
        assert(SameBoard(fresh, g_fightBoard) &&
               "FightBoard: the managers changed without board::NoteChange(); call it in the setter that changed them");
    }
#endif
    return g_fightBoard;
}

// Call it after the last change to the managers, since whatever they changed before this point is
// assumed to be in the copy already. If the copy was taken at revision 40 and applying the events
// raised it to 52, this stores 52 and the next FightBoard returns the copy; without the call, 40
// against 52 would force a new take. Effect resets counted up to now are likewise not replayed on
// the copy.
void MarkFightBoardApplied()
{
    g_fightBoardKnown = true;
    g_fightBoardApplied = true;
    g_fightBoardRevision = board::Revision();
    g_fightBoardResets = board::EffectResets();
}

std::uint64_t FightBoardTakes()
{
    return g_fightBoardTakes;
}

} // namespace rules::core
