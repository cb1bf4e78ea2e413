/*
 * Keeps the battle's head display in step with the PK part, which it reads afresh on each update
 * and does not change. Showing the window or sending it any message redraws the round count,
 * scores and turn markers, while the banner moves only when UpdataTips is called. Loading records
 * the markers' resting places, closes the pause button, subscribes to the fight's input events and
 * adds the mascots; freeing undoes the last two. Between those calls the input events alone open
 * and close the pause button.
 */
#include "ui/fight/CUI_Fight_PkHead.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Widget.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/PkStakes.h"

namespace
{

// Tags let the jump and the banner's crossing be stopped by themselves, without ending other
// actions on the same widget.
constexpr int kJumpTag = 0x4a4d;
constexpr int kTipsTag = 0x5449;
constexpr int kMascotZ = 254;
// The armatures' pictures are drawn for the result windows; these fit them into the avatars.
constexpr float kSelfMascotScale = 0.55f;
constexpr float kArimMascotScale = 0.42f;

// Null without a player, and also when the part in that slot does not implement IPkPart.
IPkPart* PkPart()
{
    ISL_Player* player = ScreenKit::Player();
    return player ? dynamic_cast<IPkPart*>(player->GetPart(PLAYER_PART_PK)) : nullptr;
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

eng::Vec2 PanelCentre(eng::Node* node)
{
    const eng::Size size = node ? node->GetContentSize() : eng::Size{};
    return {size.width * 0.5f, size.height * 0.5f};
}

// The side to move jumps in place and is bright; the other waits dimmed.
void MarkTurn(eng::Widget* marker, eng::Vec2 home, bool moving, bool anyTurn)
{
    if (!marker)
        return;
    // A jump stopped halfway leaves the marker off its place, so the position is reset before a
    // new one starts. Otherwise each cut jump would shift it a little.
    marker->StopActionByTag(kJumpTag);
    marker->SetPosition(home);
    // With nobody to move both markers are bright, so a dimmed one always means that the other
    // side has the turn.
    marker->SetBright(moving || !anyTurn);
    // Two hops of height 10 in half a second with no net shift, so the marker lands where it
    // began. The jump plays once for each update and does not loop.
    if (moving)
        if (eng::Action* jump = marker->RunAction(eng::JumpBy::Create(0.5f, {0, 0}, 10, 2)))
            jump->SetTag(kJumpTag);
}

} // namespace

CUI_Fight_PkHead::CUI_Fight_PkHead() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_PkHead::OnLoadWiget()
{
    if (eng::Widget* pause = GetNode("Bt_TimeOut"))
        pause->SetClickCallback([](eng::Widget*) { ScreenKit::ShowWindow("UI_Fight_PkTimeOut"); });
    // Read at load, before the first update can set a marker jumping, so these are the true
    // resting places.
    if (eng::Widget* self = GetNode("Bt_self"))
        m_selfHome = self->GetPosition();
    if (eng::Widget* arim = GetNode("Bt_Arim"))
        m_arimHome = arim->GetPosition();
    // The pause waits for the player's input to open.
    SetPauseTouchable(false);
    // Comes after the button is closed, so an opening event that arrives from now on is not
    // overwritten.
    Subscribe(true);
    AddMascots();
    return true;
}

bool CUI_Fight_PkHead::OnFreeWiget()
{
    Subscribe(false);
    RemoveMascots();
    return true;
}

void CUI_Fight_PkHead::AddMascots()
{
    // Makes a repeated call replace the mascots instead of stacking a second pair on them.
    RemoveMascots();
    eng::Widget* self = GetNode("Panel_Xiaowanzi");
    m_pSelfMascot = ScreenKit::AddArmature(self, "xiaowanzi_stand", PanelCentre(self), kMascotZ);
    if (m_pSelfMascot)
    {
        m_pSelfMascot->SetScale(kSelfMascotScale);
        // Its idles play once each; taking turns keeps it alive.
        m_pSelfMascot->SetMovementCallback(
            [](eng::Armature* armature, eng::MovementEvent type, const std::string& movement)
            {
                // Only a completed movement hands over: "idle2" is followed by "idle1", and
                // anything else by "idle2".
                if (type == eng::MovementEvent::Complete)
                    armature->Play(movement == "idle2" ? "idle1" : "idle2");
            });
        m_pSelfMascot->Play("idle2");
    }
    eng::Widget* arim = GetNode("Panel_Huazi");
    m_pArimMascot = ScreenKit::AddArmature(arim, "tutu_stand", PanelCentre(arim), kMascotZ);
    if (m_pArimMascot)
    {
        m_pArimMascot->SetScale(kArimMascotScale);
        m_pArimMascot->Play("play");
    }
}

void CUI_Fight_PkHead::RemoveMascots()
{
    // Loops over the addresses so that the members themselves are emptied. The callback goes
    // first, or a removed mascot could still be told to start its next idle.
    for (eng::Ptr<eng::Armature>* mascot : {&m_pSelfMascot, &m_pArimMascot})
    {
        if (*mascot)
        {
            (*mascot)->SetMovementCallback(nullptr);
            (*mascot)->RemoveFromParent();
        }
        *mascot = nullptr;
    }
}

bool CUI_Fight_PkHead::OnShowPre(void*, int)
{
    UpdataUI();
    return true;
}

bool CUI_Fight_PkHead::OnWndMsg(eWndMsg, void*, int)
{
    UpdataUI();
    return true;
}

void CUI_Fight_PkHead::Subscribe(bool on)
{
    IEventEngine* events = Events();
    // The flag keeps the calls paired, so asking twice for the same state does nothing. Without an
    // event engine it stays as it was, and a later call can try again.
    if (!events || on == m_bSubscribed)
        return;
    for (unsigned short id : {EVENT_FIGHT_INPUT_OPEN, EVENT_FIGHT_INPUT_CLOSE})
    {
        // Both branches pass the same base pointer. The class has two bases, so the sink's address
        // may differ from the object's, and the engine has to be given the same one to find the
        // subscription again.
        if (on)
            events->Subscibe(static_cast<IEventExecuteSink*>(this), id, EVENT_SRC_FIGHT, 0,
                             id == EVENT_FIGHT_INPUT_OPEN ? "关注输入开启" : "关注输入关闭");
        else
            events->UnSubscibe(static_cast<IEventExecuteSink*>(this), id, EVENT_SRC_FIGHT, 0);
    }
    m_bSubscribed = on;
}

void CUI_Fight_PkHead::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char*, int)
{
    if (srcType != EVENT_SRC_FIGHT)
        return;
    if (eventId == EVENT_FIGHT_INPUT_OPEN)
        SetPauseTouchable(true);
    else if (eventId == EVENT_FIGHT_INPUT_CLOSE)
        SetPauseTouchable(false);
}

