#pragma once

#include "board/ElementTypes.h"

#include <string>

class CElement;

namespace rules
{
// Plays a movement on a piece's own armature ("dianji", "normal", "tishi"); nothing for a
// null element, an element without one or another kind of element.
void PlayPieceMovement(CElement* element, const std::string& movement);
// No cell: what the hint and swap fields hold when they are clear.
constexpr sCoord kNoCell{-1, -1};
} // namespace rules
