/*
 * Serves the tools code's requests from the player's containers, the open windows and the
 * analytics engine. One static adapter is handed out by Install and must stay registered while
 * such requests are expected.
 */
#include "ui/fight/CToolsHostAdapter.h"

#include "platform/IOssEngine.h"
#include "player/IPackPart.h"
#include "ui/fight/CUI_Fight_Daojv.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

namespace
{
CToolsHostAdapter g_adapter;
}

bool CToolsHostAdapter::TakeGoods(int goodsId)
{
    IContainer* store = ScreenKit::Container(CONTAINER_TOOL_STORE);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    if (!store || !bag)
        return false;
    // The store is used up first; the bag is asked for one only when the store could not give it.
    if (!store->RemoveGoods(goodsId, 1))
        (void)bag->RemoveGoods(goodsId, 1);
    return true;
}

void CToolsHostAdapter::HideWindow(const std::string& name)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
    if (window && window->IsVisable())
        window->Hide();
}

void CToolsHostAdapter::SendOssEvent(const std::string& category, const std::string& action,
                                     const std::string& label)
{
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent(category, action, label);
}

bool CToolsHostAdapter::SendBuffChoice(const sToolsBuffMsg& msg)
{
    // The PK fights show the same bar under their own name.
    for (const char* name : {CUI_Fight_Daojv::kName, CUI_Fight_DaojvPK::kName})
    {
        // A window that is absent or of another type casts to null and is passed over; the first
        // visible bar takes the message alone.
        auto* bar = dynamic_cast<CUI_Fight_Daojv*>(CUIMgr::getInstance()->GetWnd(name));
        if (bar && bar->IsVisable())
        {
            bar->OnReceiveMsg(msg);
            return true;
        }
    }
    return false;
}

void CToolsHostAdapter::Install()
{
    SetToolsHost(&g_adapter);
}

void CToolsHostAdapter::Uninstall()
{
    // Clears the host only while it is this adapter, so one set later by others stays.
    if (GetToolsHost() == &g_adapter)
        SetToolsHost(nullptr);
}
