#pragma once

#include "engine/base/Ptr.h"
#include "engine/widget/Widget.h"

#include <string>

namespace eng
{

// Widget trees from layout files (".json"; the schema is in docs/layout-format.md). The
// tree is laid out once against the visible size before it is returned; call DoLayout on
// its root again after attaching it to a parent of another size.

// Reads `fileName` through the file system's search paths. Null when the file is missing or
// damaged: bad JSON, a field of the wrong type or out of range, an unknown widget type,
// negative sizes, nesting deeper than kMaxLayoutDepth or more than kMaxLayoutWidgets widgets.
Ptr<Widget> LoadLayout(const std::string& fileName, std::string* error = nullptr);
// The same from the text of a layout file. `error`, when given, receives a short reason for
// a failure (and is cleared on success).
Ptr<Widget> ParseLayout(const std::string& text, std::string* error = nullptr);

inline constexpr int kMaxLayoutDepth = 64;
inline constexpr int kMaxLayoutWidgets = 20000;

} // namespace eng
