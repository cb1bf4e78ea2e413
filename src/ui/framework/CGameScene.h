#pragma once

#include "engine/scene/Scene.h"

#include <vector>

class CLayoutBase;

// The game scene: creates the main player and the four layouts (main z 0, fight z 2, common
// and first z 10), which it owns and releases when it goes.
class CGameScene : public eng::Scene
{
public:
    // Null when initialisation fails.
    static eng::Ptr<CGameScene> Create();
    const char* GetKind() const override { return "CGameScene"; }

protected:
    CGameScene() = default;
    ~CGameScene() override;
    bool init();

private:
    bool AddLayout(CLayoutBase* layout, int zOrder);

    std::vector<CLayoutBase*> m_layouts; // owned, in creation order
};
