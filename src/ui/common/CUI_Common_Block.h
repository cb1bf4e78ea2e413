#pragma once

#include "ui/framework/CUIBase.h"

// "UI_Common_Block": an empty full-screen window shown above the others to swallow touches
// while a screen transition, a blur or a guide step runs.
class CUI_Common_Block : public CUIBase
{
public:
    CUI_Common_Block();

    // The root takes every touch, whatever the layout file says.
    bool OnLoadWiget() override;

    static constexpr const char* kName = "UI_Common_Block";
};
