#pragma once

#include "config/CVariant.h"

// A parsed table, or one row of it. Every cell is a text until it is read as a number.
// Out-of-range indices and unknown names give the shared empty cell (0, or a null text).
class ICSVIterator
{
public:
    // A table deletes itself and its rows; a row belongs to its table and ignores it.
    virtual void Release() = 0;
    virtual int Size() const = 0; // cells of a row, rows of a table
    virtual CVariant GetData(int index) = 0;
    virtual CVariant operator[](int index) = 0;
    // A row: the cell of the first column whose heading is exactly `name`.
    // A table: the first row whose first cell is exactly `name` (a cell holding the row).
    virtual CVariant GetData(const char* name) = 0;
    virtual CVariant operator[](const char* name) = 0;

protected:
    virtual ~ICSVIterator() = default;
};
