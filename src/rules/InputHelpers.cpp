/*
 * Starts a named movement on a piece's armature; one cast filters out null and foreign elements
 * alike.
 */
#include "rules/InputHelpers.h"

#include "board/CEliminateElement.h"

namespace rules
{

void PlayPieceMovement(CElement* element, const std::string& movement)
{
    auto* piece = dynamic_cast<CEliminateElement*>(element);
    if (eng::Armature* armature = piece ? piece->GetAmatureNode() : nullptr)
        armature->Play(movement);
}

} // namespace rules
