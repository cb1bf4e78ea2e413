/*
 * Pays gifts for collected stars, one threshold after another. PROP_STAR_GIFT holds the threshold
 * paid last, NextGift() finds the row that follows it, and both the display and the payment start
 * from that lookup. A payment moves the prop on and fills the window again, so a player with
 * enough stars can take several gifts in one visit. The window closes itself when the table has no
 * further row, and its close callback runs once hiding has ended.
 */
#include "ui/main/CUI_Main_Stars.h"

#include "config/CGameDataCenter.h"
#include "config/IGoodDataLoader.h"
#include "config/IStarGiftLoader.h"
#include "core/IClientGlobal.h"
#include "engine/widget/LoadingBar.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/WindowCallback.h"
#include "ui/main/MainPopup.h"

#include <cstdio>

CUI_Main_Stars::CUI_Main_Stars() : CUIBase(kName, "UI_Main_Stars.json") {}

// Takes the backdrop down here as well, for a window destroyed without passing through
// OnHideEnd().
CUI_Main_Stars::~CUI_Main_Stars()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
}

// Caches nothing, so the first call after a payment already yields the following row. Null means
// that a table is unavailable or no gift is left, and the callers treat both alike.
const sStarGift* CUI_Main_Stars::NextGift()
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    IStarGiftLoader* gifts = tables ? tables->GetStarGiftLoader() : nullptr;
    return gifts ? gifts->GetNextInfo(ScreenKit::GetProp(PROP_STAR_GIFT)) : nullptr;
}

bool CUI_Main_Stars::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { (void)OnClickSure(); });
    if (eng::Widget* back = GetNode("Bt_Back"))
        back->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_Stars::OnShowPre(void* args, int length)
{
    m_onClosed = sWndCallback::From(args, length);
    m_bHasGift = Refresh();
    if (m_bHasGift)
        MainPopup::Enter(this, m_pBackdrop);
    return true;
}

bool CUI_Main_Stars::OnShowEnd(void*, int)
{
    // Hiding only works on a visible window, so an empty table closes it here.
    if (!m_bHasGift)
        Hide();
    return true;
}

bool CUI_Main_Stars::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    // Taken first: the callable may show this window again.
    std::function<void(int)> closed = std::move(m_onClosed);
    // A moved-from std::function has an unspecified value, so it is emptied by hand; otherwise the
    // next hide could run the old callable again.
    m_onClosed = nullptr;
    if (closed)
        closed(0);
    return true;
}

bool CUI_Main_Stars::Refresh()
{
    const int last = ScreenKit::GetProp(PROP_STAR_GIFT);
    const sStarGift* gift = NextGift();
    if (!gift)
        return false;
    const sGoodData* goods = ScreenKit::GoodData(gift->goodid);
    MainPopup::SetPicture(GetNode("Img_Icon"), goods ? goods->icon : std::string());
    MainPopup::SetText(GetNode("Bmf_Num"), ScreenKit::Format("x%d", gift->goodnum));
    MainPopup::SetText(GetNode("Label_Desc"), goods ? goods->desc : std::string());
    IMapPart* map = ScreenKit::MapPart();
    const int stars = map ? map->GetPlayerAllStarNum() : 0;

    eng::Widget* sure = GetNode("Bt_Sure");
    auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("Pg_Start"));
    const bool ready = stars >= gift->starnum;
    if (sure)
    {
        sure->SetTouchEnabled(ready);
        sure->SetBright(ready);
    }
    if (!ready)
    {
        MainPopup::SetText(GetNode("lb_Tips"),
                           ScreenKit::Format("再收集%d颗星星就能领取奖励，加油！", gift->starnum - stars));
        char progress[32];
        std::snprintf(progress, sizeof(progress), "%d/%d", stars, gift->starnum);
        MainPopup::SetText(GetNode("lb_Jindu"), progress);
        // Stars below the last threshold (a table edited after a gift) show an empty bar.
        const int span = gift->starnum - last;
        // With a last threshold of 10, a next one of 25 and 16 stars, the span is 15 and the bar
        // stands at 6 * 100 / 15 = 40 percent, while "lb_Jindu" reads 16/25.
        const float percent =
            span > 0 ? static_cast<float>(stars - last) * 100.0f / static_cast<float>(span) : 0.0f;
        if (bar)
            bar->SetPercent(percent);
    }
    else
    {
        MainPopup::SetText(GetNode("lb_Jindu"), "领取");
        if (bar)
            bar->SetPercent(100);
        MainPopup::SetText(GetNode("lb_Tips"), "星星已经足够，快来领取奖励吧！");
    }
    return true;
}

bool CUI_Main_Stars::OnClickSure()
{
    const sStarGift* gift = NextGift();
    IMapPart* map = ScreenKit::MapPart();
    ISL_Player* player = ScreenKit::Player();
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // The button takes no touch below the threshold; a direct call then pays nothing either.
    if (!gift || !map || !player || !bag || map->GetPlayerAllStarNum() < gift->starnum)
        return false;
    // Copied by value, so that the goods and the threshold stay the same through the prop change,
    // the save and the tips.
    const sStarGift paid = *gift;
    // If the bag refuses the goods, the prop must not move, or the gift would count as taken
    // without having been paid.
    if (!bag->AddGoods(paid.goodid, paid.goodnum))
        return false;
    // Stores the threshold of the gift and not the player's star count. With 30 stars and
    // thresholds 10 and 20, paying the first stores 10, which leaves the gift at 20 still to be
    // taken.
    player->SetNumProp(PROP_STAR_GIFT, paid.starnum, true);
    (void)player->Save();
    sCommonTips tips;
    tips.goods[paid.goodid] = paid.goodnum;
    tips.style = 1;
    (void)CUI_CommonRewardTips::Present(tips);
    // False here means that the gift just paid was the last one.
    if (!Refresh())
        Hide();
    return true;
}
