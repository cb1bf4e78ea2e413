/*
 * Shared helpers for the level screens: look-ups, sounds, windows, text and animation. The
 * look-ups start from the client global or a manager and test each link, so a missing service ends
 * in null or 0 instead of a crash. They build on one another: counting goods goes through the bag,
 * the bag through the player. Nothing is cached here, so a result reflects the moment of the call.
 * The animation helpers work on nodes and pointers that the caller holds.
 */
#include "ui/fight/ScreenKit.h"

#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "config/IGoodDataLoader.h"
#include "config/IWayPointLoader.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Action.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"
#include "platform/CPlatformSystem.h"
#include "platform/IOssEngine.h"
#include "player/CEntitySystem.h"
#include "player/IAchievePart.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "rules/CFightUnit.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <cstdio>

namespace ScreenKit
{

ISL_Player* Player()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

IContainer* Container(eContainerType type)
{
    ISL_Player* player = Player();
    // The part is cast to the pack interface, so a part of another type counts as no pack.
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    return pack ? pack->GetContainer(type) : nullptr;
}

IMapPart* MapPart()
{
    ISL_Player* player = Player();
    return player ? dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP)) : nullptr;
}

CFightUnit* FightUnit()
{
    // The fight unit is asked from the layout on each call, as the layout drops it when the fight
    // ends; a kept pointer could outlive it.
    auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
    return layout ? layout->GetFightUnit() : nullptr;
}

namespace
{
CGameDataCenter* Tables()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}
} // namespace

sFightData* FightData(int fightId)
{
    CGameDataCenter* tables = Tables();
    IFightDataLoader* fights = tables ? tables->GetFightDataLoader() : nullptr;
    return fights ? fights->GetFightData(fightId) : nullptr;
}

const sGoodData* GoodData(int goodsId)
{
    CGameDataCenter* tables = Tables();
    IGoodDataLoader* goods = tables ? tables->GetGoodDataLoader() : nullptr;
    return goods ? goods->GetGoodData(goodsId) : nullptr;
}

int WayPointOfFight(int fightId)
{
    CGameDataCenter* tables = Tables();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    return points ? points->GetWayPointIdByFight(fightId) : 0;
}

int NextPointOf(int pointId)
{
    CGameDataCenter* tables = Tables();
    IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr;
    const sWayPoint* point = points ? points->GetWayPointInfo(pointId) : nullptr;
    // A next id of 0 ends the chain, and so does an id without a row: a point with nextpoint 13
    // gives 13 only if row 13 exists in the table.
    if (!point || point->nextpoint == 0 || !points->GetWayPointInfo(point->nextpoint))
        return 0;
    return point->nextpoint;
}

int RunningWayPoint()
{
    CFightUnit* unit = FightUnit();
    sFightData* fight = unit ? unit->GetFightData() : nullptr;
    return fight ? WayPointOfFight(fight->id) : 0;
}

IOssEngine* Oss()
{
    IClientGlobal* client = GetClientGlobal();
    CPlatformSystem* platform = client ? client->GetPlatformSystem() : nullptr;
    return platform ? platform->GetOssEngine() : nullptr;
}

int GetProp(int propId)
{
    ISL_Player* player = Player();
    return player ? player->GetNumProp(propId) : 0;
}

int GoodsCount(int goodsId)
{
    IContainer* bag = Container(CONTAINER_BAG);
    return bag ? bag->GetGoodsNum(goodsId) : 0;
}

void RecordAchieve(int kind)
{
    ISL_Player* player = Player();
    auto* tasks = player ? dynamic_cast<IAchievePart*>(player->GetPart(PLAYER_PART_ACHIEVE)) : nullptr;
    // Each call counts one; the two zeros are the unused parameters.
    if (tasks)
        tasks->RecordAchieve(static_cast<eAchieveType>(kind), 1, 0, 0);
}

void PlayEffect(const std::string& name)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(name, false);
}

void PlayMusicOnce(const std::string& name)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayMusic(name, false);
}

void ShowMainLayout(int action)
{
    if (ILayoutBase* main = CLayoutMgr::getInstance()->GetLayout("MainLayout"))
        main->Show(&action, static_cast<int>(sizeof(action)));
}

bool ShowWindow(const std::string& name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    return window && window->Show(nullptr, 0);
}

