#include "config/CDataKey.h"

#include <cstdlib>
#include <set>
#include <string>

namespace
{

// Changing it makes every file enciphered with the old key unreadable.
constexpr char kDefaultKey[] = "Kq8vR!m2Zt";

} // namespace

const char* CDataKey::GetDefault()
{
    return kDefaultKey;
}

const char* CDataKey::Get()
{
    const char* env = std::getenv("SWEETNINE_DATA_KEY");
    if (env == nullptr || env[0] == '\0')
        return kDefaultKey;
    // Readers keep the pointer they were given, so every key seen is kept for the whole run;
    // the set's nodes never move.
    static std::set<std::string> s_keys;
    return s_keys.insert(env).first->c_str();
}
