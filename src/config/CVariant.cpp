/*
 * Converts table cells between text, integer and real. The numeric operators ask ChangeType() for
 * the kind they want; it picks a rule by current and target kind and rewrites the cell itself. The
 * operator then looks at the tag to see whether the cell now holds that kind. Other views on the
 * same cell see the change, and a converted text can no longer be reached through it.
 */
#include "config/CVariant.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi without its undefined overflow.
int ToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    while (IsSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        value = value * 10 + (*text - '0');
        // One past INT_MAX is the magnitude of INT_MIN, so the cap serves both signs and keeps the
        // next multiplication far from overflow: "-3000000000" stops at 2147483648 and is returned
        // as -2147483648.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int Truncate(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

_VARIANT& CVariant::Empty()
{
    static _VARIANT s_empty;
    return s_empty;
}

bool CVariant::ChangeType_str2long(_VARIANT& cell)
{
    int value = ToInt(cell.value.pText);
    // nValue covers four of the eight bytes; clearing first leaves no remains of the text pointer
    // in the others. The text has to be read before this.
    cell.value.raw = 0;
    cell.value.nValue = value;
    cell.type = _VARIANT::TYPE_INT;
    return true;
}

bool CVariant::ChangeType_str2float(_VARIANT& cell)
{
    double parsed = cell.value.pText != nullptr ? std::strtod(cell.value.pText, nullptr) : 0.0;
    // Out-of-range values become infinities, as a float cast of them would give.
    float rounded;
    // The limit is the largest finite float. NaN needs its own test because it fails the
    // comparison and would otherwise end up as an infinity.
    if (std::isnan(parsed) || std::fabs(parsed) <= 3.4028234663852886e38)
        rounded = static_cast<float>(parsed);
    else
        rounded = parsed > 0 ? HUGE_VALF : -HUGE_VALF;
    cell.value.dValue = static_cast<double>(rounded);
    cell.type = _VARIANT::TYPE_REAL;
    return true;
}

bool CVariant::ChangeType_long2float(_VARIANT& cell)
{
    cell.value.dValue = static_cast<double>(cell.value.nValue);
    cell.type = _VARIANT::TYPE_REAL;
    return true;
}

bool CVariant::ChangeType_float2long(_VARIANT& cell)
{
    int value = Truncate(cell.value.dValue);
    cell.value.raw = 0;
    cell.value.nValue = value;
    cell.type = _VARIANT::TYPE_INT;
    return true;
}

bool CVariant::ChangeType(_VARIANT::_TYPE_ target) const
{
    using Rule = bool (*)(_VARIANT&);
    // [current][target]; a missing rule leaves the cell as it is.
    static const Rule kRules[5][5] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, nullptr, &ChangeType_long2float, nullptr, nullptr},
        {nullptr, &ChangeType_float2long, nullptr, nullptr, nullptr},
        {nullptr, &ChangeType_str2long, &ChangeType_str2float, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    int from = static_cast<int>(m_cell->type);
    int to = static_cast<int>(target);
    // A cell already of the target kind has no rule either and gives false, which is why the
    // operators test the tag and not this result.
    if (from < 0 || from > 4 || to < 0 || to > 4 || kRules[from][to] == nullptr)
        return false;
    return kRules[from][to](*m_cell);
}

CVariant::operator int() const
{
    ChangeType(_VARIANT::TYPE_INT);
    return m_cell->type == _VARIANT::TYPE_INT ? m_cell->value.nValue : 0;
}

CVariant::operator double() const
{
    ChangeType(_VARIANT::TYPE_REAL);
    return m_cell->type == _VARIANT::TYPE_REAL ? m_cell->value.dValue : 0.0;
}

CVariant::operator char const*() const
{
    // No conversion is tried here, so a cell once read as a number gives null.
    return m_cell->type == _VARIANT::TYPE_TEXT ? m_cell->value.pText : nullptr;
}

ICSVIterator* CVariant::GetIterator() const
{
    return m_cell->type == _VARIANT::TYPE_OBJECT ? m_cell->value.pObject : nullptr;
}
