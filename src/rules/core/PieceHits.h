#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

// One hit on a piece as its element takes it, shared by every rule that hits pieces (matches,
// specials, combinations, tools). Each changes the piece and fills the event that says so; the
// caller sets the event's cell and adds it.
namespace rules::core
{

// A cover gone: the piece moves again unless another pinning buff holds it.
inline void LetMoveUnlessPinned(sStatePiece& p)
{
    if (p.iceKind == 0 && p.lock == 0 && !p.HasSpecial(eElementBuffType_SanZongSanLie))
        p.movable = 1;
}

// One layer of the piece's ice breaks.
inline void TakeIceHit(sStatePiece& p, const sElementDeadReasion& reason, sRulesEvent& out)
{
    const int left = p.ice - 1;
    out = sRulesEvent();
    out.type = eRulesEvent::IceHit;
    out.value = static_cast<int16_t>(left);
    out.kind = p.iceKind;
    out.id = p.id;
    out.reason = reason;
    if (left > 0)
    {
        p.ice = static_cast<uint8_t>(left);
        return;
    }
    p.ice = 0;
    p.iceKind = 0;
    LetMoveUnlessPinned(p);
}

// Ice, then a lock, takes the hit instead of the piece; a balloon ignores it (false: nothing
// happened); a box and any other piece lose a hit point. A Fuben piece is a plain element.
inline bool TakeHit(sStatePiece& p, const sElementDeadReasion& reason, sRulesEvent& out)
{
    const bool eliminateKind = p.cls != eElementClass_Fuben;
    const bool box = p.value == eElementValue_WoodenBox && p.cls == eElementClass_Eliminate;
    if (eliminateKind && !box)
    {
        if (p.value == eElementValue_Balloon)
            return false;
        if (p.iceKind != 0)
        {
            TakeIceHit(p, reason, out);
            return true;
        }
        if (p.lock != 0)
        {
            p.lock = 0;
            out = sRulesEvent();
            out.type = eRulesEvent::LockOpened;
            out.kind = eElementBuffType_SuoKuang;
            out.id = p.id;
            out.reason = reason;
            LetMoveUnlessPinned(p);
            return true;
        }
    }
    p.changed = 1;
    p.hp = static_cast<int8_t>(p.hp > 1 ? p.hp - 1 : 0);
    p.reason = reason;
    out = sRulesEvent();
    out.type = eRulesEvent::Hit;
    out.value = p.hp;
    out.kind = p.value;
    out.id = p.id;
    out.reason = reason;
    return true;
}

} // namespace rules::core
