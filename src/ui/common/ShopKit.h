#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CSpriteBlur;
class CUIBase;
class IActivityPart;
class IPayEngine;
struct sShopData;
namespace eng
{
class Widget;
}

// What the selling windows share: their look-ups, the pop-up entrance and the grant of a paid
// diamond offer.
namespace ShopKit
{
constexpr int kDiamonds = 1001;

const sShopData* ShopRow(int shopId);
IPayEngine* PayEngine();
IActivityPart* Activity();
bool SavePlayer();

// Adds each (goods, amount) to the bag in order; false when the bag is missing.
bool AddAll(const std::vector<std::pair<int, int>>& contents);
std::map<int, int> AsGoods(const std::vector<std::pair<int, int>>& contents);
// The pop-up with these goods and style.
void ShowTips(const std::map<int, int>& goods, int style);

// The root is anchored at its centre and put at the centre of the visible area; its place.
eng::Vec2 CentreRoot(eng::Widget* root);
// Backdrop below, "dialog", and the root rises from half its height below `home` in 0.5 s.
void Entrance(CUIBase* window, eng::Ptr<CSpriteBlur>& backdrop, eng::Vec2 home);

// How much of `goodsId` the reward grants (0 without the reward or the goods).
int RewardAmount(int rewardId, int goodsId);
// The text of a label or the title of a button; nothing for other widgets.
void SetLabel(eng::Widget* widget, const std::string& text);
// The bonus diamonds a paid offer adds: with `firstPurchaseRule` the first-purchase gift while
// the offer's activity flag is clear and the normal gift once it is set; the normal gift
// otherwise. What the offer's labels promise.
int DiamondBonus(const sShopData& row, bool firstPurchaseRule);

// A paid diamond offer of `row`: grants its reward, sends the analytics under `action`, marks
// the player a payer, pays `DiamondBonus` (setting the activity flag with `firstPurchaseRule`)
// and, when the reward has items, counts the recharge, saves and shows the pop-up. True when
// the pop-up was asked for.
bool GrantDiamondOffer(const sShopData& row, const std::string& action, bool firstPurchaseRule);
} // namespace ShopKit
