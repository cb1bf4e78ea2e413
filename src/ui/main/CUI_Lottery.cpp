/*
 * Runs a prize draw: it takes the price from the bag, picks slots by weight, moves a light round
 * the slots and pays each prize as its light run ends. A click goes through Draw, which charges
 * and queues row positions in m_pending, then through AfterDraw, which starts PlayLotteryAction.
 * PlayLotteryActionEnd pays one queued position and starts the next run until the queue is empty.
 * The queue also marks a draw in progress: while it holds anything, new draws and table deliveries
 * are not taken. If the widgets are freed in the middle, PayPendingNow hands out the rest.
 */
#include "ui/main/CUI_Lottery.h"

#include "config/CIniReader.h"
#include "config/CTableRecords.h"
#include "config/ICSVIterator.h"
#include "config/IGoodDataLoader.h"
#include "config/IScriptLoader.h"
#include "core/CTyDalayTime.h"
#include "core/CTySerial.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/anim/Armature.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IPackPart.h"
#include "rules/CMathUtil.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/MainPopup.h"

namespace
{
constexpr const char* kArmature = "TeXiao_Tongyong_Baozha";
// This table, kColumns and kPriceCards are indexed by eLotteryDraw, so the place of an entry must
// match the enum.
constexpr const char* kDrawButtons[LOTTERY_DRAW_KINDS] = {"Bt_jinbi", "Bt_zuanshi", "Bt_zuanshi10",
                                                          "Bt_liquan"};
constexpr const char* kColumns[LOTTERY_DRAW_KINDS] = {"jb", "zs", "zs10", "lq"};
constexpr int kResultCells = 10;
constexpr int kSingleCell = 2; // a single draw shows its prize in the middle of the first row
constexpr float kRewardStaySeconds = 8.0f;
constexpr float kRewardFadeSeconds = 2.0f;

// The price cards of each paid draw, tested in this order: a later card held replaces the
// factor of an earlier one. The voucher draw has none.
struct sPriceCards
{
    int first;
    int second;
};
// The voucher's zeros are not read, because GetPrice returns before it looks at cards for that
// draw.
constexpr sPriceCards kPriceCards[LOTTERY_DRAW_KINDS] = {{2003, 2002}, {2005, 2004}, {2007, 2006}, {0, 0}};

ITrusteeshipEngine* Trust()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTrusteeshipEngine() : nullptr;
}

IScriptLoader* Scripts()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetScriptLoader() : nullptr;
}

void SendOss(const std::string& category, const std::string& action, const std::string& label)
{
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent(category, action, label);
}
} // namespace

CUI_Lottery::CUI_Lottery() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Lottery::~CUI_Lottery()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
}

bool CUI_Lottery::OnCreate()
{
    for (int& total : m_weightTotals)
        total = 0;
    // A missing table leaves the window without slots: every draw button stays off.
    if (IScriptLoader* scripts = Scripts())
        (void)scripts->LoadFile(basic_path<char>(kTable), this);
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    m_goldPrice = ini ? ini->getInt("LOTTERY", "LOTTERY_JINBI", 0) : 0;
    m_diamondPrice = ini ? ini->getInt("LOTTERY", "LOTTERY_ZUANSHI", 0) : 0;
    m_tenPrice = ini ? ini->getInt("LOTTERY", "LOTTERY_ZUANSHI_SHI", 0) : 0;
    return true;
}

bool CUI_Lottery::OnRelease()
{
    // Stopped before the rows are cleared, since the end callback reads m_rows by position.
    StopLight();
    // The loader keeps its sinks for later deliveries; unregistering an unknown one does nothing.
    if (IScriptLoader* scripts = Scripts())
        scripts->UnRegisterSink(basic_path<char>(kTable), this);
    m_rows.clear();
    return true;
}

