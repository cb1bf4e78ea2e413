#pragma once

#include <string>

namespace eng
{

// False when brackets of `text` nest deeper than `limit`, counted outside strings. Readers of
// our JSON files check it before parsing, so a hostile file cannot exhaust the stack.
inline bool JsonNestingWithin(const std::string& text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            if (++depth > limit)
                return false;
        }
        else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}

} // namespace eng
