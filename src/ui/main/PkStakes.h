#pragma once

#include "engine/base/Math.h"

#include <string>

namespace eng
{
class Node;
class Widget;
} // namespace eng

// What the PK windows share: the four stakes and the names that go with them, buying a
// battle, and the look-ups of the PK screens.
namespace PkStakes
{
struct sStake
{
    const char* label;  // the analytics action
    const char* button; // the buy button
    const char* panel;  // the panel with price and reward
    int fightId;
    int playedProp;
    int wonProp;
    int currency; // goods id: 1000 gold, 1001 diamonds
};

constexpr int kStakeCount = 4;
constexpr int kGold = 1000;
constexpr int kDiamond = 1001;
constexpr int kStamina = 1009;

// Any value outside 0..3 stands for stake 0.
const sStake& Stake(int stake);
int Price(int stake);
int Reward(int stake);
int BagCount(int goodsId);

// Pays one stamina and the price and opens the battle (the fight layout with its fight id).
// Short of diamonds opens the diamond shop, short of stamina the stamina shop; short of gold
// does nothing. With `report` the start window's analytics event goes out. False when
// nothing was taken.
bool Buy(int stake, bool report);

// Gold buttons bright and touchable only when the bag holds their price.
void MarkGoldButtons(eng::Node* root);
// Every stake's button to its handler and its panel's "Bl_Price" and "Bl_Reward".
void FillStakes(eng::Node* root);

// Text of a Text, TextBMFont or TextAtlas widget; nothing for others.
void SetText(eng::Widget* widget, const std::string& text);
// The node drops half its height below `home` and rises back in 0.5 s with a back-out ease.
void SlideIn(eng::Node* node, eng::Vec2 home);
// The analytics category: players who have paid before are told apart.
const char* PayerCategory();
} // namespace PkStakes
