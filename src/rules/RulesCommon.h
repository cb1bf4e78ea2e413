#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"

#include <functional>
#include <string>

class CTyAction;
class ITyAction;
class CElementMgr;
namespace eng
{
class Armature;
class Node;
} // namespace eng

// Small helpers of the rules over the client's services and the board's registries; each
// does nothing when the service is missing (no client yet in a test).
namespace rules
{

// Fires an execute event of source type EVENT_SRC_FIGHT.
void FireFightEvent(unsigned short eventId, unsigned int srcId, void* context, int length);
// Plays a sound effect once.
void PlayEffect(const std::string& name);
// Hands a tree to the trusteeship engine's automatic run. Without an engine the tree is freed
// unplayed and the callback runs at once, so the board never waits for nothing. A null tree
// is ignored (no callback).
void RunAuto(ITyAction* action, std::function<void(void*)> callback);

// The registered manager, or null (never makes one).
CElementMgr* FindMgr(const char* name);
// "ElementMgr", the pieces.
CElementMgr* PieceMgr();
// The layer of "EffectMgr", where effect animations are drawn; null when there is none.
eng::Node* EffectLayer();
// Centre of a cell on screen.
eng::Vec2 CellCentre(sCoord cell);

// A name followed by a number in decimal ("xueliang" and 2 give "xueliang2").
std::string NumberedName(const std::string& prefix, int value);

// Plays a movement and ends when it completes. Null for a null armature. When the movement
// could never complete (missing under strict content, or looping), the action plays it and
// ends at once instead, so no tree waits forever; an armature meant to be removed when done
// is removed at that end. The armature is removed when the action is released, with
// removeWhenDone.
CTyAction* MakeMovementAction(eng::Armature* armature, const std::string& movement, bool removeWhenDone);
// True when playing the movement would report its completion.
bool MovementCompletes(eng::Armature* armature, const std::string& movement);

} // namespace rules
