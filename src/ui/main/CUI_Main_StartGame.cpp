/*
 * Prepares a level before it is played: shows its goals and best result, sells tools to carry
 * along, takes one stamina and opens the fight layout. OnShowPre() reads the fight id and rebuilds
 * the window; a click on start then leads through the flight of the stamina icon to StatGame(). A
 * tool is paid for as soon as it is chosen: the price leaves the bag and the tool enters the
 * take-tools container, and cancelling reverses both. Whether a slot is chosen is stored only in
 * its widgets, so a change to their brightness or tick also changes what can be refunded.
 */
#include "ui/main/CUI_Main_StartGame.h"

#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IGoodDataLoader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Ease.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "platform/IOssEngine.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "rules/CMathUtil.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIMgr.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace
{

// A new-player package buyer starts these levels without stamina while still early on.
constexpr int kFreeStartLastPoint = 20;

// Accepts either kind of text widget. A dynamic_cast of null gives null, so callers may pass the
// result of a failed lookup.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

void SetVisible(eng::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

// Gives 0 without a map part, and since the lowest unlock point is 1, each tool is then locked.
int MaxPassedPoint()
{
    IMapPart* map = ScreenKit::MapPart();
    return map ? map->GetThoughMaxPointID() : 0;
}

} // namespace

CUI_Main_StartGame::CUI_Main_StartGame() : CUIBase(kName, std::string(kName) + ".json") {}

// Ends a subscription that is still open, so the event engine is not left with a pointer to a
// destroyed sink.
CUI_Main_StartGame::~CUI_Main_StartGame()
{
    Subscribe(false);
}

// Kind 1 is a piece whose value picks kPieces[value - 1], so value 4 gives "UI_xiaochu_lan.png"; a
// value outside 1 to 7 gives an empty path. Kinds 2 and 3 have one picture each and ignore the
// value.
std::string CUI_Main_StartGame::GetIconPath(int kind, int value)
{
    static const char* const kPieces[] = {
        "UI_xiaochu_hong.png", "UI_xiaochu_huang.png", "UI_xiaochu_kafei.png", "UI_xiaochu_lan.png",
        "UI_xiaochu_lv.png",   "UI_xiaochu_zi.png",    "UI_xiaochu_qiqiu.png"};
    switch (kind)
    {
    case 1:
        return value >= 1 && value <= 7 ? kPieces[value - 1] : std::string();
    case 2:
        return "UI_xiaochu_buding_hp1.png";
    case 3:
        return "UI_xiaochu_bingkuai_hp3.png";
    default:
        return {};
    }
}

// The level that must be passed before the tool can be bought. 0 stands for a tool with no such
// level, which FillSlots() keeps locked whatever the player has passed.
int CUI_Main_StartGame::GetUnlockPoint(int goodsId)
{
    switch (goodsId)
    {
    case 1007:
        return 1;
    case 1008:
        return 2;
    case 1011:
        return 3;
    case 1012:
        return 5;
    case 1013:
        return 22;
    default:
        return 0;
    }
}

bool CUI_Main_StartGame::OnLoadWiget()
{
    // The resting position is read at load, before RiseFromBelow() first moves the root; read in
    // the middle of that movement it would be wrong for later shows.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* back = GetNode("Bt_Back"))
        back->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                // Leaving by this button refunds the chosen tools. OnHidePre() refunds nothing, so
                // a refund on hiding has to be made by whoever hides the window.
                for (int slot = 0; slot < kSlots; ++slot)
                    if (IsSlotSelected(slot))
                        CancelTools(slot);
                Hide();
            });
    if (eng::Widget* start = GetNode("Bt_StartGame"))
    {
        start->SetClickCallback([this](eng::Widget*) { OnClickStart(); });
        eng::Size size = start->GetContentSize();
        m_pStartGlow =
            ScreenKit::AddArmature(start, "TeXiao_zhuanniu", {size.width * 0.5f, size.height * 0.5f}, 1);
        if (m_pStartGlow)
            m_pStartGlow->Play("play", eng::LoopMode::Forced);
    }
    // Each callback captures its own copy of the slot number, since the loop variable is gone by
    // the time of the click.
    for (int slot = 0; slot < kSlots; ++slot)
        if (eng::Widget* button = Slot(slot))
            button->SetClickCallback(
                [this, slot](eng::Widget* sender)
                {
                    // Bright means not chosen, so the same button buys on one click and refunds on
                    // the next.
                    if (sender->IsBright())
                        OnSellectTools(slot, eTakeToolsFunc_Click);
                    else
                        CancelTools(slot);
                });
    return true;
}