bool CUI_Lottery::OnFileLoad(basic_path<char>, ICSVIterator* table, tinyxml2::XMLDocument*)
{
    // Prizes still to be shown are positions in the rows they were drawn from, so a delivery
    // during a draw is not taken.
    if (!table || !m_pending.empty())
        return true;
    // A repeated delivery replaces the slots rather than adding a second set.
    m_rows.clear();
    for (int& total : m_weightTotals)
        total = 0;
    CTableRecords::ForEach(*table,
                           [this](ICSVIterator& cells)
                           {
                               sLotteryRow row;
                               row.index = CTableRecords::Int(cells, "index");
                               row.goodsId = CTableRecords::Int(cells, "goodid");
                               row.uiName = CTableRecords::Text(cells, "UiName");
                               row.amount = CTableRecords::Int(cells, "num");
                               for (int d = 0; d < LOTTERY_DRAW_KINDS; ++d)
                               {
                                   row.weights[d] = CTableRecords::Int(cells, kColumns[d]);
                                   // RandomGood draws from 1 up to this total, so it has to stay
                                   // the exact sum of the column over m_rows.
                                   m_weightTotals[d] += row.weights[d];
                               }
                               // This serves a delivery that comes while the widgets exist;
                               // OnLoadWiget fills the pointer for rows that came earlier.
                               row.slotWidget = GetNode(row.uiName);
                               m_rows.push_back(row);
                           });
    return true;
}

bool CUI_Lottery::OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                               tinyxml2::XMLDocument* document)
{
    return OnFileLoad(fileName, table, document);
}

bool CUI_Lottery::OnLoadWiget()
{
    // Kept as the resting position that ShopKit::Entrance is given at each show.
    if (eng::Widget* root = GetRootNode())
        m_home = root->GetPosition();
    for (sLotteryRow& row : m_rows)
    {
        row.slotWidget = GetNode(row.uiName);
        if (!row.slotWidget)
            continue;
        if (ScreenKit::GoodData(row.goodsId))
            ShowPrize(row.slotWidget, row.goodsId, row.amount, "X%d", true);
        if (eng::Widget* bright = ScreenKit::Find(row.slotWidget, "Im_Bright"))
            bright->SetVisible(false);
    }
    // m_nLitSlot is not reset when the widgets are freed, so a reload lights the slot where the
    // last run ended. A position outside the rows lights nothing.
    SetIndexBright(m_nLitSlot);
    if (eng::Widget* glow = GetNode("Im_ScreenBright"))
        glow->SetVisible(false);

    auto wire = [this](const char* name, bool (CUI_Lottery::*click)())
    {
        if (eng::Widget* button = GetNode(name))
            button->SetClickCallback([this, click](eng::Widget*) { (void)(this->*click)(); });
    };
    wire(kDrawButtons[LOTTERY_DRAW_GOLD], &CUI_Lottery::OnClickJinbi);
    wire(kDrawButtons[LOTTERY_DRAW_DIAMOND], &CUI_Lottery::OnClickZuanshi);
    wire(kDrawButtons[LOTTERY_DRAW_TEN], &CUI_Lottery::OnClickZuanshi10);
    wire(kDrawButtons[LOTTERY_DRAW_VOUCHER], &CUI_Lottery::OnClickLiquan);
    if (eng::Widget* close = GetNode("Bt_shutdown"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });

    for (int i = 0; i < kResultCells; ++i)
    {
        eng::Widget* cell = GetNode(ScreenKit::Format("Im_Rewrad_%d", i));
        if (!cell)
            continue;
        cell->SetVisible(true);
        // The cell starts transparent but visible, and ActiveLotteryShow later hides it.
        // PushOneGood therefore has to set both visibility and opacity to bring a prize up.
        cell->SetOpacity(0);
        cell->SetCascadeOpacityEnabled(true);
        const eng::Size size = cell->GetContentSize();
        if (eng::Ptr<eng::Armature> armature =
                ScreenKit::AddArmature(cell, kArmature, {size.width / 2, size.height / 2}, 0))
        {
            // PushOneGood finds the burst by this name.
            armature->SetName("Armature");
            // A node follows its parent's opacity only when it cascades itself.
            armature->SetCascadeOpacityEnabled(true);
        }
    }
    return true;
}

// The light is stopped first, so that no later end callback works on freed widgets. The queued
// prizes are then paid at once, because their price was already taken in Draw. Both need m_rows
// unchanged, as the queue holds positions in it.
bool CUI_Lottery::OnFreeWiget()
{
    StopLight();
    PayPendingNow();
    ScreenKit::RemoveBackdrop(m_pBlur);
    for (sLotteryRow& row : m_rows)
        row.slotWidget = nullptr;
    m_nShowMode = 0;
    m_nShownCount = 0;
    return true;
}

bool CUI_Lottery::OnShowPre(void*, int)
{
    // Touch goes on for all five buttons first, then UpdataFace_All turns off the draws that
    // cannot be made. In the other order an unaffordable button would become touchable again.
    ExLockWindow(true);
    UpdataFace_All();
    IClientGlobal* client = GetClientGlobal();
    // The timer has no end of its own; OnHideEnd kills it.
    if (ITimerAxis* timers = client ? client->GetTimerAxis() : nullptr)
        (void)timers->SetTimer(kBlinkTimer, kBlinkMs, this, ITimerAxis::kInfinite, "lottery lamps");
    ShopKit::Entrance(this, m_pBlur, m_home);
    return true;
}

