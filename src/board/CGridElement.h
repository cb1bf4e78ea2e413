#pragma once

#include "board/CElement.h"

#include "engine/anim/Armature.h"

// A grid cover of "GridEMgr" under a piece (1 or 3 hit points). Each piece cleared on top of
// it cuts one point (EVENT_FIGHT_ELEMENT_ELIMINATED). At 0 it announces its own elimination,
// plays its break and destroys itself when the break ends.
class CGridElement : public CElement
{
public:
    static constexpr const char* kArmatureName = "UI_xiaochu_buding";

    CGridElement();

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    int Create(int x, int y) override;
    void Release() override;
    bool OnLoadFacade() override;
    void Destroy() override;
    void ExCutHp(int damage, sElementDeadReasion* reason) override;

    eng::Armature* GetAmatureNode() const { return m_pArmature.Get(); }

protected:
    ~CGridElement() override = default;

private:
    eng::Ptr<eng::Armature> m_pArmature;
};
