#include "ui/framework/CGameScene.h"

#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"

eng::Ptr<CGameScene> CGameScene::Create()
{
    eng::Ptr<CGameScene> scene(new CGameScene());
    if (!scene->init())
        return nullptr;
    return scene;
}

bool CGameScene::init()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    if (!entities || !entities->CreateMainPlayer())
        return false;
    return true;
}
