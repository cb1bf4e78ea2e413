#pragma once

#include "ui/framework/CUIBase.h"

// The fight's touch shield ("UI_Fight_UIZhedang"), in the layer above the HUD and below the
// tools bar and the pop-ups: while shown, the board and the HUD take no touches and the HUD's
// strip is dimmed, so only the tools bar and the windows above it answer.
class CUI_Fight_UIZhedang : public CUIBase
{
public:
    CUI_Fight_UIZhedang();

    bool OnLoadWiget() override;

    static constexpr const char* kName = "UI_Fight_UIZhedang";

protected:
    ~CUI_Fight_UIZhedang() override = default;
};
