/*
 * Shows the new-player package and hands it out. Contents is the single list behind the amount
 * labels, the grant and the reward pop-up, so a change there reaches all three. The player's
 * PROP_NEW_PACKAGE_TAKEN decides whether Take still grants anything.
 */
#include "ui/common/CUI_Common_NewPackage.h"

#include "engine/widget/Widget.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"

const std::vector<std::pair<int, int>>& CUI_Common_NewPackage::Contents()
{
    static const std::vector<std::pair<int, int>> contents = {{1000, 2000}, {1009, 5}, {1002, 1},
                                                              {1003, 1},    {1005, 1}, {1004, 1}};
    return contents;
}

CUI_Common_NewPackage::CUI_Common_NewPackage() : CUIBase(kName, std::string(kName) + ".json") {}

// The index in Contents picks the widget: entry 0 writes "x2000" into Img_Item0, entry 1 "x5" into
// Img_Item1. A new entry needs a matching image in the layout to show its amount.
bool CUI_Common_NewPackage::OnLoadWiget()
{
    m_home = ShopKit::CentreRoot(GetRootNode());
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { Take(); });
    // The amounts as the package gives them.
    for (size_t i = 0; i < Contents().size(); ++i)
        ShopKit::SetLabel(
            ScreenKit::Find(GetNode(ScreenKit::Format("Img_Item%d", static_cast<int>(i))), "Lb_Num"),
            ScreenKit::Format("x%d", Contents()[i].second));
    return true;
}

bool CUI_Common_NewPackage::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Common_NewPackage::OnShowPre(void*, int)
{
    ShopKit::Entrance(this, m_pBlur, m_home);
    return true;
}

bool CUI_Common_NewPackage::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

void CUI_Common_NewPackage::Take()
{
    ISL_Player* player = ScreenKit::Player();
    // Taken once: a second press (or a second show) must not hand out the package again.
    if (!player || player->GetNumProp(PROP_NEW_PACKAGE_TAKEN) != 0 || !ShopKit::AddAll(Contents()))
    {
        // AddAll is the last of the three tests, so nothing is granted without a player or once
        // the prop is set. If AddAll fails, the prop stays unset.
        Hide();
        return;
    }
    player->SetNumProp(PROP_NEW_PACKAGE_TAKEN, 1, true);
    ShopKit::ShowTips(ShopKit::AsGoods(Contents()), 1);
    (void)player->Save();
    Hide();
}
