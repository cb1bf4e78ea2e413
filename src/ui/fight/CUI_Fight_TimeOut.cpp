/*
 * Offers continue, restart and leave over a blurred backdrop. Continue only hides the window,
 * while the other two go through LeaveLevel, which reports the level and then switches the main
 * layout. Each show also queues a delayed advertisement on the root.
 */
#include "ui/fight/CUI_Fight_TimeOut.h"

#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

CUI_Fight_TimeOut::CUI_Fight_TimeOut() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_TimeOut::OnLoadWiget()
{
    // Kept from load because showing moves the root, and each rise has to end at the layout's own
    // place.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* go = GetNode("Bt_Continue"))
        go->SetClickCallback([this](eng::Widget*) { Hide(); });
    // Restart passes 1 on to ShowMainLayout and leaving passes 0; the level result reported is the
    // same for both.
    if (eng::Widget* restart = GetNode("Bt_Restart"))
        restart->SetClickCallback([this](eng::Widget*) { LeaveLevel("Level", 1); });
    if (eng::Widget* leave = GetNode("Bt_Exist"))
        leave->SetClickCallback(
            [this](eng::Widget*)
            {
                // Players who have paid before are told apart in the analytics.
                LeaveLevel(ScreenKit::GetProp(PROP_PAYER) < 1 ? "LevelossNoR" : "LevelossR", 0);
            });
    return true;
}

bool CUI_Fight_TimeOut::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_TimeOut::OnShowPre(void*, int)
{
    ScreenKit::PlayEffect("dialog");
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    eng::Widget* root = GetRootNode();
    ScreenKit::RiseFromBelow(root, m_home);
    // The request comes 2 seconds into the show. The lambda captures nothing and looks the service
    // up when it fires, so it does not rely on this window's members.
    if (root)
        root->RunAction(
            eng::Sequence::Create(eng::Delay::Create(2.0f), eng::Call::Create(
                                                                []
                                                                {
                                                                    if (IOssEngine* oss = ScreenKit::Oss())
                                                                        oss->PlayAd(eADType_Interstitial, 1);
                                                                })));
    return true;
}

bool CUI_Fight_TimeOut::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Fight_TimeOut::LeaveLevel(const char* category, int action)
{
    // Read and reported before the layout changes, while the level is still the running one. Point
    // 12 gives the label "level12". Without the analytics service the layout still changes.
    int point = ScreenKit::RunningWayPoint();
    if (IOssEngine* oss = ScreenKit::Oss())
    {
        oss->OssLevel(point, 2);
        oss->OssEvent(category, "LevelFail", ScreenKit::Format("level%d", point));
    }
    ScreenKit::ShowMainLayout(action);
}
