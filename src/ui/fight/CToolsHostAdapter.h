#pragma once

#include "rules/IToolsHost.h"

// The tool operations' view of the main player's pack, the fight windows and the analytics.
// The tools bar installs it when it is created.
class CToolsHostAdapter : public IToolsHost
{
public:
    bool TakeGoods(int goodsId) override;
    void HideWindow(const std::string& name) override;
    void SendOssEvent(const std::string& category, const std::string& action,
                      const std::string& label) override;
    bool SendBuffChoice(const sToolsBuffMsg& msg) override;

    // The process-wide adapter, installed with SetToolsHost.
    static void Install();
    static void Uninstall();
};
