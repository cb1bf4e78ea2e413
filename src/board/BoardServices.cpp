/*
 * Thin access from the board model to the client's event, audio and trusteeship engines, and to
 * the engine's armatures, sprites and labels. Each service call starts again from GetClientGlobal
 * and holds no pointer between calls, so a client may come or go at any time. The scene helpers
 * take and return plain nodes, which keeps the sprite and label types out of the model; the
 * setters cast back to the type they need.
 */
#include "board/BoardServices.h"

#include "core/EventDefine.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/scene/Node.h"

#include <cstring>

namespace board
{
namespace
{
IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

// True for a name with no folder part.
bool WithoutFolders(const std::string& name)
{
    return std::memchr(name.data(), '/', name.size()) == nullptr &&
           std::memchr(name.data(), '\\', name.size()) == nullptr;
}
} // namespace

IEventEngine* FightEvents()
{
    return Events();
}

// A null context is sent with length 0, whatever length was passed. The context is lent for the
// call and stays the caller's.
void FireFight(unsigned short eventId, void* context, int length)
{
    if (IEventEngine* events = Events())
        events->FireExecute(eventId, EVENT_SRC_FIGHT, 0, static_cast<char*>(context), context ? length : 0);
}

void SubscribeFight(IEventExecuteSink* sink, unsigned short eventId, const char* description)
{
    if (IEventEngine* events = Events())
        events->Subscibe(sink, eventId, EVENT_SRC_FIGHT, 0, description);
}

// Must name the same sink and event as SubscribeFight; source type and id are fixed alike in both,
// so the pair matches.
void UnsubscribeFight(IEventExecuteSink* sink, unsigned short eventId)
{
    if (IEventEngine* events = Events())
        events->UnSubscibe(sink, eventId, EVENT_SRC_FIGHT, 0);
}

void PlayEffectSound(const std::string& name)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(name, false);
}

// The caller gives the action up in either case and must not use it afterwards. Null is ignored.
void RunAutoAction(ITyAction* action)
{
    if (!action)
        return;
    IClientGlobal* client = GetClientGlobal();
    if (ITrusteeshipEngine* trust = client ? client->GetTrusteeshipEngine() : nullptr)
        trust->RunAutoAction(action, nullptr, nullptr);
    else
        action->Release();
}

eng::Ptr<eng::Armature> MakeArmature(const std::string& name)
{
    // The result of the registration is dropped on purpose: Create is asked in either case, and
    // its answer is what the caller gets. "ui/star", having a folder, goes through AddFile as
    // "ui/star.ExportJson"; plain "star" goes through AddNamed.
    eng::ArmatureRegistry& registry = eng::ArmatureRegistry::Get();
    // A name without folders is the armature name of its file: registered already, the
    // file's name need not be built and taken apart again (every new piece asks).
    // Missing content: lenient or null.
    if (WithoutFolders(name))
        (void)registry.AddNamed(name, ".ExportJson");
    else
        (void)registry.AddFile(name + ".ExportJson");
    return eng::Armature::Create(name);
}

std::string NumberedName(const std::string& prefix, int value)
{
    return prefix + std::to_string(value);
}
} // namespace board

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace board
{
eng::Ptr<eng::Node> MakeFrameSprite(const std::string& frameName)
{
    return eng::Sprite::CreateFromFrame(frameName);
}

// A null node, or one that is not a sprite, is left alone, so the result of MakeFrameSprite can be
// passed on unchecked.
void SetAliasTexture(eng::Node* sprite)
{
    if (auto* s = dynamic_cast<eng::Sprite*>(sprite))
        s->SetNearestFiltering(true);
}

eng::Ptr<eng::Node> MakeBitmapLabel(const std::string& font, const std::string& text)
{
    return eng::BitmapLabel::Create(text, font);
}

// Null and nodes of another type are ignored here too.
void SetLabelText(eng::Node* label, const std::string& text)
{
    if (auto* l = dynamic_cast<eng::BitmapLabel*>(label))
        l->SetText(text);
}
} // namespace board
