/*
 * Opens, runs and ends one fight. Preloading finds the level's record, checks it and has the maker
 * registered for its class build a unit under a new node. Showing then launches the unit, or gives
 * up and returns to the main layout when the unit is missing, fails to initialise or met content
 * errors. Hiding, releasing and giving up share ReleaseFightUnit, which may run with nothing to
 * release.
 */
#include "ui/framework/CFightLayout.h"

#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include "config/CFightDataLoader.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/io/ErrorReport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CUI_Loading.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

std::map<int, CFightLayout::FightUnitMaker>& Makers()
{
    // Built on first use, so a maker can be registered even while other static objects are still
    // being set up.
    static std::map<int, CFightLayout::FightUnitMaker> makers;
    return makers;
}

sFightData* FindFightData(int fightId)
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* data = client ? client->GetGameDataCenter() : nullptr;
    IFightDataLoader* fights = data ? data->GetFightDataLoader() : nullptr;
    return fights ? fights->GetFightData(fightId) : nullptr;
}

} // namespace

CFightLayout::CFightLayout() : CLayoutBase(kName, true) {}

void CFightLayout::RegisterFightUnitMaker(int fightClass, FightUnitMaker maker)
{
    // An empty maker removes the class instead of storing a function that could not be called.
    if (maker)
        Makers()[fightClass] = std::move(maker);
    else
        Makers().erase(fightClass);
}

bool CFightLayout::HasFightUnitMaker(int fightClass)
{
    return Makers().count(fightClass) != 0;
}

bool CFightLayout::OnCreate()
{
    m_windows.CreateAll(GetFightLayoutWindows());
    return true;
}

bool CFightLayout::OnRelease()
{
    // The timer set by GiveUpOpening is tied to this layout and must not fire after its release.
    eng::Director::Get().GetScheduler().UnscheduleAll(this);
    ReleaseFightUnit();
    m_windows.ReleaseAll();
    return true;
}

void CFightLayout::OnPreLoad(void* args, int length)
{
    // The argument must be exactly a 4-byte fight id. A unit already present is kept, so a second
    // preload cannot replace a fight.
    if (m_pFightUnit || length != 4 || !args || !GetLayer())
        return;
    // The count is taken before any content loads, and OnShow compares it: 3 here and 4 there
    // means something failed in between, and the fight is not launched.
    m_nFailuresAtOpen = eng::ErrorReport::Count();
    int fightId = 0;
    std::memcpy(&fightId, args, sizeof(fightId));
    sFightData* fight = FindFightData(fightId);
    if (!fight)
    {
        eng::ErrorReport::ReportOnce(CFightDataLoader::kTableFile,
                                     "fight " + std::to_string(fightId) + " has no usable row");
        return;
    }
    if (!fight->CanFillBoard())
    {
        eng::ErrorReport::ReportOnce(CFightDataLoader::kTableFile, "fight " + std::to_string(fightId) +
                                                                       ": the six colour weights cannot fill a board");
        return;
    }
    // The record's configuration is loaded on first need; a record already loaded skips this.
    if (!fight->loaded && !fight->LoadConfig())
        return; // reported by the record
    auto maker = Makers().find(fight->fightClass);
    if (maker == Makers().end())
    {
        eng::ErrorReport::ReportOnce(CFightDataLoader::kTableFile,
                                     "fight " + std::to_string(fightId) + " is of a class no unit plays");
        return;
    }
    CFightUnit* unit = maker->second();
    if (!unit)
        return;
    eng::Ptr<eng::Node> node = eng::Node::Create();
    GetLayer()->AddChild(node.Get(), 0);
    if (!unit->Create(node.Get(), fight))
    {
        // The members are still unset here, so OnShow finds no unit and gives up. The unit is
        // released before the node it was building on.
        unit->Release();
        node->RemoveFromParent(true);
        return;
    }
    // The members are set only after Create succeeded, and before the unit's preload, which
    // receives this layout and may ask it for the fight.
    m_pFightUnit = unit;
    m_pUnitNode = node;
    m_nFightId = fightId;
    unit->OnPreLoad(this);
    CUI_Loading::ShowAtStart();
}

void CFightLayout::OnPreLoading(int done, int total)
{
    CUI_Loading::ShowProgress(done, total);
}

void CFightLayout::OnPreLoadEnd()
{
    CUI_Loading::HideAtEnd();
}

void CFightLayout::OnShow(void*, int)
{
    // A unit whose board could not be built is never launched: there is nothing to play on.
    // Nor is one built from content that failed while it was made (its screen, its sheets,
    // its pieces' armatures): it would play with parts missing.
    if (m_pFightUnit && m_pFightUnit->Init() && eng::ErrorReport::Count() == m_nFailuresAtOpen)
    {
        m_pFightUnit->Launch();
        return;
    }
    GiveUpOpening();
}

void CFightLayout::GiveUpOpening()
{
    // The failed unit goes at once, while the return to the main layout waits for the scheduler;
    // until then this layout stays shown without a unit.
    ReleaseFightUnit();
    eng::ErrorReport::ClearNotice(kName);
    eng::ErrorReport::Notify(kName, kCannotOpenNotice);
    // Not from inside this show: the main layout's show hides this one.
    eng::Director::Get().GetScheduler().ScheduleOnce(
        this, "CFightLayout::GiveUpOpening",
        [](float)
        {
            int start = 0;
            if (ILayoutBase* main = CLayoutMgr::getInstance()->GetLayout("MainLayout"))
                main->Show(&start, static_cast<int>(sizeof(start)));
        },
        0);
}

void CFightLayout::OnHide()
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->StopMusic();
    ReleaseFightUnit();
}

void CFightLayout::ReleaseFightUnit()
{
    // A guide step belongs to the fight it points into: it ends with it.
    std::vector<CUIBase*> steps;
    // Visible steps are gathered first and hidden afterwards, so a Hide that changes the window
    // list cannot upset this loop. Searching backwards from position 0 matches only names that
    // begin with the prefix.
    for (const auto& entry : CUIMgr::getInstance()->GetAll())
        if (entry.first.rfind("UI_NewGuid_Step", 0) == 0 && entry.second && entry.second->IsVisable())
            steps.push_back(entry.second);
    for (CUIBase* step : steps)
        step->Hide();
    if (CFightUnit* unit = m_pFightUnit)
    {
        // The pointer is cleared before Release, so a nested call finds no unit to release twice.
        // The node follows last, as the unit was built on it.
        m_pFightUnit = nullptr;
        m_nFightId = 0;
        unit->Release();
    }
    if (eng::Ptr<eng::Node> node = m_pUnitNode)
    {
        m_pUnitNode.Reset();
        node->RemoveFromParent(true);
    }
}
