#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Ptr.h"

#include <string>

class IEventEngine;
class IEventExecuteSink;
class ITyAction;
namespace eng
{
class Armature;
class Node;
} // namespace eng

// The client services the board model uses, fetched anew on every call. Each does nothing
// while there is no client (or no such service), so the model also runs bare in tests.
namespace board
{
// The event engine of the client of the moment, or null.
IEventEngine* FightEvents();
// Fires a fight event (source type EVENT_SRC_FIGHT, source id 0).
void FireFight(unsigned short eventId, void* context, int length);
void SubscribeFight(IEventExecuteSink* sink, unsigned short eventId, const char* description);
void UnsubscribeFight(IEventExecuteSink* sink, unsigned short eventId);
void PlayEffectSound(const std::string& name);
// Hands the action to the trusteeship engine; without one the action is released at once.
void RunAutoAction(ITyAction* action);

// Registers "<name>.ExportJson" and makes the armature; null when the content lacks it.
eng::Ptr<eng::Armature> MakeArmature(const std::string& name);
// A sprite of a sprite-frame name (anchored at its centre); null when the content lacks it.
eng::Ptr<eng::Node> MakeFrameSprite(const std::string& frameName);
// Switches texture smoothing off on a sprite made by MakeFrameSprite.
void SetAliasTexture(eng::Node* sprite);
// A bitmap-font label of the font; null when the content lacks it.
eng::Ptr<eng::Node> MakeBitmapLabel(const std::string& font, const std::string& text);
void SetLabelText(eng::Node* label, const std::string& text);

// A name followed by a number in decimal ("nomal" and 2 give "nomal2").
std::string NumberedName(const std::string& prefix, int value);
} // namespace board
