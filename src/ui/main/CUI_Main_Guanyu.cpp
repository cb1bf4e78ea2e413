/*
 * Wires the back button to hide the window and fills one label from the configuration on each
 * show.
 */
#include "ui/main/CUI_Main_Guanyu.h"

#include "config/CIniReader.h"
#include "core/IClientGlobal.h"
#include "engine/widget/Widget.h"
#include "ui/main/MainPopup.h"

CUI_Main_Guanyu::CUI_Main_Guanyu() : CUIBase(kName, "UI_Main_Guanyu.json") {}

bool CUI_Main_Guanyu::OnLoadWiget()
{
    if (eng::Widget* back = GetNode("Bt_Back"))
        back->SetClickCallback([this](eng::Widget*) { Hide(); });
    return true;
}

bool CUI_Main_Guanyu::OnShowPre(void*, int)
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    // Without a client or its configuration the label gets an empty string, and the window still
    // opens.
    MainPopup::SetText(GetNode("Label_Public"),
                       ini ? ini->getString("SYSTEM", "SYSTEM_VERSION") : std::string());
    return true;
}
