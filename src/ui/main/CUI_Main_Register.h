#pragma once

#include "ui/main/CUI_Main_ActivityBase.h"
#include "ui/main/MainScreenQueries.h"

// "UI_Main_Register": the seven-day sign-in page of the activity centre. The day offered is
// the series' count of sign-ins mod 7 + 1; each signed day keeps its activity flag (ids 1 to 7).
class CUI_Main_Register : public CUI_Main_ActivityBase, public ISignInQuery
{
public:
    static constexpr int kDays = 7;
    static constexpr int kRootZOrder = 253;
    static constexpr const char* kSignText = "签到";
    static constexpr const char* kSignedText = "已签到";

    CUI_Main_Register();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHidePre() override;
    int IsShowNew() override;
    bool IsTodaySignInAvailable() override { return IsShowNew() != 0; }

    // The day of the series offered now (1 to 7).
    int Day();
    void Refresh();
    // Takes today's sign-in; false when there is nothing to take.
    bool OnClickSure();

    static constexpr const char* kName = "UI_Main_Register";

protected:
    ~CUI_Main_Register() override = default;

private:
    static int LoginDay();
};
