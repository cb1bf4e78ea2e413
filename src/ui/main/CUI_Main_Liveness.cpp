/*
 * Shows the day's points as a bar, a task list and a set of boxes, and opens the gift pick for a
 * box. Refresh reads the points once and redraws all three, on each show and after a paid gift. A
 * touched box goes to OpenBox, which hands the pick window a callback; that leads back to OnTaken,
 * which redraws, calls FireChanged and sends the statistic. RefreshBoxes, OpenBox and IsShowNew
 * share one test for a box, that its target is reached and IsActivityShow is below 1, so a change
 * to it belongs in all three.
 */
#include "ui/main/CUI_Main_Liveness.h"

#include "config/IGoodDataLoader.h"
#include "config/IAchieveLoader.h"
#include "config/ILivenessLoader.h"
#include "engine/action/Flow.h"
#include "engine/action/MoveActions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "player/IAchieve.h"
#include "player/IAchievePart.h"
#include "player/IActivityPart.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/CUI_Main_HuoYueReward.h"
#include "ui/main/MainPopup.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const char* const kBoxWidgets[] = {"Bt_Icon", "Bmf_RewardNum", "Bt_Click"};

std::vector<int> LivenessIds()
{
    std::vector<int> ids;
    if (ILivenessLoader* table = CUI_Main_ActivityBase::LivenessTable())
        table->GetAllLiveness(ids);
    return ids;
}

const sLivenessConfig* Row(int id)
{
    ILivenessLoader* table = CUI_Main_ActivityBase::LivenessTable();
    return table ? table->GetLivenessData(id) : nullptr;
}

// "done/target", as the liveness rows show their progress.
std::string Progress(int done, int target)
{
    return std::to_string(done) + "/" + std::to_string(target);
}
} // namespace

bool sLivenessGoods::Parse(const std::string& text, sLivenessGoods& out)
{
    // "12+5" splits at index 2, and each number must end exactly at its border, so "12 +5" and
    // "12+5x" fail. The amount may be 0 and is capped at 1000000000, which fits an int; the goods
    // id must be above 0. `out` is written only on success.
    const size_t plus = text.find('+');
    if (plus == std::string::npos || plus == 0 || plus + 1 >= text.size())
        return false;
    char* end = nullptr;
    const long goods = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + plus)
        return false;
    const long amount = std::strtol(text.c_str() + plus + 1, &end, 10);
    if (*end != '\0' || goods <= 0 || amount < 0 || amount > 1000000000L)
        return false;
    out.goodsId = static_cast<int>(goods);
    out.amount = static_cast<int>(amount);
    return true;
}

CUI_Main_Liveness::CUI_Main_Liveness() : CUI_Main_ActivityBase(kName, std::string(kName) + ".json")
{
    m_tips = kRewardTips;
}

int CUI_Main_Liveness::Points()
{
    IAchievePart* achieve = Achieve();
    return achieve ? achieve->GetHuoyueValue() : 0;
}

bool CUI_Main_Liveness::OnLoadWiget()
{
    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
        if (eng::Widget* model = ScreenKit::Find(list, "listItem"))
        {
            // The layout's own row is taken as the model before the list is emptied, since
            // RefreshTasks builds its rows from it.
            list->SetItemModel(model);
            list->RemoveAllItems();
        }
    m_iconRestY.clear();
    for (int id : LivenessIds())
    {
        eng::Widget* panel = GetNode(ScreenKit::Format("Panel_Reward%d", id));
        if (!panel)
            continue;
        // The height is noted at load, before a jump can move the icon; RefreshBoxes puts it back
        // from here.
        if (eng::Widget* icon = ScreenKit::Find(panel, "Bt_Icon"))
            m_iconRestY[id] = icon->GetPosition().y;
        for (const char* name : kBoxWidgets)
            if (eng::Widget* widget = ScreenKit::Find(panel, name))
            {
                widget->SetTag(id);
                widget->SetClickCallback([this](eng::Widget* sender) { (void)OpenBox(sender->GetTag()); });
            }
    }
    return true;
}

bool CUI_Main_Liveness::OnFreeWiget()
{
    m_iconRestY.clear();
    return true;
}

bool CUI_Main_Liveness::OnShowPre(void*, int)
{
    Refresh();
    return true;
}

int CUI_Main_Liveness::BarPercent(int points)
{
    const std::vector<int> ids = LivenessIds();
    if (ids.empty())
        return 0;
    for (int id : ids)
    {
        const sLivenessConfig* row = Row(id);
        // A row is passed over while its target lies below the points, so points equal to a target
        // still belong to that row and fill its stretch.
        if (!row || row->nTarget < points)
            continue;
        const int span = row->nTarget - row->nLastTarget;
        // With nLastTarget 30, nTarget 60, nPreProgreValue 25 and nProgress 25, 45 points are half
        // the stretch: 25 + 0.5 * 25 = 37.5, cut to 37. A span of 0 or less counts as filled,
        // which avoids a division by zero.
        const double part = span > 0 ? static_cast<double>(points - row->nLastTarget) / span : 1.0;
        return static_cast<int>(row->nPreProgreValue + part * row->nProgress);
    }
    // Beyond the last target the bar is full.
    return 100;
}

void CUI_Main_Liveness::Refresh()
{
    if (!Achieve() || !Activity())
        return;
    const int points = Points();
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("pg_Activity")))
        bar->SetPercent(static_cast<float>(BarPercent(points)));
    RefreshTasks();
    RefreshBoxes(points);
}

