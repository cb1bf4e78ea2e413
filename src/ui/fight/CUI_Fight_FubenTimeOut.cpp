/*
 * Holds two small windows of a Fuben stage, the pause and the fail window, which share no state.
 * The pause window tells the rest of the fight about itself through EVENT_FIGHT_PAUSE: 1 when it
 * is shown, 0 when the player continues, which restarts the HUD's clock. Leaving sends no resume
 * event; it empties the stage's container and returns to the main layout. The fail window only
 * shows its mascot and music and leads back to the same layout.
 */
#include "ui/fight/CUI_Fight_FubenTimeOut.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/anim/Armature.h"
#include "engine/widget/Widget.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

namespace
{

// Sends 1 for paused and 0 for resumed. The payload points at this function's own parameter, so a
// receiver has to copy it during the call, as the HUD does.
void FirePause(int flag)
{
    IClientGlobal* client = GetClientGlobal();
    if (IEventEngine* events = client ? client->GetEventEngine() : nullptr)
        events->FireExecute(EVENT_FIGHT_PAUSE, EVENT_SRC_FIGHT, 0, reinterpret_cast<char*>(&flag),
                            static_cast<int>(sizeof flag));
}

} // namespace

CUI_Fight_FubenTimeOut::CUI_Fight_FubenTimeOut() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_FubenTimeOut::OnLoadWiget()
{
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* go = GetNode("Bt_Continue"))
        go->SetClickCallback(
            [this](eng::Widget*)
            {
                // The window is hidden before the fight is told to go on, so the clock does not
                // start while the pause is still up.
                Hide();
                FirePause(0);
            });
    if (eng::Widget* leave = GetNode("Bt_Exist"))
        leave->SetClickCallback(
            [](eng::Widget*)
            {
                // The result window pays out whatever this container holds, so a stage that is
                // given up must leave it empty.
                if (IContainer* gifts = ScreenKit::Container(CONTAINER_FUBEN_GIFTS))
                    gifts->RemoveAllGoods();
                ScreenKit::ShowMainLayout(0);
            });
    return true;
}

bool CUI_Fight_FubenTimeOut::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_FubenTimeOut::OnShowPre(void*, int)
{
    // Sent on every show, whichever way the window was opened, so listeners do not depend on the
    // HUD's button.
    FirePause(1);
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

bool CUI_Fight_FubenTimeOut::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

CUI_Fight_FubenFail::CUI_Fight_FubenFail() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_FubenFail::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    return true;
}

bool CUI_Fight_FubenFail::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_FubenFail::OnShowPre(void*, int)
{
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    eng::Widget* panel = GetNode("Panel_Xiaowanzi");
    // The mascot stays in the panel when the window hides. Looking it up by name keeps a second
    // show from putting another one on top.
    if (panel && panel->GetChildByName("xiaowanzi_stand") == nullptr)
    {
        const eng::Size size = panel->GetContentSize();
        if (eng::Ptr<eng::Armature> mascot =
                ScreenKit::AddArmature(panel, "xiaowanzi_stand", {size.width / 2, size.height / 2}, 254))
        {
            // This is the name the check above searches for; the two must stay the same.
            mascot->SetName("xiaowanzi_stand");
            mascot->SetScale(0.7f);
            mascot->Play("fail", eng::LoopMode::Forced);
        }
    }
    ScreenKit::PlayMusicOnce("FightFail");
    return true;
}

bool CUI_Fight_FubenFail::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}