void CUI_Fight_PkHead::SetPauseTouchable(bool touchable)
{
    if (eng::Widget* pause = GetNode("Bt_TimeOut"))
        pause->SetTouchEnabled(touchable);
}

void CUI_Fight_PkHead::UpdataUI()
{
    IPkPart* pk = PkPart();
    if (!pk || !GetRootNode())
        return;
    PkStakes::SetText(GetNode("Bl_Round"), ScreenKit::Format("%d", pk->GetRoundCount()));
    // Shared by both scores: 7 points against a target of 20 read "7/20".
    const std::string target = "/" + std::to_string(pk->GetTargetScore());
    PkStakes::SetText(GetNode("Bl_Hong_Num"), std::to_string(pk->GetPlayerScore()) + target);
    PkStakes::SetText(GetNode("Bl_Lan_Num"), std::to_string(pk->GetEnemyScore()) + target);
    const int camp = pk->GetCurCamp();
    // Camp 1 is the player and 2 the opponent; any other value leaves both markers bright and
    // still.
    const bool anyTurn = camp == 1 || camp == 2;
    MarkTurn(GetNode("Bt_self"), m_selfHome, camp == 1, anyTurn);
    MarkTurn(GetNode("Bt_Arim"), m_arimHome, camp == 2, anyTurn);
}

void CUI_Fight_PkHead::UpdataTips()
{
    IPkPart* pk = PkPart();
    eng::Widget* tips = GetNode("Img_Tips");
    if (!pk)
        return;
    const int camp = pk->GetCurCamp();
    // The last combo outranks the turn, whichever side is to move. The name is stored before the
    // widget is checked, so GetTipsPicture is right even without a banner.
    if (pk->IsLastCombo())
        m_tips = "PK_huodelianji0.png";
    else if (camp == 1)
        m_tips = "PK_lundaoni0.png";
    else if (camp == 2)
        m_tips = "PK_dengdaiduishou0.png";
    else
        m_tips.clear();
    if (!tips || m_tips.empty())
        return;
    if (auto* image = dynamic_cast<eng::ImageView*>(tips))
        image->LoadTexture(m_tips);
    eng::Node* parent = tips->GetParent();
    const float width = eng::Director::Get().GetVisibleSize().width;
    // With a visible width of 960 and a banner 200 wide, x runs from -100 to 480, rests there for
    // half a second and goes on to 1060, which takes 1.5 seconds in all.
    const float half = tips->GetContentSize().width * 0.5f;
    // The banner crosses in world space; its parent may sit anywhere.
    auto local = [parent](eng::Vec2 world) { return parent ? parent->ConvertToNodeSpace(world) : world; };
    const float y = parent ? parent->ConvertToWorldSpace(tips->GetPosition()).y : tips->GetPosition().y;
    // A crossing still under way would fight the new one over the position, so it ends before the
    // banner is put back at the left.
    tips->StopActionByTag(kTipsTag);
    tips->SetVisible(true);
    tips->SetPosition(local({-half, y}));
    eng::Action* cross = tips->RunAction(
        eng::Sequence::Create(eng::MoveTo::Create(0.5f, local({width * 0.5f, y})), eng::Delay::Create(0.5f),
                              eng::MoveTo::Create(0.5f, local({width + half, y}))));
    if (cross)
        cross->SetTag(kTipsTag);
}

void CUI_Fight_PkHead::PlayAction_Self(ePkAction) {}

void CUI_Fight_PkHead::PlayAction_Arim(ePkAction) {}
