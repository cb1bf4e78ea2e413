/*
 * Runs the two windows of the Fuben entry: the one that sells entry for golden keys and the one
 * shown while it is locked. The entry window counts the keys on each show, and a press removes the
 * price from the bag, records and saves it, then opens the fight layout with the stage chosen by
 * StageFor(). Its hint and the locked window's level are worked out from the way point road, so
 * they follow the tables. Both windows remember their centred position on load and pass it to the
 * rise animation on each show, and both drop their backdrop on hide and on free.
 */
#include "ui/main/CUI_Main_Fuben.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/FightData.h"
#include "config/IRegisterConfigLoader.h"
#include "config/IWayPointLoader.h"
#include "core/IClientGlobal.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchievePart.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/CUI_Main.h"

#include <string>
#include <vector>

namespace
{

// Bitmap font labels and plain text labels are separate types, so each is tried in turn. A null
// widget fails both casts and is ignored, as is a widget of another type.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

// Anchor in the middle, placed at the centre of the visible area.
void Centre(eng::Widget* root)
{
    if (!root)
        return;
    eng::Director& director = eng::Director::Get();
    const eng::Vec2 origin = director.GetVisibleOrigin();
    const eng::Size size = director.GetVisibleSize();
    root->SetAnchorPoint({0.5f, 0.5f});
    root->SetPosition({origin.x + size.width / 2, origin.y + size.height / 2});
}

const sWayPoint* Point(int pointId)
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    return points ? points->GetWayPointInfo(pointId) : nullptr;
}

// The way points along the road from the first, in order.
std::vector<int> Road()
{
    std::vector<int> road;
    // Point() returning null ends the road, and so does a missing table, which leaves it empty.
    // The limit of 1000 points stops the loop if the links ever form a circle.
    for (int point = 1; Point(point) && road.size() < 1000; point = ScreenKit::NextPointOf(point))
        road.push_back(point);
    return road;
}

} // namespace

// Walks in road order, not in order of number: with a threshold of 9, a road of 8, 9, 12, 10 gives
// 12. If no point lies above the threshold, or the road is empty, the answer is the threshold plus
// one.
int CUI_Main_FubenLock::OpeningLevel()
{
    for (int point : Road())
        if (point > CUI_Main::kFubenOpensAbove)
            return point;
    return CUI_Main::kFubenOpensAbove + 1;
}

// Each list carries its own opening words with its first number and a "、" before each later one;
// the closing words are added at the end. Passes 5 and 10 with sign-in day 3 give
// "获得金钥匙：通过第5、10关、签到第3天"; key scores on levels 7 and 9 then add a second line, "或第7、9关得分达到钥匙标记". A
// source that pays no key leaves its list empty and adds neither words nor separator.
std::string CUI_Main_Fuben::KeySources()
{
    // As the tables pay keys: the levels whose pass pays one, those whose key score does, and
    // the sign-in days.
    std::string passes;
    std::string levels;
    for (int point : Road())
    {
        const sWayPoint* way = Point(point);
        const sFightData* fight = way ? ScreenKit::FightData(way->fightid) : nullptr;
        if (fight && ShopKit::RewardAmount(fight->normalReward, kKeyId) > 0)
            passes += (passes.empty() ? "通过第" : "、") + std::to_string(point);
        // Index 3 is the key score and its reward. A score of 0 or less means the level has no
        // such mark, so its reward is not looked at.
        if (fight && fight->starScore[3] > 0 && ShopKit::RewardAmount(fight->starReward[3], kKeyId) > 0)
            levels += (levels.empty() ? "第" : "、") + std::to_string(point);
    }
    std::string days;
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    if (IRegisterConfigLoader* signIn = tables ? tables->GetRegisterConfig() : nullptr)
        for (int day = 1; day <= 7; ++day)
            if (const sRegisterConfig* row = signIn->GetRegisterConfig(day))
                if (ShopKit::RewardAmount(row->rewardid, kKeyId) > 0)
                    days += (days.empty() ? "签到第" : "、") + std::to_string(day);
    // The short sources share the first line; the key scores, a list of levels, take their own.
    std::string text = passes.empty() ? std::string() : passes + "关";
    if (!days.empty())
        text += (text.empty() ? "" : "、") + days + "天";
    // The line break belongs to the separator, so a text made of key scores alone stays on one
    // line.
    if (!levels.empty())
        text += (text.empty() ? "" : "，\n或") + levels + "关得分达到钥匙标记";
    return text.empty() ? std::string() : "获得金钥匙：" + text;
}

CUI_Main_Fuben::CUI_Main_Fuben() : CUIBase(kName, "UI_Fight_FubenStart.json") {}

