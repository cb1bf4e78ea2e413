/*
 * Reads a table just to count its record rows. LoadConfig() and Close() go through the shared
 * table loading; OnTable() sets the count and OnClose() resets it. GetRowCount() is therefore 0
 * before a load and after a close.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/ITableLoaders.h"

// A loader whose table is read but whose rows are not kept yet: its lookups arrive with the
// screens and rules that use the table.
template <class Interface> class TPendingLoader : public Interface, public CTableLoader
{
public:
    explicit TPendingLoader(const char* tableFile) : CTableLoader(tableFile) {}
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetRowCount() const { return m_nRows; }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { m_nRows = 0; }

private:
    int m_nRows = 0;
};

// Adds nothing to the template but a default constructor that fixes the table file.
#define SN_PENDING_LOADER(Class, Interface, File)                                                            \
    class Class : public TPendingLoader<Interface>                                                           \
    {                                                                                                        \
    public:                                                                                                  \
        Class() : TPendingLoader<Interface>(File) {}                                                         \
    };


#undef SN_PENDING_LOADER

#include "config/ICSVIterator.h"

template <class Interface> bool TPendingLoader<Interface>::OnTable(ICSVIterator& table)
{
    // Leaves out the two descriptive rows and the final empty one: a size of 10 gives 7, and 3 or
    // less gives 0 rather than a negative count. Blank rows in between are counted, while
    // CTableRecords::ForEach() passes over them.
    m_nRows = table.Size() > 3 ? table.Size() - 3 : 0;
    return true;
}
