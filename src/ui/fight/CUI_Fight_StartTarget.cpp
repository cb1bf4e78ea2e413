/*
 * Runs the level's opening as a chain of callbacks. Showing fills the target list and notes where
 * the icons stand; once shown, the target animation plays, and its frame events fade the card and
 * send the icons to the HUD. Its end starts the ready-go animation, whose end hides the window and
 * calls the callback. A missing animation completes at once, so the chain still reaches its end.
 */
#include "ui/fight/CUI_Fight_StartTarget.h"

#include "config/FightData.h"
#include "engine/action/LookActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/TextBMFont.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "ui/fight/CUI_Fight_Head.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/WindowCallback.h"

namespace
{
constexpr int kReadyGoZ = 300;
constexpr float kReadyGoY = 100;
} // namespace

CUI_Fight_StartTarget::CUI_Fight_StartTarget() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_StartTarget::OnFreeWiget()
{
    RemoveArmatures();
    return true;
}

bool CUI_Fight_StartTarget::OnShowPre(void* args, int length)
{
    m_callback = sWndCallback::From(args, length);
    m_points.clear();
    // The points and the flag belong to one show; left over, they would add old positions or keep
    // the icons from flying.
    m_bFlown = false;

    std::vector<CFightCondition*> conditions;
    CFightUnit* unit = ScreenKit::FightUnit();
    if (unit)
        unit->GetFightCondition(conditions);
    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
    {
        list->RemoveAllItems();
        for (CFightCondition* condition : conditions)
        {
            // Without a new item the filling stops, and m_points then holds fewer entries than
            // there are conditions.
            eng::Widget* item = list->PushBackDefaultItem();
            if (!item)
                break;
            if (auto* icon = dynamic_cast<eng::ImageView*>(item))
                icon->LoadTexture(condition->GetIconPath());
            if (auto* count = dynamic_cast<eng::TextBMFont*>(ScreenKit::Find(item, "BMF_Num")))
                count->SetString(ScreenKit::Format("x%d", condition->GetTargetNum()));
        }
        // The list arranges its items at once, so their places on screen are known now.
        for (int i = 0; i < list->GetItemCount(); ++i)
            m_points.push_back(ScreenKit::WorldCentre(list->GetItem(i)));
    }
    // The score shown is the first star's threshold, or 0 when no fight is running.
    sFightData* fight = unit ? unit->GetFightData() : nullptr;
    if (auto* target = dynamic_cast<eng::TextBMFont*>(GetNode("BMF_TargetNum")))
        target->SetString(ScreenKit::Format("%d", fight ? fight->starScore[0] : 0));
    return true;
}

bool CUI_Fight_StartTarget::OnShowEnd(void*, int)
{
    RemoveArmatures();
    eng::Widget* stage = GetNode("Panel_Donghua");
    eng::Size size = stage ? stage->GetContentSize() : eng::Size{};
    m_pTarget =
        ScreenKit::AddArmature(stage, "youxi_guankamubiao", {size.width * 0.5f, size.height * 0.5f}, 0);
    if (eng::Widget* desc = GetNode("Panel_Desc"))
    {
        // The ribbon and texts of the card fade with it, so none stays over the board.
        ScreenKit::CascadeOpacity(desc);
        desc->SetOpacity(0);
    }
    // The frame callback is set before the movement starts, so an event on an early frame is not
    // lost.
    if (m_pTarget)
        m_pTarget->SetFrameEventCallback([this](eng::Armature*, const std::string& event)
                                         { OnFrameEvent(event); });
    // When the armature is missing or refuses to play, OnTargetEnd runs inside this call.
    ScreenKit::PlayThen(m_pTarget.Get(), "play", [this] { OnTargetEnd(); });
    return true;
}

bool CUI_Fight_StartTarget::OnHidePre()
{
    RemoveArmatures();
    return true;
}

void CUI_Fight_StartTarget::OnFrameEvent(const std::string& event)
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
        FlyTargets();
    }
}

void CUI_Fight_StartTarget::FlyTargets()
{
    // Both the "hide" event and OnTargetEnd come here; the first one sends the icons and the
    // second does nothing.
    if (m_bFlown)
        return;
    m_bFlown = true;
    if (auto* head = dynamic_cast<CUI_Fight_Head*>(CUIMgr::getInstance()->GetWnd(CUI_Fight_Head::kName)))
        head->StartTargetFly(m_points);
}

void CUI_Fight_StartTarget::OnTargetEnd()
{
    // Without the animation's "hide" event the targets still reach the HUD.
    FlyTargets();
    if (eng::Ptr<eng::Armature> target = m_pTarget)
    {
        // The local pointer keeps the armature alive while the member is cleared and the node
        // leaves its parent, as this can run from that armature's own callback.
        m_pTarget.Reset();
        target->RemoveFromParent(true);
    }
    eng::Widget* root = GetRootNode();
    // The ready-go hangs on the root's parent, not on the root, so removing the window's own
    // widgets would not take it away; RemoveArmatures has to.
    eng::Node* above = root ? root->GetParent() : nullptr;
    eng::Vec2 at{eng::Director::Get().GetWinSize().width * 0.5f, kReadyGoY};
    // The point is given in window coordinates and converted for the parent: a window 640 wide
    // gives (320, 100) before the conversion.
    if (above)
        at = above->ConvertToNodeSpace(at);
    m_pReadyGo = ScreenKit::AddArmature(above, "tutu_half", at, kReadyGoZ);
    ScreenKit::PlayEffect("Readygo");
    ScreenKit::PlayThen(m_pReadyGo.Get(), "readygo", [this] { OnReadyGoEnd(); });
}

void CUI_Fight_StartTarget::OnReadyGoEnd()
{
    std::function<void(int)> callback;
    // Taken out before Hide, so the callback runs once and can show this window again with a new
    // one.
    callback.swap(m_callback);
    Hide();
    if (callback)
        callback(0);
}

void CUI_Fight_StartTarget::RemoveArmatures()
{
    for (eng::Ptr<eng::Armature>* armature : {&m_pTarget, &m_pReadyGo})
        if (eng::Ptr<eng::Armature> node = *armature)
        {
            // The member is cleared before the node is removed, so a nested call finds nothing
            // left to remove.
            armature->Reset();
            node->RemoveFromParent(true);
        }
}
