#pragma once

#include "config/IScriptLoader.h"

#include <map>
#include <string>
#include <vector>

class CScriptLoader : public IScriptLoader
{
public:
    CScriptLoader() = default;
    CScriptLoader(const CScriptLoader&) = delete;
    CScriptLoader& operator=(const CScriptLoader&) = delete;

    bool Create() override;
    bool Release() override;
    bool LoadFile(basic_path<char> path, IScriptLoadSink* sink) override;
    bool UpdateFile(basic_path<char> path) override;
    ICSVIterator* LoadCSVFile(basic_path<char> path, bool unused) override;
    ICSVIterator* LoadCSVFile(basic_path<char> path, const char* data, int length) override;
    tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path) override;
    tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path, const char* data, int length) override;
    void RegisterSink(basic_path<char> path, IScriptLoadSink* sink) override;
    void UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink) override;

    // Sinks registered for the file name of `path`, in registration order.
    std::vector<IScriptLoadSink*> GetSinks(basic_path<char> path) const;

protected:
    ~CScriptLoader() override = default;

private:
    struct sSinkEntry
    {
        std::string fileName;
        std::vector<IScriptLoadSink*> sinks; // not owned; a sink may appear more than once
    };

    // Hands a loaded table or document to the sinks of `fileName`, in order.
    bool Deliver(const std::string& fileName, ICSVIterator* table, tinyxml2::XMLDocument* document,
                 bool update);
    bool IsRegistered(const std::string& fileName, IScriptLoadSink* sink) const;

    std::map<std::string, sSinkEntry> m_sinks; // by file name
};
