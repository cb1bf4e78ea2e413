#pragma once

#include "config/basic_path.h"

class ICSVIterator;
class IScriptLoadSink;
namespace tinyxml2
{
class XMLDocument;
}

// Reads CSV tables (and XML documents) and hands them to the sinks registered for the file.
// Files are keyed by their file name; sinks are not owned. Main thread only.
class IScriptLoader
{
public:
    [[nodiscard]] virtual bool Create() = 0; // empties the registry; always true
    virtual bool Release() = 0;              // empties the registry and deletes the loader
    // Registers the sink for the file name, loads the file (".csv" or ".xml", by file name
    // through the search paths) and delivers it to every sink registered for it, in order.
    // False when the file cannot be loaded or has another extension (the sink is then
    // unregistered again), or when a sink returned false (later sinks were not called).
    virtual bool LoadFile(basic_path<char> path, IScriptLoadSink* sink) = 0;
    // Loads the file by its full path and delivers it again with OnFileUpdate; false without
    // registered sinks, for another extension, when loading fails or a sink returned false.
    virtual bool UpdateFile(basic_path<char> path) = 0;
    // A table (tried as "x.cse" when "x.csv" cannot be read), or null; Release() it.
    virtual ICSVIterator* LoadCSVFile(basic_path<char> path, bool unused) = 0;
    // A table parsed from the bytes of a table file in memory, or null; Release() it.
    virtual ICSVIterator* LoadCSVFile(basic_path<char> path, const char* data, int length) = 0;
    // A document (tried as "x.xme" when "x.xml" cannot be read), or null; delete it. A
    // document that does not parse is returned as far as it was parsed.
    virtual tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path) = 0;
    virtual tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path, const char* data, int length) = 0;
    // A sink registered twice is called twice per delivery.
    virtual void RegisterSink(basic_path<char> path, IScriptLoadSink* sink) = 0;
    // Removes every registration of the sink for that file.
    virtual void UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink) = 0;

protected:
    virtual ~IScriptLoader() = default;
};
