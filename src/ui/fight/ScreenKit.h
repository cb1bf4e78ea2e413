#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "player/PlayerTypes.h"

#include <functional>
#include <string>

class CFightUnit;
class CSpriteBlur;
class CUIBase;
class IContainer;
class IMapPart;
class IOssEngine;
class ISL_Player;
struct sFightData;
struct sGoodData;
namespace eng
{
class Armature;
class Node;
class Widget;
} // namespace eng

// What the level screens look up again each time they need it. Every look-up gives null (or
// 0) when the service, the player, the part or the table row is not there; callers then do
// nothing, as with a missing window or widget.
namespace ScreenKit
{
ISL_Player* Player();
IContainer* Container(eContainerType type);
IMapPart* MapPart();
// The unit of the fight layout; null while no fight is built.
CFightUnit* FightUnit();
sFightData* FightData(int fightId);
const sGoodData* GoodData(int goodsId);
// The way point of a level (its point id equals its fight id in the shipped tables); 0 when
// the point table has none.
int WayPointOfFight(int fightId);
// The way point after `pointId`; 0 when there is none.
int NextPointOf(int pointId);
// The way point of the running fight; 0 without one.
int RunningWayPoint();
IOssEngine* Oss();
int GetProp(int propId);
int GoodsCount(int goodsId); // in the bag
// One more of a daily task kind (eAchieveType), with no parameters.
void RecordAchieve(int kind);

void PlayEffect(const std::string& name);
void PlayMusicOnce(const std::string& name);
// Back to the world map: the main layout with its 4-byte action (0 map, 1 same level again,
// 2 next level).
void ShowMainLayout(int action);
// Shows a window by name without arguments; false when there is none.
bool ShowWindow(const std::string& name);

// printf with one integer.
std::string Format(const char* format, int value);
// The name a player reads for the level of a way point ("第12关").
std::string LevelName(int point);
// Depth-first under `root` (which may be null).
eng::Widget* Find(eng::Node* root, const std::string& name);

// The pop-up entrance: the node starts one visible height below `home` and rises to it in
// 0.5 s with a back-out ease (a rise still running is dropped first).
void RiseFromBelow(eng::Node* node, eng::Vec2 home);
// A backdrop below the window's root (removing the one `held` still holds first).
void AttachBackdrop(CUIBase* window, eng::Ptr<CSpriteBlur>& held);
void RemoveBackdrop(eng::Ptr<CSpriteBlur>& held);

// An armature made by name and added to `parent` at (x, y) and z; null when the name is
// unknown (strict content) or `parent` is null.
eng::Ptr<eng::Armature> AddArmature(eng::Node* parent, const std::string& name, eng::Vec2 at, int z);
// Plays `movement` and calls `done` once when it completes; `done` runs at once when the
// armature is null or refuses the movement, so a flow never waits on missing content.
void PlayThen(eng::Armature* armature, const std::string& movement, std::function<void()> done);
// Makes `root` and everything under it take its ancestors' opacity, so fading `root` fades what
// it holds (a node cascades only where its own flag is set).
void CascadeOpacity(eng::Node* root);
// The centre of a node's content box in world space.
eng::Vec2 WorldCentre(eng::Node* node);
} // namespace ScreenKit
