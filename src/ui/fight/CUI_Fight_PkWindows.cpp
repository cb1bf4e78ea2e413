/*
 * Drives the windows around a PK battle: its opening, its pause and its two results. The opening
 * chains two animations by their end callbacks, then hides, refreshes the head display and, once
 * hidden, calls the function it was shown with. The pop-ups share one frame: showing turns on the
 * parent layer and attaches a backdrop, and the end of hiding takes both away. The result windows
 * do their work in OnShowPre, where the win also pays the reward. Armatures are kept in members
 * and removed before they are replaced or the widgets are freed.
 */
#include "ui/fight/CUI_Fight_PkWindows.h"

#include "config/IGoodDataLoader.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/action/LookActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "platform/IOssEngine.h"
#include "player/IPackPart.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/CUI_Fight_PkHead.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/WindowCallback.h"
#include "ui/main/PkStakes.h"

namespace
{
constexpr int kArmatureZ = 254;
constexpr int kReadyGoZ = 100;

eng::Vec2 Centre(eng::Node* node)
{
    const eng::Size size = node ? node->GetContentSize() : eng::Size{};
    return {size.width * 0.5f, size.height * 0.5f};
}

// The origin is added because the visible area need not begin at (0, 0): an origin of (0, 60) and
// a size of 960 by 520 give (480, 320).
eng::Vec2 VisibleCentre()
{
    const eng::Size size = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f};
}
} // namespace

// ---- start target

CUI_Fight_PkStartTarget::CUI_Fight_PkStartTarget() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_PkStartTarget::OnFreeWiget()
{
    // The callable starts the unit's play: it must not outlive the battle's widgets.
    m_callback = nullptr;
    RemoveArmatures();
    return true;
}

bool CUI_Fight_PkStartTarget::OnShowPre(void* args, int length)
{
    // Only stored here; it is called from OnHideEnd, after both animations have played.
    m_callback = sWndCallback::From(args, length);
    // Showing the window again before its animations have ended must not leave the old ones on the
    // stage.
    RemoveArmatures();
    eng::Widget* stage = GetNode("Panel_Donghua");
    m_pTarget = ScreenKit::AddArmature(stage, "youxi_guankamubiao", Centre(stage), 0);
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayMusic("pkmusic", true);
    if (eng::Widget* desc = GetNode("Panel_Desc"))
    {
        // The ribbon and texts of the card fade with it, so none stays over the board.
        ScreenKit::CascadeOpacity(desc);
        // The card starts transparent and waits for the animation's "show" event to fade it in.
        desc->SetOpacity(0);
    }
    // Installed before the movement starts, so an event on its first frames is not missed.
    if (m_pTarget)
        m_pTarget->SetFrameEventCallback([this](eng::Armature*, const std::string& event)
                                         { OnFrameEvent(event); });
    ScreenKit::PlayThen(m_pTarget.Get(), "play", [this] { OnTargetEnd(); });
    return true;
}

void CUI_Fight_PkStartTarget::OnFrameEvent(const std::string& event)
{
    eng::Widget* desc = GetNode("Panel_Desc");
    if (event == "show")
    {
        if (desc)
            desc->RunAction(eng::FadeIn::Create(0.3f));
    }
    else if (event == "hide")
    {
        ScreenKit::PlayEffect("Clouddisappear");
        if (desc)
            desc->RunAction(eng::FadeOut::Create(0.3f));
    }
}

void CUI_Fight_PkStartTarget::OnTargetEnd()
{
    // This runs at the end of the target's own movement. The local pointer keeps the armature
    // alive while the member is emptied and the node detached.
    if (eng::Ptr<eng::Armature> target = m_pTarget)
    {
        m_pTarget.Reset();
        target->RemoveFromParent(true);
    }
    eng::Widget* root = GetRootNode();
    const float half = eng::Director::Get().GetWinSize().width * 0.5f;
    // Placed at the middle of the bottom edge, half the window width across and at height 0, on a
    // layer above the stage.
    m_pReadyGo = ScreenKit::AddArmature(root, "tutu_half", {half, 0}, kReadyGoZ);
    ScreenKit::PlayEffect("Readygo");
    ScreenKit::PlayThen(m_pReadyGo.Get(), "readygo", [this] { OnReadyGoEnd(); });
}

void CUI_Fight_PkStartTarget::OnReadyGoEnd()
{
    RemoveArmatures();
    Hide();
    // The head display may not exist, and then this step is skipped. Otherwise its numbers and
    // markers are brought up to date before the first turn banner crosses.
    if (auto* head = dynamic_cast<CUI_Fight_PkHead*>(CUIMgr::getInstance()->GetWnd(CUI_Fight_PkHead::kName)))
    {
        head->UpdataUI();
        head->UpdataTips();
    }
}

