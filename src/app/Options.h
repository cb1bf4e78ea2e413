#pragma once

#include <string>

// Command-line options of the game executable.
struct sAppOptions
{
    bool headless = false;
    double seconds = -1;     // headless: how long to run; < 0 runs until the game leaves
    long long seed = -1;     // < 0: the launch seeds from the clock as usual
    int width = 0, height = 0;
    std::string contentDir;  // root of the search-path folders
    std::string writableDir; // where the saved player goes
    std::string screenshot;  // save a PNG of frame `frames` and exit
    int frames = -1;
    int fight = 0;           // open this fight directly
    std::string open;        // open this window (on the main screen, or in `fight`)
    std::string replay;      // play this recorded fight (headless with --headless) and compare
    bool help = false;
    std::string error;       // set when the command line cannot be read
};

sAppOptions ParseAppOptions(int argc, char** argv);
const char* AppUsage();
