#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng
{

// Opens a web address in the system browser.
class WebOpener
{
public:
    virtual ~WebOpener() = default;
    virtual bool OpenUrl(const std::string& url) = 0; // false when the browser could not be asked
};

// Without a window: remembers the addresses, in order.
class RecordingWebOpener final : public WebOpener
{
public:
    bool OpenUrl(const std::string& url) override
    {
        m_opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& GetOpened() const { return m_opened; }
    void Clear() { m_opened.clear(); }

private:
    std::vector<std::string> m_opened;
};

// The process-wide opener: a recording one until a backend installs its own; Director::Reset
// puts a fresh recording one back.
class WebService
{
public:
    static WebOpener& Get();
    static void Set(std::unique_ptr<WebOpener> opener); // nullptr installs a recording one
    // The installed opener when it is the recording one, else null.
    static RecordingWebOpener* GetRecorder();

    // Only http and https addresses without spaces or control characters reach the opener:
    // the address comes from content, and a browser hand-off would also start local files or
    // other schemes. False for a refused address or a failed hand-off.
    [[nodiscard]] static bool Open(const std::string& url);
    static bool IsWebAddress(const std::string& url);
};

} // namespace eng
