#pragma once

#include "engine/base/Ptr.h"

#include <string>

class CSpriteBlur;
class CUIBase;
namespace eng
{
class Widget;
} // namespace eng

// What the small pop-ups of the main layout share.
namespace MainPopup
{
constexpr float kEntranceSeconds = 0.5f;

// The pop-up entrance: the root anchored at its centre in the middle of the visible area,
// "dialog", a backdrop below the root (dropping the one `held` still holds), and the root
// rising from half its height below in 0.5 s with a back-out ease.
void Enter(CUIBase* window, eng::Ptr<CSpriteBlur>& held);

// Text of a label or bitmap-font label; other widgets and null are left alone.
void SetText(eng::Widget* widget, const std::string& text);
// The picture of an image view or a button's normal state.
void SetPicture(eng::Widget* widget, const std::string& picture);
} // namespace MainPopup