void CUI_Main_Liveness::RefreshTasks()
{
    auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView"));
    IAchievePart* achieve = Achieve();
    if (!list || !achieve)
        return;
    list->RemoveAllItems();
    std::vector<int> ids;
    achieve->GetAllAchieve(ids);
    // Counts the rows shown, not the ids, so a task without a configuration leaves no gap in the
    // numbers or the stripes.
    int index = 0;
    for (int id : ids)
    {
        IAchieve* task = achieve->GetAchieve(id);
        const sAchieveConfig* config = task ? task->GetConfig() : nullptr;
        if (!config)
            continue;
        eng::Widget* row = list->PushBackDefaultItem();
        if (!row)
            return;
        if (eng::Widget* background = ScreenKit::Find(row, "Img_ItemBg"))
            background->SetVisible(index % 2 == 1);
        MainPopup::SetText(ScreenKit::Find(row, "lb_Condition"),
                           ScreenKit::Format("%d.", index + 1) + config->Desc);
        MainPopup::SetText(ScreenKit::Find(row, "lb_Jindu"),
                           Progress(achieve->GetAchieveCount(static_cast<eAchieveType>(config->Type)),
                                    config->TargetCount));
        MainPopup::SetText(ScreenKit::Find(row, "BMF_Value"), ScreenKit::Format("+%d", config->Reward));
        if (eng::Widget* done = ScreenKit::Find(row, "Img_Ok"))
            done->SetVisible(task->IsReached());
        ++index;
    }
}

void CUI_Main_Liveness::RefreshBoxes(int points)
{
    IActivityPart* activity = Activity();
    constexpr int kJumpTag = 0x4c56;
    for (int id : LivenessIds())
    {
        const sLivenessConfig* row = Row(id);
        eng::Widget* panel = row ? GetNode(ScreenKit::Format("Panel_Reward%d", id)) : nullptr;
        if (!panel)
            continue;
        auto* icon = dynamic_cast<eng::Button*>(ScreenKit::Find(panel, "Bt_Icon"));
        sLivenessGoods special;
        if (sLivenessGoods::Parse(row->sRwardSpecil, special))
        {
            const sGoodData* goods = ScreenKit::GoodData(special.goodsId);
            if (icon && goods)
                icon->LoadTextures(goods->icon, goods->icon, "");
            MainPopup::SetText(ScreenKit::Find(panel, "Bmf_RewardNum"), ScreenKit::Format("x%d", special.amount));
        }
        MainPopup::SetText(ScreenKit::Find(panel, "Bmf_Huoyunum"), ScreenKit::Format("%d", row->nTarget));

        if (icon)
        {
            // Stopping a jump midway leaves the icon in the air, so the noted height is restored
            // before a new jump starts. Without it, repeated refreshes would let the icon drift.
            icon->StopAllActions();
            auto rest = m_iconRestY.find(id);
            if (rest != m_iconRestY.end())
                icon->SetPosition(icon->GetPosition().x, rest->second);
            icon->SetBright(true);
        }
        // Three looks follow: a box not reached is bright without touch, an open one is bright,
        // touchable and jumping, and one reached and taken is dark without touch. With a target of
        // 60, 59 points are not enough and 60 are.
        const bool reached = points >= row->nTarget;
        const bool taken = activity && activity->IsActivityShow(id) >= 1;
        const bool open = reached && !taken;
        for (const char* name : kBoxWidgets)
            if (eng::Widget* widget = ScreenKit::Find(panel, name))
                widget->SetTouchEnabled(open);
        if (icon && open)
        {
            if (eng::Action* jump = icon->RunAction(eng::RepeatForever::Create(eng::Sequence::Create(
                    eng::Delay::Create(1.0f), eng::JumpBy::Create(1.0f, {0, 0}, 15.0f, 3)))))
                jump->SetTag(kJumpTag);
        }
        else if (icon && reached)
            icon->SetBright(false);
    }
}

bool CUI_Main_Liveness::OpenBox(int livenessId)
{
    const sLivenessConfig* row = Row(livenessId);
    IActivityPart* activity = Activity();
    if (!row || !activity || Points() < row->nTarget || activity->IsActivityShow(livenessId) >= 1)
        return false;
    sHuoYueRewardArgs args;
    args.livenessId = livenessId;
    // The pick window keeps the callback and may call it after this page is gone. The weak pointer
    // to m_alive tells the lambda so, and it then leaves `this` untouched; the goods were already
    // added in OnPickGift.
    std::weak_ptr<int> alive = m_alive;
    args.onTaken = [this, alive](int target)
    {
        if (!alive.expired())
            OnTaken(target);
    };
    CUIBase* window = CUIMgr::getInstance()->GetWnd(CUI_Main_HuoYueReward::kName);
    return window && window->Show(&args, static_cast<int>(sizeof(args)));
}

void CUI_Main_Liveness::OnTaken(int target)
{
    // The pick marked the row before this call, so the redraw comes after the change it has to
    // show. A target of 60 is sent as "60huoyuedu".
    Refresh();
    FireChanged();
    SendOss("huoyuedu", ScreenKit::Format("%dhuoyuedu", target));
}

int CUI_Main_Liveness::IsShowNew()
{
    IActivityPart* activity = Activity();
    if (!activity || !Achieve())
        return 0;
    const int points = Points();
    // The first open box is enough, so the answer is 0 or 1 and not a number of boxes.
    for (int id : LivenessIds())
        if (const sLivenessConfig* row = Row(id))
            if (points >= row->nTarget && activity->IsActivityShow(id) < 1)
                return 1;
    return 0;
}
