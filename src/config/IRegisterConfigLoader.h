#pragma once

#include "config/ITableLoaders.h"

#include <vector>

// One day of the seven-day sign-in ("Register.csv").
struct sRegisterConfig
{
    int Id = 0;       // "Id", the day 1 to 7; also its activity id
    int rewardid = 0; // "rewardid", a reward of "CommonRewards.csv"
};

class IRegisterConfigLoader : public ITableLoader
{
public:
    virtual int GetAllRegister(std::vector<int>& out) = 0;        // empties out; ids ascending
    virtual const sRegisterConfig* GetRegisterConfig(int id) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~IRegisterConfigLoader() override = default;
};