bool CUI_Fight_PkStartTarget::OnHideEnd()
{
    // Swapped out before the call, so a second end of hiding finds nothing to run. It also keeps
    // the callable alive if the call itself shows or frees this window.
    std::function<void(int)> callback;
    callback.swap(m_callback);
    if (callback)
        callback(0);
    return true;
}

void CUI_Fight_PkStartTarget::RemoveArmatures()
{
    // Called from several stages of the opening, so either member may be empty. Each is cleared
    // before its node is detached.
    for (eng::Ptr<eng::Armature>* armature : {&m_pTarget, &m_pReadyGo})
        if (eng::Ptr<eng::Armature> node = *armature)
        {
            armature->Reset();
            node->RemoveFromParent(true);
        }
}

// ---- pop-ups

bool CUI_Fight_PkPopup::OnFreeWiget()
{
    // Covers a window that is freed without having been hidden; after a normal hide, OnHideEnd has
    // already done this.
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_PkPopup::OnHideEnd()
{
    // The counterpart of MaskOn. The layer is the parent of the pop-ups, so leaving it visible
    // would keep the board masked after the window has gone.
    if (m_pFather)
        m_pFather->SetVisible(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

// Each pop-up calls this first in its display work, since a child cannot be seen while its parent
// is hidden.
void CUI_Fight_PkPopup::MaskOn()
{
    if (m_pFather)
        m_pFather->SetVisible(true);
}

// Takes the member by reference so that the caller's pointer ends up empty; an empty one is
// accepted and left alone.
void CUI_Fight_PkPopup::RemoveArmature(eng::Ptr<eng::Armature>& armature)
{
    if (eng::Ptr<eng::Armature> node = armature)
    {
        armature.Reset();
        node->RemoveFromParent(true);
    }
}

// ---- pause

CUI_Fight_PkTimeOut::CUI_Fight_PkTimeOut() : CUI_Fight_PkPopup(kName, std::string(kName) + ".json") {}

bool CUI_Fight_PkTimeOut::OnLoadWiget()
{
    // With the anchor in the middle, setting the position to the screen's centre centres the whole
    // window and not its corner.
    if (eng::Widget* root = GetRootNode())
        root->SetAnchorPoint({0.5f, 0.5f});
    // Continuing only hides the window, whereas the other two buttons leave the battle through the
    // main layout.
    if (eng::Widget* go = GetNode("Bt_Continue"))
        go->SetClickCallback([this](eng::Widget*) { Hide(); });
    if (eng::Widget* restart = GetNode("Bt_Restart"))
        restart->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(3); });
    if (eng::Widget* leave = GetNode("Bt_Exist"))
        leave->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    return true;
}

bool CUI_Fight_PkTimeOut::OnShowPre(void*, int)
{
    eng::Widget* root = GetRootNode();
    // Positions are relative to the parent, so the visible centre is converted into its space.
    // Without a parent the point is used as it is.
    m_home =
        root && root->GetParent() ? root->GetParent()->ConvertToNodeSpace(VisibleCentre()) : VisibleCentre();
    if (root)
        root->SetPosition(m_home);
    MaskOn();
    ScreenKit::PlayEffect("dialog");
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    // Comes last, with the root already placed and the mask and backdrop up, and is given the same
    // resting point.
    PkStakes::SlideIn(root, m_home);
    return true;
}

// ---- win

CUI_Fight_PkWin::CUI_Fight_PkWin() : CUI_Fight_PkPopup(kName, std::string(kName) + ".json") {}

bool CUI_Fight_PkWin::OnLoadWiget()
{
    eng::Widget* root = GetRootNode();
    // The row laid out in the window becomes the list's template. The pointer holds it while it is
    // taken out of the window, where it would otherwise show as a stray row.
    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
        if (eng::Ptr<eng::Widget> model = GetNode("Panel_Item"))
        {
            list->SetItemModel(model.Get());
            model->RemoveFromParent(true);
        }
    // Added once at load and kept until the widgets are freed, unlike the mascot and the title,
    // which are made anew for each show.
    m_pCloud = ScreenKit::AddArmature(root, "sence_yun", Centre(root), 0);
    if (m_pCloud)
        m_pCloud->Play("play");
    if (eng::Widget* again = GetNode("Bt_Repeat"))
        again->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(3); });
    if (eng::Widget* back = GetNode("Bt_BackMain"))
        back->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    return true;
}

