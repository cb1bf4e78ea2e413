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

// A paid diamond offer of `row`: grants its reward, sends the analytics under `action`, marks
// the player a payer, pays the bonus (only when the offer's activity flag is set, if
// `firstPurchaseRule`, then sets it; always otherwise) and, when the reward has items, counts
// the recharge, saves and shows the pop-up. True when the pop-up was asked for.
bool GrantDiamondOffer(const sShopData& row, const std::string& action, bool firstPurchaseRule);
} // namespace ShopKit