bool CUI_Main_Fuben::OnLoadWiget()
{
    Centre(GetRootNode());
    // Read after Centre() and only once, because the animation moves the root; reading it at a
    // later show could pick up a position in mid-movement.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    if (eng::Widget* sure = GetNode("Bt_Sure"))
    {
        const eng::Size size = sure->GetContentSize();
        if (eng::Ptr<eng::Armature> glow =
                ScreenKit::AddArmature(sure, "TeXiao_zhuanniu", {size.width / 2, size.height / 2}, 1))
            glow->Play("play");
        sure->SetClickCallback([this](eng::Widget*) { OnClickSure(); });
    }
    return true;
}

bool CUI_Main_Fuben::OnFreeWiget()
{
    // Also done in OnHideEnd(); repeated here for a window that is freed without having been
    // hidden.
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Main_Fuben::OnShowPre(void*, int)
{
    // Counted again on each show, so keys won or spent since the last visit change the button, the
    // number and the hint together.
    const int keys = ScreenKit::GoodsCount(kKeyId);
    if (eng::Widget* sure = GetNode("Bt_Sure"))
    {
        sure->SetTouchEnabled(keys > 0);
        sure->SetBright(keys > 0);
    }
    SetText(GetNode("lb_Num"), ScreenKit::Format("x%d", keys));
    // Without a key the entry stays grey; the player reads where keys come from.
    if (eng::Widget* hint = GetNode("Lb_KeyHint"))
    {
        SetText(hint, KeySources());
        hint->SetVisible(keys < 1);
    }
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

bool CUI_Main_Fuben::OnShowEnd(void*, int)
{
    // Waits for the end of the show, so the guide opens over a window that is already in place.
    OnPlayFuben();
    return true;
}

void CUI_Main_Fuben::OnPlayFuben()
{
    IMapPart* map = ScreenKit::MapPart();
    ISL_Player* player = ScreenKit::Player();
    // The guide needs way point 22 to be open and the prop still below 1. Until both hold nothing
    // is stored, so a later visit can still trigger it.
    if (!map || !player || !map->GetWayPointState(22) || player->GetNumProp(PROP_FUBEN_GUIDE_DONE) >= 1)
        return;
    int step = 20;
    if (CUIBase* guide = CUIMgr::getInstance()->GetWnd("UI_NewGuid_FubenDesc"))
        guide->Show(&step, static_cast<int>(sizeof step));
    // Stored and saved at once, so the guide does not open again on the next visit.
    player->SetNumProp(PROP_FUBEN_GUIDE_DONE, 1, true);
    player->Save();
}

void CUI_Main_Fuben::OnClickSure()
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* settings = client ? client->GetIniConfig("config.ini") : nullptr;
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    if (!settings || !bag)
        return;
    int cost = settings->getInt("FIGHTSCENE", "FIGHTSCENE_FUBENKAYNUM", 1);
    // The price comes from the settings file and defaults to 1. A negative value counts as 0, so a
    // setting of -2 never reaches RemoveGoods().
    cost = cost < 0 ? 0 : cost;
    // Payment comes before everything else: with too few keys or a failed removal nothing is
    // recorded and no stage opens.
    if (bag->GetGoodsNum(kKeyId) < cost || !bag->RemoveGoods(kKeyId, cost))
        return;
    ScreenKit::RecordAchieve(11);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsConsume", "EnterFuben", ScreenKit::Format("jinyaoshi = %d", cost));
    // Saved before the fight layout opens, so the spent keys are on record when the stage starts.
    if (ISL_Player* player = ScreenKit::Player())
        player->Save();
    IMapPart* map = ScreenKit::MapPart();
    // A missing map part counts as 0 points passed and gives the first stage. A furthest point of
    // 29 gives 2001, and 30 gives 2002.
    int fightId = StageFor(map ? map->GetThoughMaxPointID() : 0);
    // The stage id travels as a 4-byte argument, so fightId must stay an int variable whose
    // address can be passed.
    if (ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName))
        fight->Show(&fightId, static_cast<int>(sizeof fightId));
}

bool CUI_Main_Fuben::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

CUI_Main_FubenLock::CUI_Main_FubenLock() : CUIBase(kName, "UI_Fight_FubenLock.json") {}

bool CUI_Main_FubenLock::OnLoadWiget()
{
    Centre(GetRootNode());
    // The resting place for the rise animation, taken once the root has been centred.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_FubenLock::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Main_FubenLock::OnShowPre(void*, int)
{
    // Worked out on each show through OpeningLevel(), so the text names a level of the current
    // road; the second line tells the player that a key is needed as well.
    SetText(GetNode("lb_desc"),
            ScreenKit::Format("通过第%d关后开启副本", OpeningLevel()) + "\n进入副本需要金钥匙");
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

bool CUI_Main_FubenLock::OnHideEnd()
{
    // The next show attaches a backdrop again, so the one from this show is not kept while the
    // window is hidden.
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}