bool CUI_Main_StartGame::OnFreeWiget()
{
    RemovePowerFly();
    // The member is emptied before the node leaves its parent, and the local pointer keeps the
    // node alive until the removal is done.
    if (eng::Ptr<eng::Armature> glow = m_pStartGlow)
    {
        m_pStartGlow.Reset();
        glow->RemoveFromParent(true);
    }
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    Subscribe(false);
    return true;
}

bool CUI_Main_StartGame::OnShowPre(void* args, int length)
{
    // The argument is untyped memory, so the id is copied out only if the length matches an int
    // exactly. Any other argument leaves the fight id at 0.
    int fightId = 0;
    if (args && length == static_cast<int>(sizeof(fightId)))
        std::memcpy(&fightId, args, sizeof(fightId));

    eng::Widget* root = GetRootNode();
    // m_nShownFight still holds the level of the previous show here, because it is assigned
    // further down. Moving that assignment above this test would make the ad depend on the level
    // being opened now.
    if (CMathUtil::GetRandomInt(0, 100) <= 30 && m_nShownFight > 2 && root)
        root->RunAction(
            eng::Sequence::Create(eng::Delay::Create(1.0f), eng::Call::Create(
                                                                []
                                                                {
                                                                    if (IOssEngine* oss = ScreenKit::Oss())
                                                                        oss->PlayAd(eADType_Interstitial, 1);
                                                                })));
    Subscribe(true);
    RemovePowerFly();

    m_nFightId = m_nShownFight = fightId;
    sFightData* fight = ScreenKit::FightData(fightId);
    m_nPoint = ScreenKit::WayPointOfFight(fightId);
    IMapPart* map = ScreenKit::MapPart();
    int best = map ? map->GetWayPointScore(m_nPoint) : 0;
    SetText(GetNode("Lb_HistoryGrade"), ScreenKit::Format("%d", best));

    // The fourth score is an extra goal that a level may lack: 0 hides "Lb_Key", and otherwise
    // "Bt_Key" lights up once the best score reaches it.
    int star4 = fight ? fight->starScore[3] : 0;
    SetVisible(GetNode("Lb_Key"), star4 != 0);
    if (eng::Widget* key = GetNode("Bt_Key"); key && star4 != 0)
        key->SetBright(best >= star4);

    SetText(GetNode("BMF_Level"), ScreenKit::LevelName(m_nPoint));
    SetText(GetNode("BMF_Title"), ScreenKit::LevelName(m_nPoint));
    SetText(GetNode("Bmf_Grade"), ScreenKit::Format("%d", fight ? fight->starScore[0] : 0));

    int stars = map ? map->GetWayPointStarNum(m_nPoint) : 0;
    for (int i = 1; i <= 3; ++i)
        SetVisible(GetNode(ScreenKit::Format("Img_Stars%d", i)), i <= stars);

    FillTargets(fight ? fight->conditions : std::vector<std::string>());
    // Must run before the last choice is restored, since it rebuilds m_offeredTools, clears the
    // ticks and decides which slots take touches.
    FillSlots();

    std::vector<int> chosen;
    if (map)
        map->GetTakeTools(chosen);
    // Both balances are noted before the restore, and the difference afterwards is what it cost.
    // Tools that could no longer be paid for thus drop out by themselves: 500 gold before and 380
    // after reports 120.
    const int gold = ScreenKit::GoodsCount(kGold);
    const int diamonds = ScreenKit::GoodsCount(kDiamonds);
    // Slots that were just locked take no touch and are passed over. An id that occurs twice among
    // the chosen ones is bought once, because OnSellectTools() returns at once for a selected
    // slot.
    for (int goodsId : chosen)
        for (int slot = 0; slot < static_cast<int>(m_offeredTools.size()) && slot < kSlots; ++slot)
            if (goodsId != 0 && m_offeredTools[slot] == goodsId && Slot(slot) && Slot(slot)->IsTouchEnabled())
                OnSellectTools(slot, eTakeToolsFunc_Restore);
    // The last choice is bought again on its own; the player is told what it cost and how to undo it.
    std::string spent;
    if (const int paid = gold - ScreenKit::GoodsCount(kGold); paid > 0)
        spent += ScreenKit::Format("%d金币", paid);
    if (const int paid = diamonds - ScreenKit::GoodsCount(kDiamonds); paid > 0)
        spent += (spent.empty() ? "" : "、") + ScreenKit::Format("%d钻石", paid);
    SetText(GetNode("Lb_Tools"),
            spent.empty() ? std::string("选择携带道具") : "沿用上次道具，花费" + spent + "，点击可退还");

    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(root, m_home);
    // Depends on m_nFightId through IsFreeStart(), so it has to come after the new id is stored.
    RefreshPowerMarker();
    // FlyStamina() turns the button off when a start is under way, and without this line it would
    // stay off at the next show.
    if (eng::Widget* start = GetNode("Bt_StartGame"))
        start->SetTouchEnabled(true);
    return true;
}

