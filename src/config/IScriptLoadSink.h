#pragma once

#include "config/basic_path.h"

class ICSVIterator;
namespace tinyxml2
{
class XMLDocument;
}

// A consumer of configuration files. The table or document lives only during the call, so a
// sink copies what it needs. A sink must unregister itself before it is destroyed.
class IScriptLoadSink
{
public:
    // Exactly one of table and document is set. False stops the delivery to later sinks.
    virtual bool OnFileLoad(basic_path<char> fileName, ICSVIterator* table,
                            tinyxml2::XMLDocument* document) = 0;
    // A repeated delivery of the same file.
    virtual bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* table,
                              tinyxml2::XMLDocument* document) = 0;

protected:
    virtual ~IScriptLoadSink() = default;
};
