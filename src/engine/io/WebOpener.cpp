/*
 * Keeps one process-wide opener and hands it only addresses that pass the check in IsWebAddress.
 * It is created on first use, which also registers the reset hook that later puts a new recording
 * opener in its place.
 */
#include "engine/io/WebOpener.h"

#include "engine/scene/Director.h"

#include <cctype>

namespace eng
{

namespace
{

std::unique_ptr<WebOpener>& Current()
{
    static std::unique_ptr<WebOpener> current = []
    {
        Director::Get().AddResetHook([] { WebService::Set(nullptr); });
        return std::unique_ptr<WebOpener>(new RecordingWebOpener());
    }();
    return current;
}

// `prefix` must be lower case, as only the text is lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

WebOpener& WebService::Get()
{
    return *Current();
}

void WebService::Set(std::unique_ptr<WebOpener> opener)
{
    Current() = opener ? std::move(opener) : std::unique_ptr<WebOpener>(new RecordingWebOpener());
}

RecordingWebOpener* WebService::GetRecorder()
{
    return dynamic_cast<RecordingWebOpener*>(&Get());
}

bool WebService::IsWebAddress(const std::string& url)
{
    size_t scheme = 0;
    if (StartsWithNoCase(url, "http://"))
        scheme = 7;
    else if (StartsWithNoCase(url, "https://"))
        scheme = 8;
    else
        return false;
    if (url.size() == scheme || url[scheme] == '/') // a host is needed
        return false;
    // Unsigned, so bytes of non-ASCII characters stay above 0x7F and pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool WebService::Open(const std::string& url)
{
    return IsWebAddress(url) && Get().OpenUrl(url);
}

} // namespace eng