bool CUI_Main_StartGame::OnShowEnd(void*, int)
{
    // The package is offered at way point 5 only, as long as its prop is 0. When the prop changes
    // while this window is subscribed, OnExecute() updates the stamina marker.
    if (m_nPoint == 5 && ScreenKit::GetProp(PROP_NEW_PACKAGE_TAKEN) == 0)
        ScreenKit::ShowWindow("UI_Common_NewPackage");
    return true;
}

// The flying icon hangs on the parent layer and not on this window's root, so hiding the window
// would not take it along.
bool CUI_Main_StartGame::OnHidePre()
{
    Subscribe(false);
    RemovePowerFly();
    return true;
}

bool CUI_Main_StartGame::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Main_StartGame::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                                   int length)
{
    // The context is read as three ints, the first of them the prop id. A shorter context is
    // ignored rather than read past its end.
    int change[3] = {0, 0, 0};
    if (eventId != EVENT_PLAYER_PROP_CHANGED || srcType != EVENT_SRC_PLAYER || !context ||
        length < static_cast<int>(sizeof(change)))
        return;
    std::memcpy(change, context, sizeof(change));
    if (change[0] == PROP_NEW_PACKAGE_TAKEN)
        RefreshPowerMarker();
}

// Slots count from 0 and the widget names from 1, so slot 0 is "Bt_Tools1".
eng::Widget* CUI_Main_StartGame::Slot(int slot)
{
    return GetNode(ScreenKit::Format("Bt_Tools%d", slot + 1));
}

// Both signs are needed: a slot without an offer is dimmed too, but its "Img_OK" is hidden, so
// brightness alone would report it as chosen. The const_cast is there because Slot() is not const;
// the widgets are only read.
bool CUI_Main_StartGame::IsSlotSelected(int slot) const
{
    auto* self = const_cast<CUI_Main_StartGame*>(this);
    eng::Widget* button = self->Slot(slot);
    eng::Widget* ok = ScreenKit::Find(button, "Img_OK");
    return button && ok && ok->IsVisible() && !button->IsBright();
}

// A diamond price of 1 or more wins and the gold price is then ignored: 5 diamonds and 300 gold
// cost 5 diamonds, while 0 diamonds and 300 gold cost 300 gold. Without a goods row the default
// price comes back, which OnSellectTools() and CancelTools() recognise by currency 0.
CUI_Main_StartGame::sPrice CUI_Main_StartGame::PriceOf(int goodsId) const
{
    sPrice price;
    const sGoodData* goods = ScreenKit::GoodData(goodsId);
    if (!goods)
        return price;
    if (goods->diamondPrice.GetNum() < 1)
    {
        price.currency = kGold;
        price.amount = goods->goldPrice.GetNum();
    }
    else
    {
        price.currency = kDiamonds;
        price.amount = goods->diamondPrice.GetNum();
    }
    return price;
}

