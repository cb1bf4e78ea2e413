#pragma once

#include "board/IBuffFactory.h"

// The board makes, hits and frees buffs through this factory. Install it before pieces take
// buffs (the fight unit does at Create; tests of buffs call it too). Idempotent.
void InstallBuffFactory();

// The factory of the buff classes of the rules.
class CBuffFactory : public IBuffFactory
{
public:
    CBuff* CreateBuff(int type, CElement* piece, int source) override;
    void ActiveBuff(CBuff* buff) override;
    void ReleaseBuff(CBuff* buff) override;
    void CutBuffHp(CBuff* buff, int damage, sElementDeadReasion* reason) override;
};
