// Parses arbitrary bytes as a table file and reads every cell.
#include "config/CScriptLoader.h"
#include "config/ICSVIterator.h"

#include <tinyxml2.h>

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader takes its length as an int, so larger inputs are turned away before the casts
    // below.
    if (size > static_cast<size_t>(INT_MAX / 2))
        return 0;
    auto* loader = new CScriptLoader();
    if (!loader->Create())
        return 0;
    ICSVIterator* table =
        loader->LoadCSVFile("fuzz.csv", reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (table != nullptr)
    {
        // Volatile makes the compiler keep the reads whose results go nowhere else.
        volatile double sink = 0;
        for (int r = 0; r < table->Size(); ++r)
        {
            ICSVIterator* row = table->GetData(r).GetIterator();
            if (row == nullptr)
                continue;
            // The text of column 0 serves twice: as a row key into the table and as a column name
            // within the row.
            const char* name = row->GetData(0);
            if (name != nullptr)
                sink =
                    sink + ((*table)[name].GetIterator() != nullptr ? 1 : 0) + (row->GetData(name).GetType());
            // Read the cells as every kind, in an order that depends on the row.
            for (int c = -1; c <= row->Size(); ++c)
            {
                // The loop steps one column past both ends on purpose: a row of 3 cells is read at
                // -1 to 3, so out-of-range access is tried too.
                CVariant cell = row->GetData(c);
                const char* text = cell;
                if (text != nullptr)
                    sink = sink + text[0];
                if ((r + c) % 2 == 0)
                    sink = sink + static_cast<int>(cell) + static_cast<double>(cell);
                else
                    sink = sink + static_cast<double>(cell) + static_cast<int>(cell);
            }
        }
        table->Release();
    }
    // The same bytes also go through the XML path. The result is ours to delete, which needs the
    // full tinyxml2 type, and deleting null does nothing.
    delete loader->LoadXmlFile("fuzz.xml", reinterpret_cast<const char*>(data), static_cast<int>(size));
    loader->Release();
    return 0;
}
