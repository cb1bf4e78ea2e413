#include "ui/fight/CUI_Fight_UIZhedang.h"

#include "engine/widget/Widget.h"

CUI_Fight_UIZhedang::CUI_Fight_UIZhedang() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_UIZhedang::OnLoadWiget()
{
    // A layout edited to let touches through would no longer be a shield.
    if (eng::Widget* root = GetRootNode())
    {
        root->SetTouchEnabled(true);
        root->SetSwallowTouches(true);
    }
    return true;
}
