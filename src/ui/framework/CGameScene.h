#pragma once

#include "engine/scene/Scene.h"

// The game scene: creates the main player and the four layouts.
class CGameScene : public eng::Scene
{
public:
    // Null when initialisation fails.
    static eng::Ptr<CGameScene> Create();
    const char* GetKind() const override { return "CGameScene"; }

protected:
    CGameScene() = default;
    bool init();
};
