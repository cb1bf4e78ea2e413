#pragma once

#include "rules/IFightHost.h"

// The fight rules' view of the main player and its windows. Installed by the client at its
// creation (and by tools that run fights without the whole client).
class CFightHostAdapter : public IFightHost
{
public:
    int GetNumProp(int id) override;
    void SetNumProp(int id, int value, bool notify) override;
    void AddNumProp(int id, int delta, bool notify) override;
    bool GetThoughMaxPointID(int& pointId) override;
    void SetPkCombo() override;
    int GetPkCurCamp() override;
    void SetPkScores(int playerScore, int enemyScore) override;
    void RefreshPkHead() override;
    bool IsWindowShown(const std::string& name) override;

    // The process-wide adapter, installed with SetFightHost.
    static void Install();
    static void Uninstall();
};
