#pragma once

#include "ui/main/CUI_Main_ActivityBase.h"

#include <map>
#include <string>

struct sLivenessConfig;

// A reward written "goods+amount" in the liveness table.
struct sLivenessGoods
{
    int goodsId = 0;
    int amount = 0;

    // False for text that is not two integers joined by "+".
    static bool Parse(const std::string& text, sLivenessGoods& out);
};

// "UI_Main_Activityliveness": the day's liveness points earned by the daily tasks, the bar
// they fill and one reward box per stretch of the bar.
class CUI_Main_Liveness : public CUI_Main_ActivityBase
{
public:
    CUI_Main_Liveness();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    int IsShowNew() override;

    void Refresh();
    // Shows the gift pick of that liveness row; false when its box cannot be opened yet.
    bool OpenBox(int livenessId);
    // The bar's percent at `points`: the stretch of the first row (ascending id) whose target
    // reaches them; 100 when the points are beyond every row, 0 without rows.
    static int BarPercent(int points);

    static constexpr const char* kName = "UI_Main_Activityliveness";

protected:
    ~CUI_Main_Liveness() override = default;

private:
    static int Points();
    void RefreshTasks();
    void RefreshBoxes(int points);
    void OnTaken(int target);

    std::map<int, float> m_iconRestY; // liveness id -> rest height of its "Bt_Icon"
};
