#pragma once

#include "platform/CHeadlessHost.h"

#include <functional>
#include <string>

// The host of the desktop build. Records every call like the headless host, and also:
// - answers purchases the host is asked for (only when "config.ini" enables the payment
//   SDK) through a confirmation hook, or with the recorded answer on the next frame;
// - appends every analytics event as one JSON line to a file in the writable directory;
// - leaves the game through the exit handler;
// - opens the more-games and rating pages in the browser when their addresses are set.
class CDesktopHost : public CHeadlessHost
{
public:
    struct sPayRequest
    {
        int serial = 0;
        int payId = 0;
        std::string productCode;
        std::string price;
    };
    // Call with the host's result (1 = bought) once the player has decided.
    using PayAnswer = std::function<void(int result)>;
    // Shows the purchase to the player; must call answer later, on the main thread.
    using PayConfirmation = std::function<void(const sPayRequest& request, PayAnswer answer)>;

    // fileName: the analytics file, inside the writable directory.
    explicit CDesktopHost(std::string fileName = "analytics.jsonl") : m_analyticsFile(std::move(fileName)) {}

    void SetPayConfirmation(PayConfirmation confirmation) { m_confirmation = std::move(confirmation); }
    // The answer given without a confirmation hook; 1 (bought) unless set.
    void SetRecordedPayAnswer(int result) { m_nRecordedAnswer = result; }
    void SetExitHandler(std::function<void()> onExit) { m_onExit = std::move(onExit); }
    // Web addresses for "moreGame" and "goDdiscuss"; empty (the default) only records the call.
    void SetMoreGamesUrl(std::string url) { m_moreGamesUrl = std::move(url); }
    void SetRatingUrl(std::string url) { m_ratingUrl = std::move(url); }
    // The analytics file's full path; empty while no writable directory is set.
    std::string GetAnalyticsPath() const;

    void Pay(int serial, int payId, const std::string& productCode, const std::string& price) override;
    void OssEvent(const std::string& category, const std::string& action, const std::string& label) override;
    void OssLevel(int level, int state) override;
    void MoreGame() override;
    void ExitGame() override;
    void GoDdiscuss() override;
    std::string GetPackageName() override { return "com.sweetnine.desktop"; }

private:
    // False when the line could not be written (no writable directory, a write error).
    bool AppendLine(const std::string& line) const;

    std::string m_analyticsFile;
    PayConfirmation m_confirmation;
    int m_nRecordedAnswer = 1;
    std::function<void()> m_onExit;
    std::string m_moreGamesUrl;
    std::string m_ratingUrl;
};