std::string Format(const char* format, int value)
{
    char text[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format must take exactly one int, since the compiler cannot check a format passed in. "x
    // %d" with 20 gives "x 20"; a result over 63 bytes is cut there, which could split a
    // multi-byte character.
    std::snprintf(text, sizeof(text), format, value);
#pragma GCC diagnostic pop
    return text;
}

void CascadeOpacity(eng::Node* root)
{
    if (!root)
        return;
    // The flag works node by node, so the walk sets it on each descendant. Children added later
    // are not covered until this is called again.
    root->SetCascadeOpacityEnabled(true);
    for (const eng::Ptr<eng::Node>& child : root->GetChildren())
        CascadeOpacity(child.Get());
}

std::string LevelName(int point)
{
    return Format("第%d关", point);
}

eng::Widget* Find(eng::Node* root, const std::string& name)
{
    return root ? eng::FindWidget(root, name) : nullptr;
}

void RiseFromBelow(eng::Node* node, eng::Vec2 home)
{
    if (!node)
        return;
    constexpr int kRiseTag = 0x5157;
    // Two moves at once would both set the position, so the earlier rise is stopped first. The tag
    // singles it out and leaves the node's other actions running.
    node->StopActionByTag(kRiseTag);
    float height = eng::Director::Get().GetVisibleSize().height;
    // With a visible height of 960 and a home y of 480, the node starts at -480.
    node->SetPosition(home.x, home.y - height);
    eng::Action* rise = node->RunAction(eng::EaseBackOut::Create(eng::MoveTo::Create(0.5f, home)));
    if (rise)
        rise->SetTag(kRiseTag);
}

void AttachBackdrop(CUIBase* window, eng::Ptr<CSpriteBlur>& held)
{
    // The old backdrop goes first, so showing twice does not stack two. With a null window, `held`
    // ends up empty.
    RemoveBackdrop(held);
    if (window)
        held = CSpriteBlur::AddBelow(window->GetRootNode());
}

void RemoveBackdrop(eng::Ptr<CSpriteBlur>& held)
{
    if (eng::Ptr<CSpriteBlur> backdrop = held)
    {
        // `held` is cleared before the removal, and the local pointer keeps the backdrop alive
        // until it has left its parent. Calling this with nothing held does nothing.
        held.Reset();
        backdrop->RemoveFromParent(true);
    }
}

eng::Ptr<eng::Armature> AddArmature(eng::Node* parent, const std::string& name, eng::Vec2 at, int z)
{
    if (!parent)
        return nullptr;
    // Registering is a no-op when a preload already did it; a missing file is left to Create.
    (void)eng::ArmatureRegistry::Get().AddFile(name + ".ExportJson");
    eng::Ptr<eng::Armature> armature = eng::Armature::Create(name);
    if (!armature)
        return nullptr;
    armature->SetPosition(at);
    parent->AddChild(armature.Get(), z);
    // The parent and the returned pointer both refer to the armature, so the caller has to remove
    // it from its parent as well as drop the pointer.
    return armature;
}

void PlayThen(eng::Armature* armature, const std::string& movement, std::function<void()> done)
{
    // A movement that cannot start would never complete, so `done` runs here, before PlayThen
    // returns. Callers must have their state ready by then.
    if (!armature || !armature->Play(movement))
    {
        if (done)
            done();
        return;
    }
    armature->SetMovementCallback(
        [movement, done](eng::Armature* self, eng::MovementEvent type, const std::string& name)
        {
            // Other event types and other movements leave the callback in place, still waiting for
            // its own completion.
            if (type != eng::MovementEvent::Complete || name != movement)
                return;
            // Clearing the callback can destroy this lambda together with its captured `done`, so
            // a copy is taken first. Clearing comes before the call so that `then` can start
            // another PlayThen on the same armature without its new callback being wiped.
            std::function<void()> then = done;
            self->SetMovementCallback(nullptr);
            if (then)
                then();
        });
}

eng::Vec2 WorldCentre(eng::Node* node)
{
    if (!node)
        return {};
    eng::Size size = node->GetContentSize();
    // The conversion starts in the node's own space, from its lower left corner: a box of 100 by
    // 60 gives the local point (50, 30).
    return node->ConvertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

} // namespace ScreenKit
