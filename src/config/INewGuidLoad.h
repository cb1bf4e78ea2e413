#pragma once

#include "config/ITableLoaders.h"

#include <string>
#include <vector>

// One step of the new-player guide ("NewGuidConfig.csv").
struct sNewGuidCinfig
{
    int id = 0;            // "id"
    int nLevelId = 0;      // "nLevelId", the fight it belongs to
    int type = 0;          // "type": 1 click, 3 swap, 4 use tool, otherwise a tip
    std::string JsonName;  // "JsonName", the step's window (layout JsonName + ".json")
    std::string Parm1;     // "Parm1"
    std::string Parm2;     // "Parm2"
    int TriggerEvent = 0;  // "TriggerEvent", a fight event id
    int Condition = 0;     // "Condition"
    bool IsFinish = false; // "IsFinish": a positive integer
};

class INewGuidLoad : public ITableLoader
{
public:
    virtual int GetAllGuidLoader(std::vector<int>& out) = 0;  // empties out; ids ascending
    virtual const sNewGuidCinfig* GetNewGuidData(int id) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~INewGuidLoad() override = default;
};
