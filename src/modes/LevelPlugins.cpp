/*
 * Names the concrete plugin, condition and window classes in one place, so that callers deal only
 * with base types and plain integers. Objects made with new are handed over as raw pointers and
 * not kept here.
 */
#include "modes/LevelPlugins.h"

#include "board/CEliminateElement.h"
#include "rules/CBuffArmatureActions.h"
#include "rules/CConditionKinds.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CFillPlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "ui/fight/CUI_Fight_Head.h"
#include "ui/framework/CUIMgr.h"

namespace LevelPlugins
{

CPluginBase* MakeElimination() { return new CEliminatePlugin_Three(); }

CPluginBase* MakeFill() { return new CFillPluginDrop(); }

CPluginBase* MakeInput() { return new CInputPlugin_Swap(); }

CFightCondition* MakeCondition(int type)
{
    switch (type)
    {
    case 1:
        return new CCondition_Eliminate();
    case 2:
        return new CCondition_Gride();
    default:
        return nullptr;
    }
}

CTyAction* MakeRewardPieceAction(CElement* piece)
{
    // A null piece or one of another class fails the cast and yields a null action, which the
    // caller must expect.
    auto* eliminate = dynamic_cast<CEliminateElement*>(piece);
    return eliminate ? CArmatureActionAndBuff::create(eliminate, "dianji") : nullptr;
}

void HeadPlayAction(int action)
{
    // If the window is absent or of another class, the request is dropped.
    if (auto* head = dynamic_cast<CUI_Fight_Head*>(CUIMgr::getInstance()->GetWnd("UI_Fight_Head")))
        head->PlayAction(static_cast<eLevelAction>(action));
}

} // namespace LevelPlugins
