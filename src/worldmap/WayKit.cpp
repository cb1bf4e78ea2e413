/*
 * Gives the map classes short, null-tolerant access to the player's parts, the config tables,
 * audio and widgets. Each look-up starts again from GetClientGlobal() and stops at the first
 * missing link, and nothing is cached here, so callers test just the final result. The armature
 * and widget helpers treat a null parent or root the same way, which lets calls be chained.
 */
#include "worldmap/WayKit.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "config/IWayMapLoader.h"
#include "config/IWayPointLoader.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/widget/Widget.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"

namespace WayKit
{

namespace
{
ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

CGameDataCenter* Tables()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}
} // namespace

IMapPart* MapPart()
{
    ISL_Player* player = Player();
    // GetPart() returns a general part, so the cast picks the map interface; a null part stays
    // null through dynamic_cast.
    return player ? dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP)) : nullptr;
}

IContainer* Bag()
{
    ISL_Player* player = Player();
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    // The bag is one container inside the pack part, so it takes two steps, and either may end in
    // null.
    return pack ? pack->GetContainer(CONTAINER_BAG) : nullptr;
}

const sWayPoint* Point(int pointId)
{
    CGameDataCenter* tables = Tables();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    return points ? points->GetWayPointInfo(pointId) : nullptr;
}

const sWayMap* Map(int mapId)
{
    CGameDataCenter* tables = Tables();
    IWayMapLoader* maps = tables ? tables->GetWayMapLoader() : nullptr;
    return maps ? maps->GetWayMapInfo(mapId) : nullptr;
}

sFightData* Fight(int fightId)
{
    CGameDataCenter* tables = Tables();
    IFightDataLoader* fights = tables ? tables->GetFightDataLoader() : nullptr;
    return fights ? fights->GetFightData(fightId) : nullptr;
}

int StarPrice()
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    // The default price applies when the client or config.ini is missing, and it is also handed to
    // getInt() as the fallback. A price of 0 would make locked sections free.
    return ini ? ini->getInt("SYSTEM", "WAYSTAR_PRICE", kDefaultStarPrice) : kDefaultStarPrice;
}

void PlayEffect(const std::string& name)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(name, false);
}

eng::Ptr<eng::Armature> AddArmature(eng::Node* parent, const std::string& file, const std::string& name,
                                    int z)
{
    if (!parent)
        return nullptr;
    (void)eng::ArmatureRegistry::Get().AddFile(file);
    // The result of AddFile() is dropped on purpose: whether the armature can be created by name
    // decides success.
    eng::Ptr<eng::Armature> armature = eng::Armature::Create(name);
    if (!armature)
        return nullptr;
    armature->SetPosition(Centre(parent));
    parent->AddChild(armature.Get(), z);
    // The caller gets its own reference beside the one in the parent, so it can still stop the
    // armature and take it off later.
    return armature;
}

eng::Vec2 Centre(eng::Node* node)
{
    if (!node)
        return {};
    eng::Size size = node->GetContentSize();
    // Half the content size, in the node's own coordinates: a node of 640 x 1136 gives (320, 568).
    // A null node gives the default vector.
    return {size.width * 0.5f, size.height * 0.5f};
}

eng::Widget* Find(eng::Node* root, const std::string& name)
{
    // Accepting a null root lets the result of one search be passed straight into the next, as
    // CWayMap does with its lock panel.
    return root ? eng::FindWidget(root, name) : nullptr;
}

} // namespace WayKit
