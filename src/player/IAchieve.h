#pragma once

struct sAchieveConfig;

// What a daily task counts. The game records each of these with amount 1.
enum eAchieveType
{
    ACHIEVE_BUY_SKILL = 1,        // a skill bought inside a fight
    ACHIEVE_USE_TOOL = 2,         // a tool used inside a fight
    ACHIEVE_REVIVE = 3,           // the player revived
    ACHIEVE_SIGN_IN = 4,          // the daily sign-in taken
    ACHIEVE_WIN_LEVEL = 7,        // a level won
    ACHIEVE_BUY_POWER = 8,        // stamina bought in the stamina shop
    ACHIEVE_GOLD_LOTTERY = 9,     // the gold lottery draw used
    ACHIEVE_PK_START = 10,        // a PK battle started
    ACHIEVE_FUBEN_ENTER = 11,     // a Fuben stage entered
    ACHIEVE_DIAMOND_LOTTERY = 12, // a diamond lottery draw (single or ten) used
};

// One daily task of the achievement table, owned by the achievement part. Its row is looked up
// again on every use; a node whose row has gone counts nothing.
class IAchieve
{
public:
    virtual int GetAchieveID() = 0;
    virtual int GetAchieveReachCount() = 0;
    virtual const sAchieveConfig* GetConfig() = 0; // null when the table lacks the row
    virtual bool IsReached() = 0;                  // the count equals the row's target
    virtual float GetReachPercent() = 0;           // count / target x 100; 0 without a target
    virtual int GetAchieveState() = 0;             // kept for the reward windows
    virtual void SetState(int state) = 0;
    // False for id 0, which marks an empty entry of the saved record.
    [[nodiscard]] virtual bool Create(int id, eAchieveType kind) = 0;
    virtual void Release() = 0; // deletes the node
    // The task was just reached: runs the row's "ExFun" function, if it names a known one.
    virtual void OnReachAchieve() = 0;

protected:
    virtual ~IAchieve() = default;
};
