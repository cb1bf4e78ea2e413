/*
 * Builds the game scene: the main player first, then the four layouts, then the notice banner, and
 * last the choice of the screen that opens. Create() hands the scene out only when init()
 * succeeds; otherwise dropping it runs the destructor, which releases the layouts added so far. A
 * player whose PROP_TITLE_PASSED is not 0 starts on the main layout, and one with 0 goes through
 * the first layout.
 */
#include "ui/framework/CGameScene.h"

#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/framework/CCommonLayout.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CFirstLayout.h"
#include "ui/framework/CMainLayout.h"
#include "ui/framework/CNoticeBanner.h"

eng::Ptr<CGameScene> CGameScene::Create()
{
    eng::Ptr<CGameScene> scene(new CGameScene());
    if (!scene->init())
        return nullptr;
    return scene;
}

CGameScene::~CGameScene()
{
    std::vector<CLayoutBase*> layouts;
    layouts.swap(m_layouts);
    // Release deletes its layout, so each pointer is used once. Reverse creation order means
    // first, common, fight, main.
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
        (*it)->Release();
}

bool CGameScene::AddLayout(CLayoutBase* layout, int zOrder)
{
    m_layouts.push_back(layout);
    // A false leaves the layout in m_layouts without a layer; init() then fails too, and the
    // scene's destructor releases it.
    if (!layout->Create())
        return false;
    layout->LoadLayer(this, zOrder);
    return true;
}

bool CGameScene::init()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    if (!entities || !entities->CreateMainPlayer())
        return false;
    ISL_Player* player = entities->GetMainPlayer();
    if (!player)
        return false;

    // Each joins the list before its Create, so the scene releases whatever was made.
    auto* main = new CMainLayout();
    if (!AddLayout(main, 0))
        return false;
    auto* fight = new CFightLayout();
    if (!AddLayout(fight, 2))
        return false;
    auto* common = new CCommonLayout();
    if (!AddLayout(common, 10))
        return false;
    auto* first = new CFirstLayout();
    if (!AddLayout(first, 10))
        return false;

    // Failures the player must hear of (a save that did not work, a fight that cannot open).
    AddChild(CNoticeBanner::Create().Get(), CNoticeBanner::kZOrder);

    common->Show(nullptr, 0);
    if (player->GetNumProp(PROP_TITLE_PASSED) != 0)
    {
        int start = 0;
        main->Show(&start, static_cast<int>(sizeof(start)));
    }
    else
    {
        first->Show(nullptr, 0);
    }
    return true;
}
