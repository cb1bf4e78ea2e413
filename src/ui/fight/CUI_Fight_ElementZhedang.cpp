#include "ui/fight/CUI_Fight_ElementZhedang.h"

#include "engine/widget/Widget.h"

#include <functional>

CUI_Fight_ElementZhedang::CUI_Fight_ElementZhedang() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_ElementZhedang::OnLoadWiget()
{
    // A layout edited to take touches would swallow the tool's tap on the board.
    std::function<void(eng::Node*)> release = [&release](eng::Node* node)
    {
        if (auto* widget = dynamic_cast<eng::Widget*>(node))
            widget->SetTouchEnabled(false);
        for (const eng::Ptr<eng::Node>& child : node->GetChildren())
            release(child.Get());
    };
    if (eng::Widget* root = GetRootNode())
        release(root);
    return true;
}
