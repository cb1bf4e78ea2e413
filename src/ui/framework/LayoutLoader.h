#pragma once

#include "engine/base/Ptr.h"

#include <string>

namespace eng
{
class Widget;
}

// A widget tree from a layout file found through the search paths; null when it is missing
// or damaged.
eng::Ptr<eng::Widget> LoadLayoutWidget(const std::string& fileName);

// The splash's moving parts: "Bt_Start" hidden, "Im_Logo" pulsing, "Img_Loading" turning.
void DecorateLogin(eng::Widget* root);
