#pragma once

#include "ui/framework/CUIBase.h"

// "UI_Main_Guanyu": the version text of "config.ini" (SYSTEM / SYSTEM_VERSION). It opens over
// the settings without an entrance or a backdrop of its own.
class CUI_Main_Guanyu : public CUIBase
{
public:
    CUI_Main_Guanyu();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    static constexpr const char* kName = "UI_Main_Guanyu";

protected:
    ~CUI_Main_Guanyu() override = default;
};
