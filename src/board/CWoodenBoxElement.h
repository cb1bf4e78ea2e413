#pragma once

#include "board/CEliminateElement.h"

// The wooden box (value 8): never moves, matches or takes buffs. Pieces cleared orthogonally
// next to it cut a hit point each (EVENT_FIGHT_ELEMENT_ELIMINATED); every hit with a reason
// fires EVENT_FIGHT_HP_CUT.
class CWoodenBoxElement : public CEliminateElement
{
public:
    CWoodenBoxElement();

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    int Create(int x, int y) override;
    void Release() override;
    bool compare(CElement* other) override;
    // Leaves without EVENT_FIGHT_ELEMENT_DIED.
    void Destroy() override;
    // Hit points go down, not below 0; with a reason the hit is announced and shown.
    void ExCutHp(int damage, sElementDeadReasion* reason) override;
    // Also shows the damage ("nomal%d").
    void SetHp(int hp) override;
    CBuff* AddBuff(int type, int source) override;

protected:
    ~CWoodenBoxElement() override = default;
};
