/*
 * Shows the login layout if it loads and, on the first entry, schedules a single delayed call that
 * creates the client.
 */
#include "ui/framework/CLoginScene.h"

#include "core/IClientGlobal.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"
#include "ui/framework/LayoutLoader.h"

eng::Ptr<CLoginScene> CLoginScene::Create()
{
    eng::Ptr<CLoginScene> scene(new CLoginScene());
    if (!scene->init())
        return nullptr;
    return scene;
}

bool CLoginScene::init()
{
    // The splash works without its layout: the client still comes after the delay.
    if (eng::Ptr<eng::Widget> root = LoadLayoutWidget("UI_Login.json"))
    {
        AddChild(root.Get(), 0);
        DecorateLogin(root.Get());
    }
    return true;
}

void CLoginScene::OnEnter()
{
    eng::Scene::OnEnter();
    // The base OnEnter runs on every entry, but the flag keeps a second entry from scheduling
    // another client creation.
    if (m_bScheduled)
        return;
    m_bScheduled = true;
    eng::Director::Get().GetScheduler().ScheduleOnce(this, "CLoginScene::CreateClient",
                                                     [](float) { CreateClientGlobal(); }, kClientDelay);
}
