// The JSON reader under layouts, armatures and sprite sheets: any bytes parse or refuse, and
// a document that parses can be walked whole.
#include "engine/io/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{

size_t Walk(const eng::JsonValue& value, int depth)
{
    if (depth > 600)
        std::abort(); // deeper than the reader promises
    size_t seen = 1 + value.Key().size() + value.AsString().size();
    if (value.IsObject() && value.Size() > 0 && value.Find(value[0].Key()) == nullptr)
        std::abort();
    for (const eng::JsonValue& child : value)
        seen += Walk(child, depth + 1);
    return seen + static_cast<size_t>(value.AsInt() & 1) + static_cast<size_t>(value.AsDouble() > 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::JsonDocument document;
    std::string error;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error, 64))
    {
        if (error.empty() || document.Root() != nullptr)
            std::abort(); // a refusal says why and leaves nothing half read
        return 0;
    }
    if (document.Root() == nullptr)
        std::abort();
    volatile size_t sink = Walk(*document.Root(), 0);
    (void)sink;
    return 0;
}
