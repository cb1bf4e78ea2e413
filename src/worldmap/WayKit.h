#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"

#include <string>

class IContainer;
class IMapPart;
struct sFightData;
struct sWayMap;
struct sWayPoint;
namespace eng
{
class Armature;
class Node;
class Widget;
} // namespace eng

// Look-ups of the way map. Each gives null (or 0) when the service, player or row is missing.
namespace WayKit
{
IMapPart* MapPart();
IContainer* Bag();
const sWayPoint* Point(int pointId);
const sWayMap* Map(int mapId);
sFightData* Fight(int fightId);
// Diamonds per missing star when a section is bought.
int StarPrice();
void PlayEffect(const std::string& name);
// Registers `file` (a no-op when a preload did), makes `name` and adds it to `parent` at the
// centre of the parent's content box; null when the parent is null or the name unknown.
eng::Ptr<eng::Armature> AddArmature(eng::Node* parent, const std::string& file, const std::string& name,
                                    int z);
eng::Vec2 Centre(eng::Node* node);
eng::Widget* Find(eng::Node* root, const std::string& name);

constexpr int kDiamonds = 1001;
constexpr int kDefaultStarPrice = 5;
} // namespace WayKit
