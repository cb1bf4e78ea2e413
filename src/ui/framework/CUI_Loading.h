#pragma once

#include "ui/framework/CUIBase.h"

// The loading window ("UI_Loading", common layout): the bar "Pb_Loading" follows a layout's
// preload and "Lb_Tips" shows a loading tip each time the window is shown.
class CUI_Loading : public CUIBase
{
public:
    CUI_Loading();

    // The bar in percent (clamped to 0-100); nothing while the widgets are not loaded.
    void SetPercent(float percent);
    // -1 while the widgets are not loaded.
    float GetPercent();

    // What the main and fight layouts do with the window during their preload; nothing when
    // the window does not exist.
    static void ShowAtStart();                     // bar at 0, then shown
    static void ShowProgress(int done, int total); // bar at done / total
    static void HideAtEnd();                       // hidden, then bar at 100

    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Loading";
    static constexpr const char* kTipsPrefix = "小提示：";
};
