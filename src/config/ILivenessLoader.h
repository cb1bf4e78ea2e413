#pragma once

#include "config/ITableLoaders.h"

#include <string>
#include <vector>

// One stretch of the daily liveness bar and its rewards ("LivinessConfig.csv").
struct sLivenessConfig
{
    int Id = 0;               // "Id"; also an activity id reset daily
    int nLastTarget = 0;      // "nLastTarget", points where the stretch starts
    int nTarget = 0;          // "nTarget", points that reach it
    int nPreProgreValue = 0;  // "nPreProgreValue", bar percent before the stretch
    int nProgress = 0;        // "nProgress", bar percent of the stretch
    std::string sRwardSpecil; // "sRwardSpecil"
    std::string sReward1;     // "sReward1"
    int Reward1Prob = 0;      // "Reward1Prob", percent
    std::string sReward2;     // "sReward2"
    int Reward2Prob = 0;      // "Reward2Prob", percent
    std::string sReward3;     // "sReward3"
};

class ILivenessLoader : public ITableLoader
{
public:
    virtual int GetAllLiveness(std::vector<int>& out) = 0;      // empties out; ids ascending
    virtual const sLivenessConfig* GetLivenessData(int id) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~ILivenessLoader() override = default;
};
