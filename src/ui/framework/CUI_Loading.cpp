/*
 * Lets layouts drive the loading window through static calls that find it by name, so they hold no
 * pointer to it. Its show hooks pick a tip and start the spinner, and its hide hook stops the
 * spinner.
 */
#include "ui/framework/CUI_Loading.h"

#include "config/CGameDataCenter.h"
#include "config/ILoadingTipsLoader.h"
#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/framework/CUIMgr.h"

namespace
{

CUI_Loading* FindLoading()
{
    // Gives null both when nothing is registered under the name and when the window is of another
    // class.
    return dynamic_cast<CUI_Loading*>(CUIMgr::getInstance()->GetWnd(CUI_Loading::kName));
}

std::string RandomTip()
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* data = client ? client->GetGameDataCenter() : nullptr;
    ILoadingTipsLoader* tips = data ? data->GetLoadingTipsLoader() : nullptr;
    // If any link of the chain is missing the tip is empty, and the label shows the prefix alone.
    return tips ? tips->GetRandomTips() : std::string();
}

constexpr int kSpinTag = 0x5101;

} // namespace

CUI_Loading::CUI_Loading() : CUIBase(kName, "UI_Loading.json") {}

void CUI_Loading::SetPercent(float percent)
{
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("Pb_Loading")))
        bar->SetPercent(percent);
}

float CUI_Loading::GetPercent()
{
    auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("Pb_Loading"));
    return bar ? bar->GetPercent() : -1.0f;
}

void CUI_Loading::ShowAtStart()
{
    if (CUI_Loading* loading = FindLoading())
    {
        // The bar is reset before showing, so the 100 left by HideAtEnd does not appear first.
        loading->SetPercent(0);
        loading->Show(nullptr, 0);
    }
}

void CUI_Loading::ShowProgress(int done, int total)
{
    // 3 of 12 steps give 25 percent; a total of 0 counts as finished and avoids dividing by zero.
    if (CUI_Loading* loading = FindLoading())
        loading->SetPercent(total > 0 ? static_cast<float>(done) * 100.0f / static_cast<float>(total)
                                      : 100.0f);
}

void CUI_Loading::HideAtEnd()
{
    if (CUI_Loading* loading = FindLoading())
    {
        loading->Hide();
        loading->SetPercent(100);
    }
}

bool CUI_Loading::OnShowPre(void*, int)
{
    if (auto* tips = dynamic_cast<eng::Text*>(GetNode("Lb_Tips")))
        tips->SetString(std::string(kTipsPrefix) + RandomTip());
    return true;
}

bool CUI_Loading::OnShowEnd(void*, int)
{
    if (eng::Widget* spinner = GetNode("Img_Loading"))
    {
        // Removing the earlier spin by its tag keeps two from running together and leaves the
        // widget's other actions alone.
        spinner->StopActionByTag(kSpinTag);
        eng::Ptr<eng::Action> spin = eng::RepeatForever::Create(eng::RotateBy::Create(1.0f, 360.0f));
        spin->SetTag(kSpinTag);
        spinner->RunAction(spin);
    }
    return true;
}

bool CUI_Loading::OnHideEnd()
{
    if (eng::Widget* spinner = GetNode("Img_Loading"))
        spinner->StopActionByTag(kSpinTag);
    return true;
}
