/*
 * Makes the root receive and swallow touches, so that widgets beneath the window do not get them.
 */
#include "ui/common/CUI_Common_Block.h"

#include "engine/widget/Widget.h"

CUI_Common_Block::CUI_Common_Block() : CUIBase(kName, "UI_Common_Block.json") {}

bool CUI_Common_Block::OnLoadWiget()
{
    if (eng::Widget* root = GetRootNode())
    {
        root->SetTouchEnabled(true);
        root->SetSwallowTouches(true);
    }
    return true;
}
