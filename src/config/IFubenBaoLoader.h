#pragma once

#include "config/ITableLoaders.h"

// The combo counts of a Fuben stage at which a bomb is born ("FubenZhadan.csv").
class IFubenBaoLoader : public ITableLoader
{
public:
    virtual bool IsZhaDan(int value) = 0; // whether the count is listed
    virtual void Clear() = 0;

protected:
    ~IFubenBaoLoader() override = default;
};
