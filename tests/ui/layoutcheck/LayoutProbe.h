#pragma once

#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace eng
{
class Node;
}

// What the player sees of a running scene, measured as the desktop backend draws it: every
// text with the rectangle its glyphs cover, every picture, every touchable button; and the
// faults among them. Works on the scene as it stands (headless), in world (design) points.
namespace layoutcheck
{

// Text size in points of (font name, font size, text), as the game's text is drawn.
using TextMeasure = std::function<eng::Size(const std::string& font, float size, const std::string& text)>;

enum class eDrawn
{
    Text,
    Picture,
    Button,
};

struct sDrawn
{
    eng::Node* node = nullptr;
    eDrawn kind = eDrawn::Picture;
    eng::Rect rect;   // world points, cut to the clipping ancestors
    int order = 0;    // draw order over the whole scene: higher is drawn later, on top
    std::string text; // texts and button titles
};

// Everything drawn under `root` (usually the running scene), in draw order; only what is
// visible with every ancestor, not fully transparent and not clipped away.
std::vector<sDrawn> CollectDrawn(eng::Node* root, const TextMeasure& measure);

// "Name" of a node with the names of its ancestors up to (not including) the window root:
// "Panel_Root/Panel_Di/Bt_Repeat".
std::string PathOf(const eng::Node* node, const eng::Node* windowRoot);
std::string Describe(const eng::Rect& rect);

// The faults of one window (`windowRoot`) in a scene that was collected into `drawn`. Each
// line names the window, the widgets and their rectangles.
//  - a touchable button whose centre a touch does not reach (probed through the real
//    dispatch: began, then cancelled), or that a picture drawn above hides;
//  - two touchable buttons of the window that overlap;
//  - two texts of the window that overlap;
//  - a text that runs out of the picture it stands on (its nearest drawing ancestor; a text
//    centred on that picture's edge is a caption beside it), or that a picture drawn later,
//    of any window, covers.
// `mayBeBehindModal` (a state that checks every window shown): the window may lie behind
// another window's screen-wide mask or touch shield (a HUD under a result window), and another
// window's effects may lie over it (a guide's hand on its target); neither is then a fault.
std::vector<std::string> CheckWindow(const std::string& window, eng::Node* windowRoot,
                                     const std::vector<sDrawn>& drawn, bool mayBeBehindModal = false);

} // namespace layoutcheck
