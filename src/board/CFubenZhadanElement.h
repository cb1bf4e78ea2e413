#pragma once

#include "board/CEliminateElement.h"

// The bomb of a Fuben stage (value 0, class 6, 1 hit point): when its hit points reach 0 it
// hits every element of the 3 x 3 block around it with the same damage and reason.
class CFubenZhadanElement : public CEliminateElement
{
public:
    static constexpr const char* kExplosionArmature = "TeXiao_dianji_zhadanbaozha";

    CFubenZhadanElement();

    void Release() override;
    bool OnLoadFacade() override;
    void ExCutHp(int damage, sElementDeadReasion* reason) override;
    // The sound and the blast of a bomb going off on that cell.
    static void PlayBlast(sCoord centre);

protected:
    ~CFubenZhadanElement() override = default;

private:
    void Explode(int damage, sElementDeadReasion* reason);
};
