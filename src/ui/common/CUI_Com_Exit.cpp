/*
 * Runs the leave-game question as a pop-up. Loading wires the two buttons; each show centres the
 * root, picks the hint for the current fight state, puts a fresh backdrop below and starts the
 * entrance. The backdrop is held in m_pBackdrop, and showing, the end of hiding and destruction
 * all go through RemoveBackdrop.
 */
#include "ui/common/CUI_Com_Exit.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "platform/HostCalls.h"
#include "rules/CFightUnit.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

CUI_Com_Exit::CUI_Com_Exit() : CUIBase(kName, "UI_Com_Exit.json") {}

CUI_Com_Exit::~CUI_Com_Exit()
{
    RemoveBackdrop();
}

bool CUI_Com_Exit::OnLoadWiget()
{
    eng::Widget* root = GetRootNode();
    if (!root)
        return true;
    root->SetAnchorPoint({0.5f, 0.5f});
    if (eng::Widget* cancel = GetNode("Bt_Cancel"))
        cancel->SetClickCallback([this](eng::Widget*) { OnCancel(); });
    if (eng::Widget* yes = GetNode("Bt_Yes"))
        yes->SetClickCallback([this](eng::Widget*) { OnYes(); });
    return true;
}

bool CUI_Com_Exit::OnShowPre(void*, int)
{
    eng::Widget* root = GetRootNode();
    if (!root)
        return true;
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    const eng::Vec2 centre{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};
    // The root's parent is a plain node on the common layer, so its space is the screen's.
    root->SetPosition(centre);

    // The back key asks to leave the game even in a fight: say what leaving costs there, and
    // where the pause is.
    CFightUnit* fight = ScreenKit::FightUnit();
    // A fight that exists but is already over counts as not playing, so it gets the rest hint.
    const bool playing = fight && !fight->IsFightOver();
    if (auto* hint = dynamic_cast<eng::Text*>(GetNode("Lb_Hint")))
        hint->SetString(playing ? kFightHint : kRestHint);

    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect("dialog", false);

    // A show that comes before the last hide has ended still holds a backdrop; overwriting the
    // pointer would leave that one in the scene.
    RemoveBackdrop();
    m_pBackdrop = CSpriteBlur::AddBelow(root);

    // An entrance still running would go on moving the root, so it is stopped before the new start
    // position is set. A root 400 high at scale 1 starts 200 below the centre.
    root->StopAllActions();
    const float rise = root->GetContentSize().height * root->GetScaleY() * 0.5f;
    root->SetPosition(centre.x, centre.y - rise);
    root->RunAction(eng::EaseBackOut::Create(eng::MoveTo::Create(kEntranceSeconds, centre)));
    return true;
}

bool CUI_Com_Exit::OnHideEnd()
{
    RemoveBackdrop();
    return true;
}

void CUI_Com_Exit::OnCancel()
{
    Hide();
}

void CUI_Com_Exit::OnYes()
{
    Hide();
    Helper_ExitGame();
}

// Calling it again does nothing, since the member is cleared first. The local pointer keeps the
// backdrop alive until it has left its parent.
void CUI_Com_Exit::RemoveBackdrop()
{
    if (eng::Ptr<CSpriteBlur> backdrop = m_pBackdrop)
    {
        m_pBackdrop.Reset();
        backdrop->RemoveFromParent(true);
    }
}
