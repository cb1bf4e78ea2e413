#pragma once

#include "engine/scene/Scene.h"

// The splash: shows "UI_Login.json" and creates the client three seconds after it is shown.
class CLoginScene : public eng::Scene
{
public:
    // Null when the scene cannot be initialised.
    static eng::Ptr<CLoginScene> Create();
    void OnEnter() override;
    const char* GetKind() const override { return "CLoginScene"; }

    static constexpr float kClientDelay = 3.0f;

protected:
    CLoginScene() = default;
    bool init();

private:
    bool m_bScheduled = false;
};