void CUI_Main_StartGame::FillTargets(const std::vector<std::string>& conditions)
{
    auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView"));
    if (!list)
        return;
    // The item model is set on the first fill only; later shows reuse it and just replace the
    // items.
    if (!list->GetItemModel())
        if (eng::Widget* model = GetNode("Panel_Item"))
            list->SetItemModel(model);
    list->RemoveAllItems();
    for (const std::string& entry : conditions)
    {
        int kind = 0, value = 0, count = 0;
        char rest = 0;
        // The final %c catches surplus text. "1=4+20" reads exactly three fields and gives kind 1,
        // value 4, count 20; "1=4+20x" reads four and "1=4" two, so both are skipped.
        if (std::sscanf(entry.c_str(), "%d=%d+%d%c", &kind, &value, &count, &rest) != 3)
            continue;
        eng::Widget* item = list->PushBackDefaultItem();
        if (!item)
            return;
        if (auto* icon = dynamic_cast<eng::ImageView*>(ScreenKit::Find(item, "Img_Icon")))
            icon->LoadTexture(GetIconPath(kind, value));
        SetText(ScreenKit::Find(item, "BMF_Num"), ScreenKit::Format("%d", count));
    }
}

void CUI_Main_StartGame::FillSlots()
{
    // Emptied first, so that a missing loader leaves no offers from the previous show; each slot
    // then appears as an empty, locked one.
    m_offeredTools.clear();
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    if (IGoodDataLoader* goods = tables ? tables->GetGoodDataLoader() : nullptr)
        goods->GetAllTakeGoods(m_offeredTools);
    int passed = MaxPassedPoint();
    for (int slot = 0; slot < kSlots; ++slot)
    {
        eng::Widget* button = Slot(slot);
        if (!button)
            continue;
        // A tick left from the previous show would, on a dimmed button, still make
        // IsSlotSelected() report the slot as chosen.
        SetVisible(ScreenKit::Find(button, "Img_OK"), false);
        bool offered = slot < static_cast<int>(m_offeredTools.size());
        for (const char* part : {"Img_Icon", "Label_Name", "Bmf_Price", "Img_Price"})
            SetVisible(ScreenKit::Find(button, part), offered);
        if (!offered)
        {
            // A slot beyond the offers shows the lock without a text, as there is no level that
            // would open it.
            SetVisible(ScreenKit::Find(button, "Img_Lock"), true);
            SetVisible(ScreenKit::Find(button, "Lb_LockDesc"), false);
            button->SetBright(false);
            button->SetTouchEnabled(false);
            continue;
        }
        int goodsId = m_offeredTools[slot];
        const sGoodData* goods = ScreenKit::GoodData(goodsId);
        sPrice price = PriceOf(goodsId);
        if (auto* icon = dynamic_cast<eng::ImageView*>(ScreenKit::Find(button, "Img_Icon")))
            icon->LoadTexture(goods ? goods->icon : std::string());
        SetText(ScreenKit::Find(button, "Label_Name"), goods ? goods->name : std::string());
        SetText(ScreenKit::Find(button, "Bmf_Price"), ScreenKit::Format("%d", price.amount));
        if (auto* currency = dynamic_cast<eng::ImageView*>(ScreenKit::Find(button, "Img_Price")))
            currency->LoadTexture(price.currency == kGold ? "UI_top_jinbi.png" : "UI_top_zhuangshi.png");
        int unlock = GetUnlockPoint(goodsId);
        // Tool 1012 has unlock point 5: with 4 as the highest level passed it stays locked and the
        // label names level 5, with 5 it opens.
        bool locked = unlock == 0 || passed < unlock;
        SetText(ScreenKit::Find(button, "Lb_LockDesc"),
                unlock == 0 ? std::string("敬请期待") : ScreenKit::Format("过第%d关解锁", unlock));
        SetVisible(ScreenKit::Find(button, "Lb_LockDesc"), locked);
        SetVisible(ScreenKit::Find(button, "Img_Lock"), locked);
        // A locked slot stays bright as well, since dimming is part of the sign for a chosen tool;
        // the lock works through the touch flag.
        button->SetBright(true);
        button->SetTouchEnabled(!locked);
    }
}

