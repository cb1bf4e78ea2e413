#pragma once

#include "config/IScriptLoadSink.h"
#include "core/CLotteryAction.h"
#include "core/ITimerHandler.h"
#include "core/inte.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <string>
#include <vector>

class CSpriteBlur;

// The four ways to pay for a draw; each has its own weight column in the lottery table.
enum eLotteryDraw
{
    LOTTERY_DRAW_GOLD = 0,    // "jb": one draw for gold
    LOTTERY_DRAW_DIAMOND = 1, // "zs": one draw for diamonds
    LOTTERY_DRAW_TEN = 2,     // "zs10": each of the ten draws for diamonds
    LOTTERY_DRAW_VOUCHER = 3, // "lq": one draw for a gift voucher
    LOTTERY_DRAW_KINDS = 4,
};

// One prize slot of "LotteryConfig.csv", addressed by its position in the file.
struct sLotteryRow
{
    int index = 0;      // "index", kept only
    int goodsId = 0;    // "goodid"
    std::string uiName; // "UiName": the slot's widget
    int amount = 0;     // "num"
    int weights[LOTTERY_DRAW_KINDS] = {0, 0, 0, 0};
    eng::Widget* slotWidget = nullptr; // not owned; null while the widgets are not loaded
};

// "UI_Lottery": prize slots around a screen. A draw is decided by weight at once, then a light
// runs from slot to slot and stops on the prize, which only then goes into the bag. The window
// reads its own table when it is created.
class CUI_Lottery : public CUIBase, public IScriptLoadSink, public TimerHandler, public ILotteryLight
{
public:
    static constexpr const char* kName = "UI_Lottery";
    static constexpr const char* kTable = "LotteryConfig.csv";
    static constexpr int kGold = 1000;
    static constexpr int kDiamonds = 1001;
    static constexpr int kVoucher = 2001;
    static constexpr int kTenDraws = 10;
    static constexpr int kMinLightSteps = 25;
    static constexpr float kLightStepSeconds = 0.02f;
    static constexpr float kBetweenPrizesSeconds = 1.0f;
    // The fill's drops use channel 1; the light has one of its own so it can be dropped alone.
    static constexpr int kLightChannel = 87;

    CUI_Lottery();

    bool OnCreate() override;
    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    void OnTimer(unsigned int timerId) override;

    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* table, tinyxml2::XMLDocument* document) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                      tinyxml2::XMLDocument* document) override;

    void SetIndexBright(int position) override;

    // A row position drawn by the weights of that draw; 0 when no row is hit.
    int RandomGood(eLotteryDraw draw) const;
    int RandomGood_Jinbi() const { return RandomGood(LOTTERY_DRAW_GOLD); }
    int RandomGood_Zuanshi() const { return RandomGood(LOTTERY_DRAW_DIAMOND); }
    int RandomGood_Zuanshi10() const { return RandomGood(LOTTERY_DRAW_TEN); }
    int RandomGood_Liquan() const { return RandomGood(LOTTERY_DRAW_VOUCHER); }

    // The price of a gold, diamond or ten draw after the price cards the bag holds; a voucher
    // draw costs one voucher.
    int GetPrice(eLotteryDraw draw) const;

    // The button's price and whether it can be paid for now.
    void UpdataFace(eLotteryDraw draw);
    void UpdataFace_Jinbi() { UpdataFace(LOTTERY_DRAW_GOLD); }
    void UpdataFace_Zuanshi() { UpdataFace(LOTTERY_DRAW_DIAMOND); }
    void UpdataFace_Zuanshi10() { UpdataFace(LOTTERY_DRAW_TEN); }
    void UpdataFace_Liquan() { UpdataFace(LOTTERY_DRAW_VOUCHER); }
    void UpdataFace_All();
    void ExLockWindow(bool enable);

    void ActiveLotteryShow(int mode);
    void PushOneGood(int goodsId, int amount);
    void ShutDownLotteryShow();

    void PlayLotteryAction();
    void PlayLotteryActionEnd();

    // Each pays when it can and starts the light; false when nothing was drawn.
    bool OnClickJinbi();
    bool OnClickZuanshi();
    bool OnClickZuanshi10();
    bool OnClickLiquan();

    const std::vector<sLotteryRow>& GetRows() const { return m_rows; }
    int GetWeightTotal(eLotteryDraw draw) const { return m_weightTotals[draw]; }
    const std::vector<int>& GetPending() const { return m_pending; }
    int GetLitSlot() const { return m_nLitSlot; }
    int GetShowMode() const { return m_nShowMode; }
    int GetShownCount() const { return m_nShownCount; }
    bool IsBlinkOn() const { return m_bBlinkOn; }

protected:
    ~CUI_Lottery() override;

private:
    static constexpr unsigned int kBlinkTimer = 1;
    static constexpr unsigned int kBlinkMs = 500;

    // Pays for one draw kind and pushes its prizes; false when it cannot be paid.
    bool Draw(eLotteryDraw draw, int count, const char* prizeAction);
    void AfterDraw(int mode);
    void ShowPrize(eng::Widget* cell, int goodsId, int amount, const char* numberFormat, bool hideSingle);
    void SetFace(const char* button, bool enabled);
    void StopLight();
    // Pays out what is still pending without the light (the widgets are going away).
    void PayPendingNow();

    std::vector<sLotteryRow> m_rows;
    int m_weightTotals[LOTTERY_DRAW_KINDS] = {0, 0, 0, 0};
    inte m_goldPrice;
    inte m_diamondPrice;
    inte m_tenPrice;
    std::vector<int> m_pending; // back = the next prize shown
    int m_nLitSlot = 0;
    int m_nShowMode = 0;
    int m_nShownCount = 0;
    bool m_bBlinkOn = false;
    eng::Ptr<CSpriteBlur> m_pBlur;
    eng::Vec2 m_home;
};
