#pragma once

#include "config/ICSVIterator.h"

#include <map>
#include <string>
#include <vector>

// How the loaders of this folder read their records out of a delivered table.
class CTableRecords
{
public:
    // Calls onRow for every record row: rows 2 .. Size() - 2 (rows 0 and 1 describe the columns,
    // the last is the empty row the reader appends after the final line break). A blank row
    // (every cell empty, e.g. a stray empty line) is no record and is passed over.
    template <class F> static void ForEach(ICSVIterator& table, F&& onRow)
    {
        for (int i = 2; i <= table.Size() - 2; ++i)
        {
            ICSVIterator* row = table.GetData(i).GetIterator();
            if (row && !IsBlank(*row))
                onRow(*row);
        }
    }

    static bool IsBlank(ICSVIterator& row);
    // A missing column reads as 0, 0.0, an empty text and false.
    static int Int(ICSVIterator& row, const char* column);
    static double Real(ICSVIterator& row, const char* column);
    static std::string Text(ICSVIterator& row, const char* column);
    static bool Flag(ICSVIterator& row, const char* column); // a non-zero integer
    // A text read like atoi, saturated at the int range; 0 for null.
    static int ToInt(const char* text);

    // An index in [0, count) from the process-wide generator, drawn in single precision; a
    // count of 1 gives 0 without drawing. -1 for a count below 1.
    static int RandomIndex(int count);

    // Empties out, then appends the keys in ascending order; returns their number.
    template <class Record> static int Keys(const std::map<int, Record>& records, std::vector<int>& out)
    {
        out.clear();
        for (const auto& entry : records)
            out.push_back(entry.first);
        return static_cast<int>(out.size());
    }

    // The record of the key, or null.
    template <class Record> static const Record* Find(const std::map<int, Record>& records, int key)
    {
        auto it = records.find(key);
        return it == records.end() ? nullptr : &it->second;
    }
};
