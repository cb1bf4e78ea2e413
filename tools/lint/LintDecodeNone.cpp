/*
 * Stands in for the decoders in builds without the desktop libraries, refusing nothing.
 */
#include "lint/LintDecode.h"

namespace lintdecode
{

bool Available()
{
    return false;
}

bool JpegDecodes(const std::string&, std::string&)
{
    return true;
}

bool SoundDecodes(const std::string&, std::string&)
{
    return true;
}

} // namespace lintdecode
