#pragma once

#include "board/ElementTypes.h"

class CBuff;
class CElement;

// The buff kinds are part of the match rules; elements make, hit and free their buffs through
// the factory the rules install. Without a factory AddBuff adds nothing.
class IBuffFactory
{
public:
    // A new buff of that kind, already given its piece and source (the buff's own Create), or
    // null when the kind has no class.
    virtual CBuff* CreateBuff(int type, CElement* piece, int source) = 0;
    // Shows the buff's art and does what a new buff of its kind does.
    virtual void ActiveBuff(CBuff* buff) = 0;
    // Closes and deletes the buff.
    virtual void ReleaseBuff(CBuff* buff) = 0;
    // A hit on a cover (ice, lock frame); it may remove the buff from its piece.
    virtual void CutBuffHp(CBuff* buff, int damage, sElementDeadReasion* reason) = 0;

protected:
    virtual ~IBuffFactory() = default;
};

// Not owned; the installer clears it (null) before the factory goes.
void SetBuffFactory(IBuffFactory* factory);
IBuffFactory* GetBuffFactory();
