/*
 * Keeps the count of one goods id within 0..INT_MAX, whatever is added.
 */
#include "player/CGoodPack.h"

#include <climits>

bool CGoodPack::Create(int goodsId)
{
    m_id = goodsId;
    m_count.SetNum(0);
    return true;
}

void CGoodPack::Release()
{
    delete this;
}

int CGoodPack::GetID()
{
    return m_id;
}

bool CGoodPack::AddNum(int d)
{
    // Summed in 64 bits, since INT_MAX + 1 would overflow an int before the limit is applied.
    const long long sum = static_cast<long long>(m_count.GetNum()) + d;
    m_count.SetNum(sum > INT_MAX ? INT_MAX : static_cast<int>(sum < 0 ? 0 : sum));
    return true;
}

bool CGoodPack::SetNum(int n)
{
    if (n < 0)
        return false;
    m_count.SetNum(n);
    return true;
}

int CGoodPack::GetNum()
{
    return m_count.GetNum();
}
