/*
 * Adds real desktop effects to the recording host: each overridden call is recorded by the base
 * class first and then acted on. Purchase results return through NativePayCallback under the
 * serial of their request, and analytics calls become lines in a file.
 */
#include "platform/CDesktopHost.h"

#include "engine/base/AsyncQueue.h"
#include "engine/base/Clock.h"
#include "engine/io/FileSystem.h"
#include "engine/io/WebOpener.h"
#include "platform/HostCalls.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace
{
long long NowMillis()
{
    return static_cast<long long>(eng::Clock::Get().NowMicros() / 1000);
}

// Invalid UTF-8 in a label is replaced rather than thrown on.
std::string Dump(const nlohmann::json& line)
{
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

std::string CDesktopHost::GetAnalyticsPath() const
{
    // The two parts are joined without a separator, so the directory has to end with its own.
    const std::string& dir = eng::FileSystem::Get().GetWritableDir();
    return dir.empty() ? std::string() : dir + m_analyticsFile;
}

bool CDesktopHost::AppendLine(const std::string& line) const
{
    std::string path = GetAnalyticsPath();
    if (path.empty())
        return false;
    // Append mode keeps earlier lines, and binary mode keeps the line end a single byte on every
    // platform.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // A stream that failed to open also tests false here.
    return static_cast<bool>(out);
}

void CDesktopHost::Pay(int serial, int payId, const std::string& productCode, const std::string& price)
{
    CHeadlessHost::Pay(serial, payId, productCode, price);
    if (m_confirmation)
    {
        // The hook may answer more than once (two clicks); only the first answer is sent.
        auto answered = std::make_shared<bool>(false);
        // Copies of the answer function share one flag through the pointer. It is set before the
        // callback runs, so an answer given from inside that callback is ignored too.
        m_confirmation({serial, payId, productCode, price},
                       [serial, answered](int result)
                       {
                           if (*answered)
                               return;
                           *answered = true;
                           NativePayCallback(serial, result);
                       });
        return;
    }
    // Like a real host, answer later rather than inside the request.
    int result = m_nRecordedAnswer;
    // The result is captured by value and the host is not captured, so changing the recorded
    // answer later does not affect a purchase already queued.
    eng::AsyncQueue::Get().Post([serial, result] { NativePayCallback(serial, result); });
}

void CDesktopHost::OssEvent(const std::string& category, const std::string& action, const std::string& label)
{
    CHeadlessHost::OssEvent(category, action, label);
    // A failed write is ignored so that analytics cannot disturb play. nlohmann::json sorts object
    // keys, so the line starts with "action" rather than "time".
    AppendLine(Dump({{"time", NowMillis()},
                     {"call", "ossEvent"},
                     {"category", category},
                     {"action", action},
                     {"label", label}}));
}

void CDesktopHost::OssLevel(int level, int state)
{
    CHeadlessHost::OssLevel(level, state);
    AppendLine(Dump({{"time", NowMillis()}, {"call", "ossLevel"}, {"level", level}, {"state", state}}));
}

void CDesktopHost::ExitGame()
{
    // Recorded before the handler runs, since the handler may end the program.
    CHeadlessHost::ExitGame();
    if (m_onExit)
        m_onExit();
}

void CDesktopHost::MoreGame()
{
    CHeadlessHost::MoreGame();
    if (!m_moreGamesUrl.empty())
        (void)eng::WebService::Open(m_moreGamesUrl); // a refused address just opens nothing
}

void CDesktopHost::GoDdiscuss()
{
    CHeadlessHost::GoDdiscuss();
    if (!m_ratingUrl.empty())
        (void)eng::WebService::Open(m_ratingUrl);
}
