#pragma once

#include "ui/framework/CUIBase.h"

// The shield of tool mode ("UI_Fight_ElementZhedang"): while a tool waits for its piece the
// screen around the board dims and a line says what to do. It takes no touches, so the board
// below stays playable; the tools bar shows and hides it.
class CUI_Fight_ElementZhedang : public CUIBase
{
public:
    CUI_Fight_ElementZhedang();

    bool OnLoadWiget() override;

    static constexpr const char* kName = "UI_Fight_ElementZhedang";

protected:
    ~CUI_Fight_ElementZhedang() override = default;
};
