#pragma once

namespace eng
{

// Under the address sanitizer, keeps every library loaded so far in memory until the process
// ends. SDL loads its video and audio drivers at run time and unloads them again; a driver's
// own one-time allocations then show up at exit as leaks of an unknown module, which no
// suppression can name. Pinned, they keep their library's name (tools/sanitize/lsan.supp
// suppresses those drivers). Does nothing in other builds.
void PinLoadedLibrariesForLeakCheck();

} // namespace eng
