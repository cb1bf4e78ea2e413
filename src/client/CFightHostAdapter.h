#pragma once

#include "rules/IFightHost.h"
#include "rules/IFillHost.h"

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

    // The process-wide adapters, installed with SetFightHost and SetFillHost.
    static void Install();
    static void Uninstall();
};

// The fill plugins' view of the props taken into a level and of the reshuffle window.
class CFillHostAdapter : public IFillHost
{
public:
    int GetGoodsNum(int container, int goodsId) override;
    void RemoveGoods(int container, int goodsId, int count) override;
    bool ShowReshuffleWnd(std::function<void(int mode)> callback) override;
};
