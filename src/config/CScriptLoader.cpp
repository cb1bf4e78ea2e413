/*
 * Reads CSV and XML files and hands the parsed result to the sinks registered for the file name.
 * LoadFile registers a sink, parses and delivers; UpdateFile parses again for sinks already
 * registered. Both pass through Deliver, which calls OnFileLoad or OnFileUpdate with either a
 * table or a document, the other being null. The parsed object belongs to the loader during those
 * calls and is destroyed afterwards. The LoadCSVFile and LoadXmlFile functions instead give
 * ownership to their caller.
 */
#include "config/CScriptLoader.h"

#include "config/CScriptAdapterCSV.h"
#include "config/CTextReader.h"
#include "config/IScriptLoadSink.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cassert>
#include <memory>

namespace
{

enum class eScriptKind
{
    None,
    Csv,
    Xml,
};

// The extension alone decides; the content is not looked at.
eScriptKind KindOf(const basic_path<char>& path)
{
    std::string ext = path.getFileExt();
    if (ext == "csv")
        return eScriptKind::Csv;
    if (ext == "xml")
        return eScriptKind::Xml;
    return eScriptKind::None;
}

// Reads a text file, or the same name with `fallbackExt` when it cannot be read.
bool ReadWithFallback(CTextReader& reader, basic_path<char> path, const char* fallbackExt)
{
    if (reader.ReadFile(path))
        return true;
    // path is a by-value copy, so changing its extension does not reach the caller.
    return !path.setFileExt(fallbackExt).empty() && reader.ReadFile(path);
}

ICSVIterator* ParseTable(CTextReader& reader)
{
    auto* table = new CScriptAdapterCSV();
    if (!table->Parse(reader))
    {
        // The table's destructor is protected, so Release is the way to destroy it.
        table->Release();
        return nullptr;
    }
    return table;
}

// Does not return null. Malformed XML still produces a document, and a sink has to check its error
// state to notice.
tinyxml2::XMLDocument* ParseXml(const CTextReader& reader)
{
    auto* document = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    // Everything but the final NUL; parse errors stay in the document.
    int length = reader.GetBufferLength() - 1;
    if (length > 0)
        document->Parse(reader.GetBufferData(), static_cast<std::size_t>(length));
    return document;
}

} // namespace

bool CScriptLoader::Create()
{
    m_sinks.clear();
    return true;
}

bool CScriptLoader::Release()
{
    m_sinks.clear();
    // The object must have been created with new, and nothing may touch it after this call.
    delete this;
    return true;
}

void CScriptLoader::RegisterSink(basic_path<char> path, IScriptLoadSink* sink)
{
    assert(sink != nullptr && "RegisterSink: pass the sink object that should receive the file");
    std::string fileName = path.getFileName();
    if (sink == nullptr || fileName.empty())
        return;
    sSinkEntry& entry = m_sinks[fileName];
    entry.fileName = fileName;
    // Sinks are called in the order they were added. The pointer is not owned, so a sink must
    // unregister before it is destroyed.
    entry.sinks.push_back(sink);
}

void CScriptLoader::UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink)
{
    auto it = m_sinks.find(path.getFileName());
    if (it == m_sinks.end())
        return;
    auto& sinks = it->second.sinks;
    // Drops every occurrence of the sink, not just one.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    // Empty entries are removed so that finding a file name in m_sinks means it has at least one
    // sink; LoadFile and UpdateFile rely on that.
    if (sinks.empty())
        m_sinks.erase(it);
}

std::vector<IScriptLoadSink*> CScriptLoader::GetSinks(basic_path<char> path) const
{
    auto it = m_sinks.find(path.getFileName());
    return it == m_sinks.end() ? std::vector<IScriptLoadSink*>() : it->second.sinks;
}

bool CScriptLoader::IsRegistered(const std::string& fileName, IScriptLoadSink* sink) const
{
    auto it = m_sinks.find(fileName);
    return it != m_sinks.end() &&
           std::find(it->second.sinks.begin(), it->second.sinks.end(), sink) != it->second.sinks.end();
}

