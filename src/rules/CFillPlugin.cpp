#include "rules/CFillPlugin.h"

#include "board/CElementMgr.h"
#include "engine/scene/Director.h"
#include "engine/widget/Panel.h"
#include "rules/CFightUnit.h"

#include <algorithm>

CFillPlugin::CFillPlugin() : CPluginBase(ePlugin_Fill), m_pAlive(std::make_shared<bool>(true)) {}

// The flag falls before the base releases the plugin, because m_pAlive may be gone afterwards. A
// callback holding the weak token then either fails to lock it or reads false.
void CFillPlugin::Release()
{
    *m_pAlive = false;
    CPluginBase::Release();
}

void CFillPlugin::EndRun(bool result)
{
    if (IsWorking())
        LaucnEnd(result);
}

eng::Widget* CFillPlugin::MakePiecesLayer(float width, float height, int zOrder)
{
    CFightUnit* unit = GetFightUnit();
    eng::Node* root = unit ? unit->GetRootNode() : nullptr;
    if (!root)
        return nullptr;
    eng::Ptr<eng::Panel> layer = eng::Panel::Create();
    layer->SetName("Panel_Element");
    layer->SetClippingEnabled(true);
    root->AddChild(layer, zOrder);
    // Wide enough for the shelter's dark cover to reach the window's right edge: on a frame
    // wider than the design the board's corner stops short of it. Pieces never leave the board
    // sideways, so only the height clips them.
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 right = layer->ConvertToNodeSpace({visible.width, 0});
    layer->SetContentSize({std::max(width, right.x), height});
    return layer.Get();
}

void CFillPlugin::MakeShelterLayer(eng::Node* piecesLayer, sCoord boardSize)
{
    CElementMgr* shelter = CElementMgr::GetElementMgr("ShelterLayer");
    // Sized before the null test, so the manager has its cells even when there is no layer to
    // show.
    shelter->Create(boardSize);
    if (!piecesLayer)
        return;
    eng::Ptr<eng::Panel> cover = eng::Panel::Create();
    cover->SetName("Panel_Shelter");
    cover->SetContentSize({eng::Director::Get().GetVisibleSize().width, 840.0f});
    cover->SetBackgroundColor({0, 0, 0});
    cover->SetBackgroundOpacity(150);
    cover->SetAnchorPoint({0, 0});
    cover->SetVisible(false);
    piecesLayer->AddChild(cover, 10);
    shelter->SetLayer(cover);
}
