/*
 * Answers repeat requests for an absent name from a set of known misses, which is emptied whenever
 * the file system's revision differs.
 */
#include "engine/io/MissingFiles.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"

namespace eng
{

bool MissingFiles::Read(const std::string& name, std::string& out)
{
    FileSystem& files = FileSystem::Get();
    if (m_revision != files.GetRevision())
    {
        m_names.clear();
        m_revision = files.GetRevision();
    }
    if (m_names.count(name) != 0)
    {
        out.clear();
        ErrorReport::ReportMissing(name);
        return false;
    }
    if (files.ReadFile(name, out))
        return true;
    // A file that exists but failed to read is not remembered, so the next call tries it again.
    if (files.Exists(name))
    {
        ErrorReport::ReportDamaged(name, "cannot be read");
        return false;
    }
    m_names.insert(name);
    ErrorReport::ReportMissing(name);
    return false;
}

} // namespace eng
