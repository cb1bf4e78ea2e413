#pragma once

#include "engine/anim/Armature.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <set>

class CSpriteBlur;

// The result of a Fuben stage ("UI_Fight_FubenEnd"): the collected gifts move from the stage's
// container into the bag and are revealed from the opening chest.
class CUI_Fight_FubenEnd : public CUIBase
{
public:
    static constexpr const char* kName = "UI_Fight_FubenEnd";

    CUI_Fight_FubenEnd();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    const std::set<int>& GetPaid() const { return m_goods; }

protected:
    ~CUI_Fight_FubenEnd() override = default;

private:
    void Reveal(eng::Node* panel);

    std::set<int> m_goods; // goods ids being paid
    eng::Ptr<eng::Armature> m_pChest;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};
