#pragma once

#include "core/inte.h"

// A count of one goods id, held masked.
class CGoodPack
{
public:
    CGoodPack() = default;
    CGoodPack(const CGoodPack&) = delete;
    CGoodPack& operator=(const CGoodPack&) = delete;

    virtual bool Create(int goodsId);
    virtual void Release(); // deletes the pack
    virtual int GetID();
    // Old + d: a negative result gives 0, an overflow 2147483647. Always true.
    virtual bool AddNum(int d);
    // False (no change) for n < 0.
    virtual bool SetNum(int n);
    virtual int GetNum();

protected:
    virtual ~CGoodPack() = default;

private:
    int m_id = 0;
    inte m_count;
};
