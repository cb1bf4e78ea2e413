#pragma once

#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/TextBMFont.h"

#include <string>
#include <utility>
#include <vector>

// Every picture and font a widget tree names, with the widget naming it (for checks that a
// layout names only files that ship).
inline void CollectFiles(eng::Node* node, std::vector<std::pair<std::string, std::string>>& out)
{
    auto add = [&](const std::string& file)
    {
        if (!file.empty())
            out.emplace_back(node->GetName(), file);
    };
    if (auto* button = dynamic_cast<eng::Button*>(node))
    {
        add(button->GetTextureNormal());
        add(button->GetTexturePressed());
        add(button->GetTextureDisabled());
    }
    if (auto* image = dynamic_cast<eng::ImageView*>(node))
        add(image->GetTexture());
    if (auto* panel = dynamic_cast<eng::Panel*>(node))
        add(panel->GetBackgroundImage());
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(node))
        add(bar->GetTexture());
    if (auto* font = dynamic_cast<eng::TextBMFont*>(node))
        add(font->GetFontFile());
    for (const auto& child : node->GetChildren())
        CollectFiles(child.Get(), out);
}
