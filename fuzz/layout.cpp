// The layout reader over arbitrary bytes; a tree that loads is also cloned, searched and laid out.
#include "engine/widget/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::Ptr<eng::Widget> root = eng::ParseLayout(text);
    if (root)
    {
        eng::Ptr<eng::Widget> copy = root->Clone();
        copy->DoLayout();
        eng::FindWidget(copy, "Bt_Start");
    }
    return 0;
}
