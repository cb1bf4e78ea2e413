#pragma once

class ICSVIterator;

// One table cell: a tag and an 8-byte value.
struct _VARIANT
{
    enum _TYPE_
    {
        TYPE_EMPTY = 0,
        TYPE_INT = 1,
        TYPE_REAL = 2,
        TYPE_TEXT = 3,
        TYPE_OBJECT = 4,
    };

    _TYPE_ type = TYPE_EMPTY;
    union
    {
        long long raw; // all 8 bytes, for clearing
        int nValue;
        double dValue;
        const char* pText;     // into the row's own copy of its line
        ICSVIterator* pObject; // a row of a table; not owned by the cell
    } value{0};
};

// A view on one cell. Reading converts the cell in place (text to a number, a number to the
// other kind), so a cell is best read as one kind only: once a number, it is never text again.
class CVariant
{
public:
    explicit CVariant(_VARIANT& cell) : m_cell(&cell) {}

    // A text is read like atoi (saturated at the int range); a real is truncated toward zero
    // (saturated; NaN gives 0). 0 for an empty cell or a row.
    operator int() const;
    // A text is read like strtod and rounded to single precision. 0 for an empty cell or a row.
    operator double() const;
    // Null unless the cell still holds a text.
    operator char const*() const;

    // The row a table cell refers to; null for any other cell.
    ICSVIterator* GetIterator() const;
    _VARIANT::_TYPE_ GetType() const { return m_cell->type; }
    // Converts the cell to `target` when the pair has a rule; false leaves it unchanged.
    bool ChangeType(_VARIANT::_TYPE_ target) const;

    // The value every missing cell refers to. No conversion applies to it, so it stays empty.
    static _VARIANT& Empty();

private:
    static bool ChangeType_str2long(_VARIANT& cell);
    static bool ChangeType_str2float(_VARIANT& cell);
    static bool ChangeType_long2float(_VARIANT& cell);
    static bool ChangeType_float2long(_VARIANT& cell);

    _VARIANT* m_cell; // not owned
};