// Payment comes first, then the tool, then the tick, so a payment that fails adds no tool and
// leaves the slot unchosen. The func argument matters only when the money is short.
void CUI_Main_StartGame::OnSellectTools(int slot, eTakeToolsFunc func)
{
    if (slot < 0 || slot >= static_cast<int>(m_offeredTools.size()) || IsSlotSelected(slot))
        return;
    eng::Widget* button = Slot(slot);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    IContainer* take = ScreenKit::Container(CONTAINER_TAKE_TOOLS);
    if (!button || !bag || !take)
        return;
    int goodsId = m_offeredTools[slot];
    sPrice price = PriceOf(goodsId);
    if (price.currency == 0)
        return; // no goods row: nothing to sell
    if (bag->GetGoodsNum(price.currency) < price.amount)
    {
        // A click that lacks diamonds leads to the diamond shop. While the last choice is being
        // restored the tool is silently left out, and a lack of gold opens no window in either
        // case.
        if (price.currency == kDiamonds && func == eTakeToolsFunc_Click)
            ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return;
    }
    // A price of 0 skips the removal, and the tool is handed over for nothing.
    if (price.amount > 0 && !bag->RemoveGoods(price.currency, price.amount))
        return;
    take->AddGoods(goodsId, 1);
    SetVisible(ScreenKit::Find(button, "Img_OK"), true);
    button->SetBright(false);
}

// The tool is taken out of the container before money goes back, so a tool that is no longer there
// brings no refund. The amount is looked up again through PriceOf(), the same source the sale
// used.
bool CUI_Main_StartGame::CancelTools(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(m_offeredTools.size()) || !IsSlotSelected(slot))
        return false;
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    IContainer* take = ScreenKit::Container(CONTAINER_TAKE_TOOLS);
    int goodsId = m_offeredTools[slot];
    if (!bag || !take || !take->RemoveGoods(goodsId, 1))
        return false;
    sPrice price = PriceOf(goodsId);
    if (price.currency != 0 && price.amount > 0)
        bag->AddGoods(price.currency, price.amount);
    eng::Widget* button = Slot(slot);
    // No null check is needed, because IsSlotSelected() above is true only if the button exists.
    button->SetBright(true);
    SetVisible(ScreenKit::Find(button, "Img_OK"), false);
    return true;
}

// All three conditions must hold. With the package taken and level 20 as the highest passed,
// levels up to 20 are free; once level 21 is passed, even level 3 costs stamina again.
bool CUI_Main_StartGame::IsFreeStart()
{
    return ScreenKit::GetProp(PROP_NEW_PACKAGE_TAKEN) == 1 && MaxPassedPoint() <= kFreeStartLastPoint &&
           m_nFightId <= kFreeStartLastPoint;
}

void CUI_Main_StartGame::RefreshPowerMarker()
{
    bool free = IsFreeStart();
    SetVisible(GetNode("Img_Noxin"), free);
    SetVisible(GetNode("Img_Xin"), !free);
}

// Stamina is removed before the animation begins, so from there on the flight has to end in
// StatGame(), or the player would have paid for no fight.
void CUI_Main_StartGame::OnClickStart()
{
    if (IsFreeStart())
    {
        StatGame();
        return;
    }
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    if (!bag || bag->GetGoodsNum(kStamina) < 1)
    {
        ScreenKit::ShowWindow("UI_Main_PowerShop");
        return;
    }
    if (!bag->RemoveGoods(kStamina, 1))
        return;
    FlyStamina();
}

