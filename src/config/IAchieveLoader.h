#pragma once

#include "config/ITableLoaders.h"

#include <string>
#include <vector>

// One achievement, a daily task ("AchieveConfig.csv").
struct sAchieveConfig
{
    int Id = 0;          // "Id"
    std::string Name;    // "Name"
    int Type = 0;        // "Type", what is counted
    std::string Desc;    // "Desc"
    int Level = 0;       // "Level"
    int Reward = 0;      // "Reward", liveness points when reached
    int TargetCount = 0; // "TargetCount"
    int Param1 = 0;      // "Param1", 0 = any
    int Param2 = 0;      // "Param2", 0 = any
    int DropId = 0;      // "DropId"
    // "ExFun" split at "+": a function name and two integer arguments.
    std::string ExFunName;
    int ExFunParam1 = 0;
    int ExFunParam2 = 0;
};

class IAchieveLoader : public ITableLoader
{
public:
    virtual int GetAllAchieve(std::vector<int>& out) = 0;       // empties out; ids ascending
    virtual const sAchieveConfig* GetAchieveConfig(int id) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~IAchieveLoader() override = default;
};
