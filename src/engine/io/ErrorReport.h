#pragma once

#include <string>
#include <vector>

namespace eng
{

// The one place failures a person must hear about go: damaged content and saves that fail.
// A report names what failed and why; it is written to standard error and appended to
// "errors.log" in the writable folder (when there is one). A notice is the short text the
// player is shown for it; the windows take the queued notices and show them.
class ErrorReport
{
public:
    static constexpr const char* kLogName = "errors.log";
    // The log is started afresh (the old one kept as "errors.log.old") beyond this size.
    static constexpr long kMaxLogBytes = 256 * 1024;

    // "<subject>: <reason>" on standard error and in the log.
    static void Report(const std::string& subject, const std::string& reason);
    // The same, but a line already written in this run is only counted: content that is
    // read again and again fails again and again.
    static void ReportOnce(const std::string& subject, const std::string& reason);
    // Failures of ReportOnce (and so of content) in this run, repeats included: whoever builds
    // something from content compares it before and after to know whether any of it failed.
    static unsigned long Count();
    // Content the game asked for by name and did not find. Lenient content (logic tests)
    // stands in for what is missing, so it is reported in strict mode only.
    static void ReportMissing(const std::string& file);
    // Content that is there but cannot be used.
    static void ReportDamaged(const std::string& file, const std::string& reason);
    // A file that could not be read: missing, or there and unreadable.
    static void ReportUnread(const std::string& file);
    // Queues `text` for the player unless a notice of `key` was queued before in this run
    // and not cleared since.
    static void Notify(const std::string& key, const std::string& text);
    // Lets a notice of `key` be queued again (the failure it told of has gone away).
    static void ClearNotice(const std::string& key);
    // Takes the oldest queued notice; false when none is waiting.
    static bool TakeNotice(std::string& text);
    // The reports of this run, oldest first, the last few only.
    static const std::vector<std::string>& Recent();
    // Whether reports also go to standard error (tests of damaged content silence them).
    static void SetEcho(bool echo);
    static void Reset(); // no reports, no notices, echo on
};

} // namespace eng