bool CScriptLoader::LoadFile(basic_path<char> path, IScriptLoadSink* sink)
{
    std::string fileName = path.getFileName();
    if (fileName.empty())
        return false;
    RegisterSink(path, sink);
    // RegisterSink ignores a null sink, so the file may still have nobody to receive it.
    if (m_sinks.find(fileName) == m_sinks.end())
        return false;
    if (KindOf(path) == eScriptKind::None)
    {
        UnRegisterSink(path, sink);
        return false;
    }
    // Release as the deleter frees the table on every way out, as a plain delete is not possible
    // through the protected destructor.
    std::unique_ptr<ICSVIterator, void (*)(ICSVIterator*)> table(nullptr,
                                                                 [](ICSVIterator* t) { t->Release(); });
    std::unique_ptr<tinyxml2::XMLDocument> document;
    if (KindOf(path) == eScriptKind::Csv)
        table.reset(LoadCSVFile(fileName, false));
    else
        document.reset(LoadXmlFile(fileName));
    if (table == nullptr && document == nullptr)
    {
        // Undoes the registration made above, since nothing could be read for this sink.
        UnRegisterSink(path, sink);
        return false;
    }
    // A sink that refuses the data stays registered, so a later UpdateFile still reaches it. Table
    // and document are gone once this returns; sinks must copy what they want to keep.
    return Deliver(fileName, table.get(), document.get(), false);
}

// Leaves registrations alone, even on failure. Unlike LoadFile it reads by the full path, while
// sinks are still looked up by file name.
bool CScriptLoader::UpdateFile(basic_path<char> path)
{
    std::string fileName = path.getFileName();
    if (m_sinks.find(fileName) == m_sinks.end() || KindOf(path) == eScriptKind::None)
        return false;
    std::unique_ptr<ICSVIterator, void (*)(ICSVIterator*)> table(nullptr,
                                                                 [](ICSVIterator* t) { t->Release(); });
    std::unique_ptr<tinyxml2::XMLDocument> document;
    if (KindOf(path) == eScriptKind::Csv)
        table.reset(LoadCSVFile(path.getFullPath(), false));
    else
        document.reset(LoadXmlFile(path.getFullPath()));
    if (table == nullptr && document == nullptr)
        return false;
    return Deliver(fileName, table.get(), document.get(), true);
}

bool CScriptLoader::Deliver(const std::string& fileName, ICSVIterator* table, tinyxml2::XMLDocument* document,
                            bool update)
{
    // Sinks may register or unregister during the calls: walk a copy, and skip a sink that is
    // no longer registered by the time its turn comes.
    std::vector<IScriptLoadSink*> sinks = GetSinks(fileName);
    for (IScriptLoadSink* sink : sinks)
    {
        if (!IsRegistered(fileName, sink))
            continue;
        bool ok = update ? sink->OnFileUpdate(fileName, table, document)
                         : sink->OnFileLoad(fileName, table, document);
        // The first refusal ends the round: if the second of three sinks returns false, the third
        // is not called, and the first has already taken the data.
        if (!ok)
            return false;
    }
    return true;
}

// The flag is ignored. The caller must Release the result, which is null if neither file name can
// be read or no heading is found.
ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char> path, bool)
{
    CTextReader reader;
    if (!ReadWithFallback(reader, path, "cse"))
        return nullptr;
    // The reader dies on return; the table outlives it because its rows hold their own copies of
    // the lines.
    return ParseTable(reader);
}

// Parses text already in memory; the path plays no part.
ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char>, const char* data, int length)
{
    CTextReader reader;
    if (!reader.ReadText(data, length))
        return nullptr;
    return ParseTable(reader);
}

// The caller owns the document and must delete it. Null means the file could not be read, not that
// its XML was bad.
tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char> path)
{
    CTextReader reader;
    if (!ReadWithFallback(reader, path, "xme"))
        return nullptr;
    return ParseXml(reader);
}

tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char>, const char* data, int length)
{
    CTextReader reader;
    if (!reader.ReadText(data, length))
        return nullptr;
    return ParseXml(reader);
}
