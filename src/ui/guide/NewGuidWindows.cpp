/*
 * Builds the guide's step windows and lets the guide part reach the screen. The table's rows and
 * four fixed names are turned into window objects that are handed back unregistered. Later g_host,
 * once installed, finds a window by name in CUIMgr and shows it with the guide id, unless the
 * running fight is already decided.
 */
#include "ui/guide/NewGuidWindows.h"

#include "config/CGameDataCenter.h"
#include "config/INewGuidLoad.h"
#include "core/IClientGlobal.h"
#include "player/INewGuidPart.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CUIMgr.h"
#include "ui/guide/CUI_NewGuid_Click.h"
#include "ui/guide/CUI_NewGuid_Swap.h"
#include "ui/guide/CUI_NewGuid_Tips.h"
#include "ui/guide/CUI_NewGuid_UseDaojv.h"

#include <set>
#include <string>

namespace
{
class CNewGuidHost : public INewGuidHost
{
public:
    // 0 stands for no running fight: the layout is missing, is not a CFightLayout or has no fight
    // unit.
    int GetRunningFightId() override
    {
        // Looked up on each call instead of being kept, so no pointer can outlive the layout. The
        // cast of a null layout is null too.
        auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
        return layout && layout->GetFightUnit() ? layout->GetFightId() : 0;
    }

    bool ShowNewGuidWindow(const std::string& name, int guideId) override
    {
        CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
        if (!window)
            return false;
        // A decided fight teaches nothing more; its result windows are on their way.
        auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
        if (layout && layout->GetFightUnit() && layout->GetFightUnit()->IsFightOver())
            return false;
        // The window gets the address of this call's parameter, so it has to copy the id before
        // Show returns.
        window->Show(&guideId, static_cast<int>(sizeof(guideId)));
        return true;
    }
};

CNewGuidHost g_host;

// Parm1 and Parm2 change meaning with the type: target window and widget for a click, swap cells
// and lifted cells for a swap, the cell for a tool, the lifted cells for a tip. A type without a
// case becomes a tip.
CUIBase* MakeStep(const sNewGuidCinfig& row)
{
    const std::string layout = row.JsonName + ".json";
    switch (row.type)
    {
    case eNewGuid_Click:
        return new CUI_NewGuid_Click(row.JsonName, layout, row.Parm1, row.Parm2);
    case eNewGuid_Swap:
        return new CUI_NewGuid_Swap(row.JsonName, layout, row.Parm1, row.Parm2);
    case eNewGuid_UseDaojv:
        return new CUI_NewGuid_UseDaojv(row.JsonName, layout, row.Parm1);
    default:
        return new CUI_NewGuid_Tips(row.JsonName, layout, row.Parm1);
    }
}
} // namespace

std::vector<CUIBase*> MakeNewGuidStepWindows()
{
    std::vector<CUIBase*> windows;
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    INewGuidLoad* table = center ? center->GetNewGuidLoader() : nullptr;
    if (!table)
        return windows;
    std::vector<int> ids;
    table->GetAllGuidLoader(ids);
    // The first row in the order of `ids` keeps the name; later rows with it are skipped.
    std::set<std::string> names;
    for (int id : ids)
    {
        const sNewGuidCinfig* row = table->GetNewGuidData(id);
        // A second row naming the same window would replace the first in the registry.
        if (!row || row->JsonName.empty() || !names.insert(row->JsonName).second)
            continue;
        windows.push_back(MakeStep(*row));
    }
    return windows;
}

CUIBase* MakeNewGuidFuben()
{
    return new CUI_NewGuid_Click("UI_NewGuid_Fuben", "UI_NewGuid_Fuben.json", "UI_Main", "Bt_Fuben");
}

CUIBase* MakeNewGuidFubenDesc()
{
    return new CUI_NewGuid_Tips("UI_NewGuid_FubenDesc", "UI_NewGuid_FubenDesc.json");
}

CUIBase* MakeNewGuidPK()
{
    return new CUI_NewGuid_Click("UI_NewGuid_PK", "UI_NewGuid_PK.json", "UI_Main", "Bt_Pk");
}

CUIBase* MakeNewGuidPKDesc()
{
    return new CUI_NewGuid_Tips("UI_NewGuid_PKDesc", "UI_NewGuid_PKDesc.json");
}

void InstallNewGuidHost()
{
    SetNewGuidHost(&g_host);
}

void UninstallNewGuidHost()
{
    // Another host set in the meantime is left in place.
    if (GetNewGuidHost() == &g_host)
        SetNewGuidHost(nullptr);
}

void HideNewGuidWindows()
{
    // This walks the live registry, so Hide must not unregister the window it is called on.
    // Windows are matched by prefix, so a table row's JsonName has to begin with "UI_NewGuid" to
    // be hidden here.
    for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
        if (name.rfind("UI_NewGuid", 0) == 0 && window->IsVisable())
            window->Hide();
}
