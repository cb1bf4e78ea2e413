#pragma once

#include "config/IScriptLoadSink.h"

#include <string>

// Shared part of every table loader: hands its table file to the client's script loader with
// itself as the sink, and forgets its rows on Close().
class CTableLoader : public IScriptLoadSink
{
public:
    explicit CTableLoader(std::string tableFile) : m_tableFile(std::move(tableFile)) {}
    ~CTableLoader() override = default;

    // False when the table is missing or cannot be read; the loader then stays empty.
    bool LoadTable();
    void CloseTable();
    const std::string& GetTableFile() const { return m_tableFile; }

    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* table, tinyxml2::XMLDocument* document) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                      tinyxml2::XMLDocument* document) override;

protected:
    // A table was delivered: replace the rows. Rows 0 and 1 are descriptive and the last is
    // the empty row the reader appends, so records are 2 .. Size() - 2.
    virtual bool OnTable(ICSVIterator& table) = 0;
    virtual void OnClose() = 0;

private:
    std::string m_tableFile;
    bool m_bRegistered = false;
};
