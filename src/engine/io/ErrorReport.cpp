/*
 * Turns failures into lines on standard error, in the log file and in a short in-memory list, and
 * queues separate notices for the player. Content failures pass through ReportOnce, which counts
 * each occurrence but hands a given line to Report just once. Both paths share one process-wide
 * state, which Reset replaces whole.
 */
#include "engine/io/ErrorReport.h"

#include "engine/base/ContentMode.h"
#include "engine/io/FileSystem.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <set>
#include <system_error>

namespace eng
{

namespace
{

constexpr std::size_t kRecentKept = 32;

struct sState
{
    std::vector<std::string> recent;
    std::deque<std::string> notices;
    // A key stays here after its notice is taken, so the same failure is not shown again until
    // ClearNotice.
    std::set<std::string> noticed;
    std::set<std::string> written; // lines of ReportOnce
    unsigned long count = 0;
    bool echo = true;
};

sState& State()
{
    static sState state;
    return state;
}

// Does nothing without a writable folder. Failures in here go unreported, since reporting one
// would lead straight back to this function.
void AppendToLog(const std::string& line)
{
    const std::string dir = FileSystem::Get().GetWritableDir();
    if (dir.empty())
        return;
    const std::string path = dir + ErrorReport::kLogName;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A log that does not exist yet sets ec and skips this. The size is checked before the line is
    // added, so a log of exactly 262144 bytes still takes one more line and is renamed at the
    // next.
    if (!ec && size > static_cast<std::uintmax_t>(ErrorReport::kMaxLogBytes))
        std::filesystem::rename(path, path + ".old", ec);
    std::FILE* log = std::fopen(path.c_str(), "a");
    if (!log)
        return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (gmtime_r(&now, &parts))
        std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S ", &parts);
    std::fprintf(log, "%s%s\n", stamp, line.c_str());
    std::fclose(log);
}

} // namespace

void ErrorReport::ReportOnce(const std::string& subject, const std::string& reason)
{
    sState& state = State();
    if (state.written.count(subject + ": " + reason) != 0)
    {
        ++state.count;
        return;
    }
    state.written.insert(subject + ": " + reason);
    ++state.count;
    Report(subject, reason);
}

unsigned long ErrorReport::Count() { return State().count; }

void ErrorReport::ReportMissing(const std::string& file)
{
    // In lenient mode the count stays put too, so a builder comparing Count sees no failure.
    if (!ContentMode::IsLenient())
        ReportOnce(file, "missing");
}

void ErrorReport::ReportDamaged(const std::string& file, const std::string& reason)
{
    ReportOnce(file, "damaged: " + reason);
}

void ErrorReport::ReportUnread(const std::string& file)
{
    if (FileSystem::Get().Exists(file))
        ReportDamaged(file, "cannot be read");
    else
        ReportMissing(file);
}

void ErrorReport::Report(const std::string& subject, const std::string& reason)
{
    sState& state = State();
    const std::string line = subject + ": " + reason;
    if (state.echo)
        std::fprintf(stderr, "sweetnine: %s\n", line.c_str());
    AppendToLog(line);
    // Dropping the front first keeps the list at 32 lines or fewer.
    if (state.recent.size() >= kRecentKept)
        state.recent.erase(state.recent.begin());
    state.recent.push_back(line);
}

void ErrorReport::Notify(const std::string& key, const std::string& text)
{
    sState& state = State();
    if (!state.noticed.insert(key).second)
        return;
    state.notices.push_back(text);
}

void ErrorReport::ClearNotice(const std::string& key) { State().noticed.erase(key); }

bool ErrorReport::TakeNotice(std::string& text)
{
    sState& state = State();
    if (state.notices.empty())
        return false;
    text = std::move(state.notices.front());
    state.notices.pop_front();
    return true;
}

const std::vector<std::string>& ErrorReport::Recent() { return State().recent; }

void ErrorReport::SetEcho(bool echo) { State().echo = echo; }

// Forgets the written lines as well, so a repeated failure is reported anew; the log file stays.
void ErrorReport::Reset() { State() = sState(); }

} // namespace eng