void CUI_Main_StartGame::FlyStamina()
{
    eng::Widget* root = GetRootNode();
    eng::Node* layer = root ? root->GetParent() : nullptr;
    // Without a layer there is nothing to fly on, but the stamina is already paid, so the fight
    // starts directly. The same holds below when the armature cannot be created.
    if (!layer)
    {
        StatGame();
        return;
    }
    // The stamina icon of the title bar; the top left corner without one.
    eng::Size visible = eng::Director::Get().GetVisibleSize();
    eng::Vec2 from{60, visible.height - 40};
    if (CUIBase* title = CUIMgr::getInstance()->GetWnd("UI_Main_Tital"))
        if (eng::Widget* icon = title->GetNode("Bt_tili"))
            from = ScreenKit::WorldCentre(icon);
    eng::Widget* target = GetNode("Img_Power");
    eng::Vec2 to = target ? ScreenKit::WorldCentre(target) : ScreenKit::WorldCentre(root);

    eng::Vec2 d = to - from;
    eng::Vec2 n;
    if (std::fabs(d.x) > 1e-3f)
    {
        // Scales (1, -dy/dx) to length 1, which is the direction of d with its slope mirrored and
        // x kept positive. For d = (300, -400) it is (1, 1.33) with length 1.67, so n becomes
        // (0.6, 0.8).
        n = {1.0f, -d.y / d.x};
        n = n / n.Length();
    }
    else
        n = {0.0f, d.y > 0 ? -1.0f : 1.0f}; // the limit of (1, -dy/dx) as dx goes to 0 from above
    // The control points sit at one third and two thirds of the way, pushed back along n. With d =
    // (300, -400) they lie at about (-80, -373) and (152, -331) from the start, so the path bends
    // most near its beginning.
    eng::Vec2 c1 = from + d / 3.0f - n * 300.0f;
    eng::Vec2 c2 = from + d * (2.0f / 3.0f) - n * 80.0f;

    RemovePowerFly();
    // The icon is a child of the layer, one step above the root in z-order, so it is drawn over
    // the window. World positions are converted to the layer's space for that reason.
    m_pPowerFly = ScreenKit::AddArmature(layer, "UI_Main_Power", layer->ConvertToNodeSpace(from),
                                         root->GetLocalZOrder() + 1);
    if (!m_pPowerFly)
    {
        StatGame();
        return;
    }
    m_pPowerFly->Play("move", eng::LoopMode::Forced);
    ScreenKit::PlayEffect("TimeFly");
    // A second click during the flight would take another stamina, so the button stays off until
    // the next show.
    if (eng::Widget* start = GetNode("Bt_StartGame"))
        start->SetTouchEnabled(false);
    // The icon flies for 0.8 seconds and then plays "baozha"; the fight is opened only when that
    // has finished.
    m_pPowerFly->RunAction(eng::Sequence::Create(
        eng::EaseSineInOut::Create(eng::BezierTo::Create(0.8f, layer->ConvertToNodeSpace(c1),
                                                         layer->ConvertToNodeSpace(c2),
                                                         layer->ConvertToNodeSpace(to))),
        eng::Call::Create(
            [this]
            {
                ScreenKit::PlayEffect("SkillUp");
                ScreenKit::PlayThen(m_pPowerFly.Get(), "baozha",
                                    [this]
                                    {
                                        RemovePowerFly();
                                        StatGame();
                                    });
            })));
}

// May be called with no icon present. The member is cleared before the removal, so a nested call
// finds nothing left to remove.
void CUI_Main_StartGame::RemovePowerFly()
{
    if (eng::Ptr<eng::Armature> fly = m_pPowerFly)
    {
        m_pPowerFly.Reset();
        fly->RemoveFromParent(true);
    }
}

void CUI_Main_StartGame::StatGame()
{
    std::vector<int> taken;
    if (IContainer* take = ScreenKit::Container(CONTAINER_TAKE_TOOLS))
    {
        // The set yields each id once and in ascending order, whatever order the tools were chosen
        // in.
        std::set<int> ids;
        take->GetAllGoods(ids);
        IOssEngine* oss = ScreenKit::Oss();
        for (int goodsId : ids)
        {
            const sGoodData* goods = ScreenKit::GoodData(goodsId);
            // A tool without a goods row is left out of both the stored list and the statistics.
            if (!goods)
                continue;
            taken.push_back(goodsId);
            if (oss)
                oss->OssEvent("GoodsConsume", "TakeTools", goods->name);
        }
    }
    if (IMapPart* map = ScreenKit::MapPart())
    {
        map->UpdateTakeList(taken);
        map->SetPlayerStayPoint(m_nFightId);
    }
    // Passed as a pointer with its size, the same form in which OnShowPre() receives its own id.
    int fightId = m_nFightId;
    if (ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName))
        fight->Show(&fightId, static_cast<int>(sizeof(fightId)));
}

// Returns at once when the wanted state is already reached, so showing, hiding, freeing and
// destruction can each call it without tracking the others. Without an event engine the flag is
// set to false, and the next show tries again.
void CUI_Main_StartGame::Subscribe(bool on)
{
    if (on == m_bSubscribed)
        return;
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
    {
        m_bSubscribed = false;
        return;
    }
    // Both calls pass the same base pointer, event, source and id, so that the removal names
    // exactly what was registered.
    auto* sink = static_cast<IEventExecuteSink*>(this);
    if (on)
        events->Subscibe(sink, EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER, 0, "玩家属性发生变化");
    else
        events->UnSubscibe(sink, EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER, 0);
    m_bSubscribed = on;
}
