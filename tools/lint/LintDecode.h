#pragma once

#include <string>

// Whole decodes of what the game draws and plays, by the libraries the desktop uses for them.
// Builds without the desktop libraries check no more than the headers (`Available()` false).
namespace lintdecode
{

bool Available();
// False with the decoder's reason when the JPEG's pixels do not decode.
bool JpegDecodes(const std::string& bytes, std::string& why);
// False with the decoder's reason when the sound file (mp3, ogg, wav) does not decode whole.
bool SoundDecodes(const std::string& path, std::string& why);

} // namespace lintdecode