bool CUI_Lottery::OnHideEnd()
{
    IClientGlobal* client = GetClientGlobal();
    if (ITimerAxis* timers = client ? client->GetTimerAxis() : nullptr)
        (void)timers->KillTimer(kBlinkTimer, this);
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

// Both lamps get the same state, which flips on each tick.
void CUI_Lottery::OnTimer(unsigned int timerId)
{
    if (timerId != kBlinkTimer)
        return;
    for (const char* lamp : {"Bt_Bright_big", "Bt_Bright_small"})
        if (eng::Widget* widget = GetNode(lamp))
            widget->SetBright(m_bBlinkOn);
    m_bBlinkOn = !m_bBlinkOn;
}

// Fills a slot, the screen or a result cell alike, since each has its own "Im_icon" and "Bl_num".
// A null cell or unknown goods leaves the widget as it was.
void CUI_Lottery::ShowPrize(eng::Widget* cell, int goodsId, int amount, const char* numberFormat,
                            bool hideSingle)
{
    const sGoodData* goods = ScreenKit::GoodData(goodsId);
    if (!cell || !goods)
        return;
    MainPopup::SetPicture(ScreenKit::Find(cell, "Im_icon"), goods->icon);
    if (eng::Widget* number = ScreenKit::Find(cell, "Bl_num"))
    {
        // With hideSingle an amount of 0 or 1 shows no number; without it just 1 is hidden, so 0
        // would read "x0".
        const bool hidden = hideSingle ? amount <= 1 : amount == 1;
        number->SetVisible(!hidden);
        if (!hidden)
            MainPopup::SetText(number, ScreenKit::Format(numberFormat, amount));
    }
}

// Moves the light to one slot and copies its prize to the screen panel. A position outside the
// rows or a row with unknown goods changes nothing, so the former slot stays lit.
void CUI_Lottery::SetIndexBright(int position)
{
    if (position < 0 || position >= static_cast<int>(m_rows.size()))
        return;
    const sLotteryRow& lit = m_rows[static_cast<std::size_t>(position)];
    if (!ScreenKit::GoodData(lit.goodsId))
        return;
    // All slots go dark before the one is lit, so this does not need to know which slot was lit
    // before.
    for (const sLotteryRow& row : m_rows)
        if (eng::Widget* bright = row.slotWidget ? ScreenKit::Find(row.slotWidget, "Im_Bright") : nullptr)
            bright->SetVisible(false);
    if (eng::Widget* bright = lit.slotWidget ? ScreenKit::Find(lit.slotWidget, "Im_Bright") : nullptr)
        bright->SetVisible(true);
    ShowPrize(GetNode("Panel_Screen"), lit.goodsId, lit.amount, "x%d", true);
}

// Weighted pick: r is taken from 1 to the column's total, and each row that is too light to reach
// it is subtracted. With weights 10, 30 and 60 and r = 35, the first row leaves 25, and the
// second, with 30, wins as position 1. A row of weight 0 cannot win in the loop, as r stays at 1
// or more. The fallback 0 is a valid position only because Draw refuses an empty table.
int CUI_Lottery::RandomGood(eLotteryDraw draw) const
{
    int r = CMathUtil::GetRandomInt(1, m_weightTotals[draw]);
    for (std::size_t i = 0; i < m_rows.size(); ++i)
    {
        const int weight = m_rows[i].weights[draw];
        if (weight >= r)
            return static_cast<int>(i);
        r -= weight;
    }
    return 0;
}

// The price for the whole draw, not per prize. Holding a card is enough for its factor; it is not
// used up here or in Draw.
int CUI_Lottery::GetPrice(eLotteryDraw draw) const
{
    if (draw == LOTTERY_DRAW_VOUCHER)
        return 1;
    const int base = draw == LOTTERY_DRAW_GOLD      ? m_goldPrice.GetNum()
                     : draw == LOTTERY_DRAW_DIAMOND ? m_diamondPrice.GetNum()
                                                    : m_tenPrice.GetNum();
    int price = base;
    for (int card : {kPriceCards[draw].first, kPriceCards[draw].second})
    {
        const sGoodData* goods = ScreenKit::GoodData(card);
        // The factor applies to `base`, not to the price so far, so cards do not add up: with a
        // base of 100 and held cards of 0.75 and then 0.5 the price is 50, not 37. The cast drops
        // any fraction.
        if (goods && ScreenKit::GoodsCount(card) > 0)
            price = static_cast<int>(base * goods->param);
    }
    return price;
}

void CUI_Lottery::SetFace(const char* button, bool enabled)
{
    if (eng::Widget* widget = GetNode(button))
    {
        widget->SetTouchEnabled(enabled);
        widget->SetBright(enabled);
    }
}

void CUI_Lottery::UpdataFace(eLotteryDraw draw)
{
    // Draw charges by the same GetPrice, so the label and the charge agree as long as the held
    // cards do not change in between.
    const int price = GetPrice(draw);
    if (eng::Widget* button = GetNode(kDrawButtons[draw]))
        MainPopup::SetText(ScreenKit::Find(button, "Bl_price"), ScreenKit::Format("x%d", price));
    // A lack of diamonds is met on the touch (the purchase window), so those buttons stay on.
    bool affordable = true;
    if (draw == LOTTERY_DRAW_GOLD)
        affordable = ScreenKit::GoodsCount(kGold) >= price;
    else if (draw == LOTTERY_DRAW_VOUCHER)
        affordable = ScreenKit::GoodsCount(kVoucher) >= price;
    SetFace(kDrawButtons[draw], !m_rows.empty() && affordable);
}

void CUI_Lottery::UpdataFace_All()
{
    UpdataFace_Jinbi();
    UpdataFace_Zuanshi();
    UpdataFace_Zuanshi10();
    UpdataFace_Liquan();
}

// `enable` true unlocks and false locks, whatever the name suggests. Just touch changes, so the
// buttons keep their look during a draw. Unlocking ignores prices, so the callers that unlock run
// UpdataFace_All right after it.
void CUI_Lottery::ExLockWindow(bool enable)
{
    for (const char* name : {"Bt_jinbi", "Bt_zuanshi", "Bt_zuanshi10", "Bt_liquan", "Bt_shutdown"})
        if (eng::Widget* button = GetNode(name))
            button->SetTouchEnabled(enable);
}

// Charges once and queues `count` positions; the prizes themselves are paid later by
// PlayLotteryActionEnd or PayPendingNow. False means that nothing was taken and nothing queued.
// The queue check keeps a second draw from mixing its prizes with one still running.
bool CUI_Lottery::Draw(eLotteryDraw draw, int count, const char* prizeAction)
{
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // An empty table has no slot to win, so nothing may be paid for it.
    if (!bag || m_rows.empty() || !m_pending.empty())
        return false;
    // Read before the bag changes, so the check, the charge and the reported number use one value.
    const int price = GetPrice(draw);
    switch (draw)
    {
    case LOTTERY_DRAW_GOLD:
        if (bag->GetGoodsNum(kGold) < price)
            return false;
        (void)bag->AddGoods(kGold, -price);
        SendOss("GoodsConsume", "choujiang", ScreenKit::Format("jinbi=%d", price));
        break;
    case LOTTERY_DRAW_DIAMOND:
    case LOTTERY_DRAW_TEN:
        if (bag->GetGoodsNum(kDiamonds) < price)
        {
            (void)ScreenKit::ShowWindow("UI_Common_BuyDimond");
            return false;
        }
        (void)bag->AddGoods(kDiamonds, -price);
        SendOss("GoodsConsume", "choujiang", ScreenKit::Format("zuanshi%d", price));
        break;
    default:
        if (bag->GetGoodsNum(kVoucher) < 1)
            return false;
        (void)bag->AddGoods(kVoucher, -1);
        SendOss("GoodsConsume", "choujiang", "chaojiangliquan=1");
        break;
    }
    for (int i = 0; i < count; ++i)
    {
        // The result is decided here; the light that follows merely travels to it.
        const int position = RandomGood(draw);
        m_pending.push_back(position);
        const sLotteryRow& row = m_rows[static_cast<std::size_t>(position)];
        if (const sGoodData* goods = ScreenKit::GoodData(row.goodsId))
            SendOss("LotterySystem", prizeAction, goods->englishName + "=" + std::to_string(row.amount));
    }
    return true;
}

// The order matters. UpdataFace_All can switch touch on, so it has to run before PlayLotteryAction
// locks the buttons. ActiveLotteryShow has to set the mode first, because without the engine
// PlayLotteryAction pays and shows the prizes before it returns.
void CUI_Lottery::AfterDraw(int mode)
{
    UpdataFace_All();
    ActiveLotteryShow(mode);
    PlayLotteryAction();
    ScreenKit::PlayEffect("UI_buttonstart");
}

bool CUI_Lottery::OnClickJinbi()
{
    if (!Draw(LOTTERY_DRAW_GOLD, 1, "jinbichoujiang"))
        return false;
    AfterDraw(1);
    ScreenKit::RecordAchieve(ACHIEVE_GOLD_LOTTERY);
    return true;
}

bool CUI_Lottery::OnClickZuanshi()
{
    if (!Draw(LOTTERY_DRAW_DIAMOND, 1, "zuanshichoujiang"))
        return false;
    AfterDraw(1);
    ScreenKit::RecordAchieve(ACHIEVE_DIAMOND_LOTTERY);
    return true;
}

bool CUI_Lottery::OnClickZuanshi10()
{
    // One price and one achievement record cover the whole series. It counts as the same
    // achievement as a single diamond draw.
    if (!Draw(LOTTERY_DRAW_TEN, kTenDraws, "zuanshishilianchou"))
        return false;
    AfterDraw(kTenDraws);
    ScreenKit::RecordAchieve(ACHIEVE_DIAMOND_LOTTERY);
    return true;
}

bool CUI_Lottery::OnClickLiquan()
{
    // Unlike the paid draws, this one records no achievement.
    if (!Draw(LOTTERY_DRAW_VOUCHER, 1, "liquanchoujiang"))
        return false;
    AfterDraw(1);
    return true;
}

// Lights the way to the last queued position, which stays in the queue until PlayLotteryActionEnd
// takes it. It runs once per prize, so a series locks the buttons again before each run.
void CUI_Lottery::PlayLotteryAction()
{
    ExLockWindow(false);
    if (eng::Widget* glow = GetNode("Im_ScreenBright"))
        glow->SetVisible(false);
    if (m_pending.empty() || m_rows.empty())
        return;
    const int target = m_pending.back();
    const int slots = static_cast<int>(m_rows.size());
    CTySerial* run = CTySerial::create();
    // Goes on for at least kMinLightSteps and then to the next time the target comes up, so the
    // extra is less than one round. With 10 slots, the light at 2, the target 5 and a minimum of
    // 20, it would take 23 steps.
    for (int steps = 0; steps < kMinLightSteps || m_nLitSlot != target; ++steps)
    {
        m_nLitSlot = (m_nLitSlot + 1) % slots;
        // Each step is given its own slot number, because m_nLitSlot is already at the target when
        // the light starts to move.
        run->PushBack(CLotteryAction::create(this, m_nLitSlot));
        run->PushBack(CTyDalayTime::create(kLightStepSeconds));
    }
    ITrusteeshipEngine* trust = Trust();
    // Once the engine has accepted the run, this code does not touch it again; a refused run is
    // released below.
    if (!trust || !trust->RunChannelAction(
                      kLightChannel, run, [this](void*) { PlayLotteryActionEnd(); }, nullptr, true))
    {
        // Without the engine the prize is still paid, only without the light.
        run->Release();
        SetIndexBright(target);
        PlayLotteryActionEnd();
    }
}

// Pays and shows one prize, then either ends the draw or goes on to the next. An empty queue means
// the prizes were already paid, so a late call does nothing.
void CUI_Lottery::PlayLotteryActionEnd()
{
    if (m_pending.empty())
        return;
    // Prizes come out in reverse order of drawing: positions drawn as 4, 7, 1 are paid as 1, 7, 4.
    // The entry leaves the queue before the payment, so PayPendingNow cannot pay it again.
    const int target = m_pending.back();
    m_pending.pop_back();
    m_nLitSlot = target;
    const sLotteryRow& row = m_rows[static_cast<std::size_t>(target)];
    if (IContainer* bag = ScreenKit::Container(CONTAINER_BAG))
        (void)bag->AddGoods(row.goodsId, row.amount);
    PushOneGood(row.goodsId, row.amount);
    if (eng::Widget* glow = GetNode("Im_ScreenBright"))
        glow->SetVisible(true);
    if (m_pending.empty())
    {
        // Unlocking comes before UpdataFace_All, as in OnShowPre, so buttons that are now too
        // expensive end up off.
        ShutDownLotteryShow();
        ExLockWindow(true);
        UpdataFace_All();
        return;
    }
    // The pause uses the light's channel, so StopLight cancels it too. When the engine is missing
    // or refuses, the next run follows directly, and the rest of a series is paid within nested
    // calls.
    ITrusteeshipEngine* trust = Trust();
    if (!trust || !trust->RunChannelAction(
                      kLightChannel, CTyDalayTime::create(kBetweenPrizesSeconds),
                      [this](void*) { PlayLotteryAction(); }, nullptr, true))
        PlayLotteryAction();
}

// Clears the light run or the pause between prizes, whichever is waiting. The queue is left alone,
// so the caller has to settle the unpaid prizes.
void CUI_Lottery::StopLight()
{
    if (ITrusteeshipEngine* trust = Trust())
        trust->ClearChannel(kLightChannel);
}

// Adds the remaining prizes to the bag without light or result cells. The queue is emptied at the
// end, which also lets a new draw or table delivery through.
void CUI_Lottery::PayPendingNow()
{
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    for (int position : m_pending)
        if (bag && position >= 0 && position < static_cast<int>(m_rows.size()))
            (void)bag->AddGoods(m_rows[static_cast<std::size_t>(position)].goodsId,
                                m_rows[static_cast<std::size_t>(position)].amount);
    m_pending.clear();
}

// Prepares the result cells for a new draw. `mode` is 1 for a single prize or kTenDraws for a
// series, and PushOneGood picks the cell by it.
void CUI_Lottery::ActiveLotteryShow(int mode)
{
    m_nShowMode = mode;
    m_nShownCount = 0;
    if (eng::Widget* panel = GetNode("Panel_Reward"))
    {
        // Cancels the stay and fade that ShutDownLotteryShow started for the last draw; otherwise
        // they would fade the new results and bring the hint back over them. Opacity is reset
        // because a finished fade leaves it at 0.
        panel->StopAllActions();
        panel->SetOpacity(255);
        panel->SetCascadeOpacityEnabled(true);
    }
    for (int i = 0; i < kResultCells; ++i)
        if (eng::Widget* cell = GetNode(ScreenKit::Format("Im_Rewrad_%d", i)))
        {
            cell->SetVisible(false);
            cell->StopAllActions();
        }
    // The hint fills the results' place only while no result is shown.
    if (eng::Widget* hint = GetNode("Lb_Hint"))
        hint->SetVisible(false);
}

// Puts a paid prize into its cell: number 2 for a single draw, or 0, 1, 2 and so on in the order
// of payment for a series. In any other mode, such as the 0 set after a draw, nothing is shown.
void CUI_Lottery::PushOneGood(int goodsId, int amount)
{
    int cellNumber = -1;
    if (m_nShowMode == 1)
        cellNumber = kSingleCell;
    else if (m_nShowMode == kTenDraws)
        cellNumber = m_nShownCount++;
    // The series counter has already moved on here, so a prize with unknown goods leaves its cell
    // empty and the next one does not fill the gap.
    if (cellNumber < 0 || !ScreenKit::GoodData(goodsId))
        return;
    eng::Widget* cell = GetNode(ScreenKit::Format("Im_Rewrad_%d", cellNumber));
    if (!cell)
        return;
    ShowPrize(cell, goodsId, amount, "x%d", false);
    if (auto* armature = dynamic_cast<eng::Armature*>(cell->GetChildByName("Armature")))
    {
        // The burst is over in a moment; left standing it would cover the cells around it.
        armature->SetVisible(true);
        ScreenKit::PlayThen(armature, "play", [armature] { armature->SetVisible(false); });
    }
    cell->SetVisible(true);
    cell->SetOpacity(255);
    ScreenKit::PlayEffect("LotteryGet");
}

// Leaves the results up for 8 seconds, fades them for 2 and then shows the hint, about 10 seconds
// after the last prize. The buttons are free again during that time, so a new draw may cut this
// short through ActiveLotteryShow.
void CUI_Lottery::ShutDownLotteryShow()
{
    eng::Widget* hint = GetNode("Lb_Hint");
    if (eng::Widget* panel = GetNode("Panel_Reward"))
        panel->RunAction(eng::Sequence::Create(eng::Delay::Create(kRewardStaySeconds),
                                               eng::FadeOut::Create(kRewardFadeSeconds),
                                               eng::Call::Create(
                                                   [hint]
                                                   {
                                                       if (hint)
                                                           hint->SetVisible(true);
                                                   })));
    // The mode and counter are cleared at once, without waiting for the fade; the cells already
    // shown do not depend on them.
    m_nShownCount = 0;
    m_nShowMode = 0;
}
