/*
 * Sizes both containers to the director's visible area once, at construction; a later change is
 * not followed here.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng
{

Scene::Scene() { SetContentSize(Director::Get().GetVisibleSize()); }

Ptr<Scene> Scene::Create() { return Ptr<Scene>(new Scene()); }

Layer::Layer() { SetContentSize(Director::Get().GetVisibleSize()); }

Ptr<Layer> Layer::Create() { return Ptr<Layer>(new Layer()); }

} // namespace eng
