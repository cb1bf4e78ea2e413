/*
 * Turns the cells of a row into plain values and draws random indexes. The typed readers lean on
 * the cell view's conversions, which change the cell in place. The kind read first therefore
 * decides what a later read of the same cell can give.
 */
#include "config/CTableRecords.h"

#include "engine/base/Rand48.h"

#include <climits>
#include <cstdlib>

bool CTableRecords::IsBlank(ICSVIterator& row)
{
    for (int i = 0; i < row.Size(); ++i)
    {
        // Reading as text does not convert the cell, so this check leaves the row intact for the
        // readers that follow. A cell that is not text makes the row count as filled.
        const char* text = row.GetData(i);
        if (row.GetData(i).GetType() != _VARIANT::TYPE_TEXT || (text && *text))
            return false;
    }
    return true;
}

int CTableRecords::Int(ICSVIterator& row, const char* column)
{
    return row.GetData(column);
}

double CTableRecords::Real(ICSVIterator& row, const char* column)
{
    return row.GetData(column);
}

std::string CTableRecords::Text(ICSVIterator& row, const char* column)
{
    const char* text = row.GetData(column);
    // A missing column gives null, and a std::string must not be built from that.
    return text ? std::string(text) : std::string();
}

bool CTableRecords::Flag(ICSVIterator& row, const char* column)
{
    return Int(row, column) != 0;
}

int CTableRecords::ToInt(const char* text)
{
    if (!text)
        return 0;
    long long value = std::strtoll(text, nullptr, 10);
    // The long long range is wider than int: 3000000000 arrives whole and becomes INT_MAX here.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int CTableRecords::RandomIndex(int count)
{
    if (count < 1)
        return -1;
    if (count == 1)
        return 0;
    float r = static_cast<float>(eng::GlobalRandom().NextLong()) * (1.0f / 2147483648.0f);
    if (static_cast<int>(r) == 1) // the largest draws round up to 1 in single precision
        r -= 0.000001f;
    // With r = 0.5 and a count of 7 the product 3.5 gives index 3.
    int index = static_cast<int>(r * static_cast<float>(count));
    return index < count ? index : count - 1;
}
