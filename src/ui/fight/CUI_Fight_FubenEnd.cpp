/*
 * Pays out the gifts of a finished stage and plays their reveal. The payment happens in OnShowPre,
 * before the first animation: goods go from the stage's container to the bag and the player is
 * saved, so the chest and the icons merely show what has already been moved. The chest animations
 * are chained, "appear" before "bom", and Reveal fades in the icons after the second. Hiding drops
 * the backdrop; the chest goes when the widgets are freed or the next show replaces it.
 */
#include "ui/fight/CUI_Fight_FubenEnd.h"

#include "config/IGoodDataLoader.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

namespace
{

// A null widget fails both casts, so a label missing from the layout is skipped.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

} // namespace

CUI_Fight_FubenEnd::CUI_Fight_FubenEnd() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_FubenEnd::OnLoadWiget()
{
    // Taken once at load, before a show animates the root, so each rise is given the same resting
    // place.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    return true;
}

bool CUI_Fight_FubenEnd::OnFreeWiget()
{
    if (m_pChest)
        m_pChest->RemoveFromParent(true);
    m_pChest = nullptr;
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_FubenEnd::OnShowPre(void*, int)
{
    m_goods.clear();
    IContainer* gifts = ScreenKit::Container(CONTAINER_FUBEN_GIFTS);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // The set gives one entry per goods id in ascending order, which fixes the icon order. Its
    // size picks the layout: three kinds use Panel_Reward3.
    std::set<int> held;
    if (gifts)
        gifts->GetAllGoods(held);
    const int kinds = static_cast<int>(held.size());
    eng::Widget* panel = GetNode(ScreenKit::Format("Panel_Reward%d", kinds));
    // Fuben gifts are goods 1000 to 1006: seven kinds at most, one panel each.
    for (int i = 1; i <= 7; ++i)
        if (eng::Widget* other = GetNode(ScreenKit::Format("Panel_Reward%d", i)))
            other->SetVisible(false);
    if (panel && gifts && bag)
    {
        panel->SetVisible(false); // shown when the chest opens
        int i = 0;
        for (int goodsId : held)
        {
            const sGoodData* goods = ScreenKit::GoodData(goodsId);
            if (!goods)
                continue; // unknown goods stay in the stage's container
            // Counted after the lookup, so skipped goods leave no gap in the icon numbers.
            ++i;
            const int count = gifts->GetGoodsNum(goodsId);
            eng::Widget* icon = ScreenKit::Find(panel, ScreenKit::Format("Img_Icon%d", i));
            if (auto* image = dynamic_cast<eng::ImageView*>(icon))
                image->LoadTexture(goods->icon);
            SetText(ScreenKit::Find(icon ? icon : panel, "BMF_Num"), ScreenKit::Format("%d", count));
            if (icon)
                icon->SetVisible(false);
            // Gifts leave the stage's container once the bag has accepted them; if AddGoods fails
            // they stay there and the id is missing from m_goods.
            if (bag->AddGoods(goodsId, count))
            {
                if (IOssEngine* oss = ScreenKit::Oss())
                    oss->OssEvent("FubenOss", goods->englishName, ScreenKit::Format("%d", count));
                gifts->RemoveGoods(goodsId, count);
                m_goods.insert(goodsId);
            }
        }
    }
    eng::Widget* giftPanel = GetNode("Panel_Gift");
    if (m_pChest)
        m_pChest->RemoveFromParent(true);
    m_pChest = nullptr;
    if (giftPanel)
    {
        const eng::Size size = giftPanel->GetContentSize();
        m_pChest =
            ScreenKit::AddArmature(giftPanel, "fuben_jiesuanlihe", {size.width / 2, size.height / 2}, 1);
    }
    eng::Armature* chest = m_pChest.Get();
    ScreenKit::PlayThen(chest, "appear",
                        [this, chest, panel]
                        {
                            ScreenKit::PlayThen(chest, "bom",
                                                [this, chest, panel]
                                                {
                                                    Reveal(panel);
                                                    if (chest)
                                                        chest->Play("normal");
                                                });
                        });
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    // Comes after the transfer loop so that the save includes the new bag contents.
    if (ISL_Player* player = ScreenKit::Player())
        player->Save();
    return true;
}

void CUI_Fight_FubenEnd::Reveal(eng::Node* panel)
{
    if (!panel)
        return;
    panel->SetVisible(true);
    // Icons are looked up until a number is missing, so they must be numbered from 1 without gaps.
    // Icon 1 waits 0.3 seconds; icon 3 waits 0.9 and ends its 0.2 second fade at 1.1.
    for (int i = 1;; ++i)
    {
        eng::Widget* icon = ScreenKit::Find(panel, ScreenKit::Format("Img_Icon%d", i));
        if (!icon)
            break;
        icon->SetVisible(true);
        // Without this the icon would be seen at full strength during its delay.
        icon->SetOpacity(0);
        icon->RunAction(eng::Sequence::Create(eng::Delay::Create(0.3f * static_cast<float>(i)),
                                              eng::FadeIn::Create(0.2f)));
    }
}

bool CUI_Fight_FubenEnd::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}
