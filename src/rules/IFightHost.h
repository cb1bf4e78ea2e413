#pragma once

#include <string>

// What the fight rules need of the subsystems above them: the main player's numeric props,
// its map and PK parts, and the PK head window. The rules sit below the player and the
// windows, so whoever builds fights (the modes or the client) installs an adapter with
// SetFightHost. Without one, props read 0, writes do nothing and there is no level progress.
class IFightHost
{
public:
    // Ids of the main player's numeric props that the rules touch (the player's prop table).
    enum eProp
    {
        eProp_StepsUsed = 7,
        eProp_StepsLimit = 8,
        eProp_FightScore = 9,
        eProp_DoubleScore = 42,
    };

    // 0 without a player.
    virtual int GetNumProp(int id) = 0;
    // The player's SetNumProp/AddNumProp; nothing without a player.
    virtual void SetNumProp(int id, int value, bool notify) = 0;
    virtual void AddNumProp(int id, int delta, bool notify) = 0;
    // The highest passed way point of the map part; false without a player or map part.
    virtual bool GetThoughMaxPointID(int& pointId) = 0;

    // PK part; nothing (or camp 0) without a player or PK part.
    virtual void SetPkCombo() = 0;
    virtual int GetPkCurCamp() = 0;
    virtual void SetPkScores(int playerScore, int enemyScore) = 0;
    // Refreshes "UI_Fight_PkHead" when it is open.
    virtual void RefreshPkHead() = 0;
    // The window of that name exists and its root node is visible (the hints give way to
    // "UI_CommonRewardTips"). False without a window manager.
    virtual bool IsWindowShown(const std::string& name)
    {
        (void)name;
        return false;
    }

protected:
    virtual ~IFightHost() = default;
};

// Not owned; null until installed. Uninstall (SetFightHost(nullptr)) before the host goes.
void SetFightHost(IFightHost* host);
IFightHost* GetFightHost();