bool CUI_Fight_PkWin::OnFreeWiget()
{
    for (eng::Ptr<eng::Armature>* armature : {&m_pCloud, &m_pMascot, &m_pTitle})
        RemoveArmature(*armature);
    // The base removes the backdrop, so this override has to call it after dropping its own
    // armatures.
    return CUI_Fight_PkPopup::OnFreeWiget();
}

// Showing the window is what pays: each call adds the reward and counts one more win, so it must
// be shown once for each won battle.
bool CUI_Fight_PkWin::OnShowPre(void*, int)
{
    MaskOn();
    const int stake = ScreenKit::GetProp(PROP_PK_STAKE);
    // The stake's entry supplies the currency, the win counter and the event label, so all three
    // belong to the same stake as the reward.
    const PkStakes::sStake& s = PkStakes::Stake(stake);
    const int reward = PkStakes::Reward(stake);
    // Without a bag, or with a reward of 0 or less, no goods are added, yet the win below is still
    // counted.
    if (IContainer* bag = ScreenKit::Container(CONTAINER_BAG); bag && reward > 0)
        bag->AddGoods(s.currency, reward);
    if (ISL_Player* player = ScreenKit::Player())
        player->AddNumProp(s.wonProp, 1, true);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent(PkStakes::PayerCategory(), s.label, "Win");

    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
    {
        list->RemoveAllItems();
        if (eng::Widget* item = list->PushBackDefaultItem())
        {
            const sGoodData* goods = ScreenKit::GoodData(s.currency);
            // If the goods are unknown the icon keeps the template's picture. The amount is set
            // either way, so a reward of 50 reads "+50".
            if (auto* icon = dynamic_cast<eng::ImageView*>(ScreenKit::Find(item, "Img_Icon")); icon && goods)
                icon->LoadTexture(goods->icon);
            PkStakes::SetText(ScreenKit::Find(item, "BMF_Num"), ScreenKit::Format("+%d", reward));
        }
    }
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    // Removed first so that a second show does not lay new figures over the old ones.
    RemoveArmature(m_pMascot);
    RemoveArmature(m_pTitle);
    eng::Widget* pocket = GetNode("Panel_XiaoWanzi");
    // Stands on the bottom edge of its panel, so a width of 300 gives (150, 0). The title below is
    // centred both ways instead.
    m_pMascot = ScreenKit::AddArmature(pocket, "tutu_half",
                                       {pocket ? pocket->GetContentSize().width * 0.5f : 0, 0}, kArmatureZ);
    if (m_pMascot)
        m_pMascot->Play("win2");
    eng::Widget* title = GetNode("Panel_Tital");
    m_pTitle = ScreenKit::AddArmature(title, "PK_tiaozhanchenggong", Centre(title), kArmatureZ);
    ScreenKit::PlayMusicOnce("FightWin");
    if (m_pTitle)
        m_pTitle->Play("play");
    return true;
}

// ---- loss

CUI_Fight_PkLoss::CUI_Fight_PkLoss() : CUI_Fight_PkPopup(kName, std::string(kName) + ".json") {}

bool CUI_Fight_PkLoss::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    if (eng::Widget* again = GetNode("Bt_Repeat"))
        again->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(3); });
    return true;
}

bool CUI_Fight_PkLoss::OnFreeWiget()
{
    RemoveArmature(m_pMascot);
    return CUI_Fight_PkPopup::OnFreeWiget();
}

bool CUI_Fight_PkLoss::OnShowPre(void*, int)
{
    MaskOn();
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    // The previous show's mascot goes before a new one takes over the member, or it would stay on
    // the panel with nothing to remove it.
    RemoveArmature(m_pMascot);
    eng::Widget* pocket = GetNode("Panel_Xiaowanzi");
    m_pMascot = ScreenKit::AddArmature(pocket, "xiaowanzi_stand", Centre(pocket), kArmatureZ);
    if (m_pMascot)
    {
        m_pMascot->SetScale(0.7f);
        m_pMascot->Play("fail");
    }
    // The final tally, so a loss says by how much.
    ISL_Player* player = ScreenKit::Player();
    // Joins two halves into one sentence: scores of 12 and 20 say that you hold 12 cells and the
    // opponent holds 20. Without a PK part the label keeps the text it had.
    if (auto* pk = player ? dynamic_cast<IPkPart*>(player->GetPart(PLAYER_PART_PK)) : nullptr)
        PkStakes::SetText(GetNode("Lb_Tally"), ScreenKit::Format("你占了%d格", pk->GetPlayerScore()) +
                                                   ScreenKit::Format("，对手占了%d格", pk->GetEnemyScore()));
    ScreenKit::PlayMusicOnce("FightFail");
    return true;
}
