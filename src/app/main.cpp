#include "app/Options.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Rand48.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>

int main(int argc, char** argv)
{
    sAppOptions options = ParseAppOptions(argc, argv);
    if (!options.error.empty())
    {
        std::fprintf(stderr, "sweetnine: %s\n%s", options.error.c_str(), AppUsage());
        return 2;
    }
    if (options.help)
    {
        std::fputs(AppUsage(), stdout);
        return 0;
    }
    if (!options.headless)
        std::fputs("sweetnine: the desktop window is not built yet; running headless\n", stderr);

    eng::Director& director = eng::Director::Get();
    director.RunWithScene(eng::Scene::Create());
    eng::HeadlessLoop loop;
    loop.RunSeconds(options.seconds >= 0 ? options.seconds : 5.0);
    std::printf("sweetnine: ran %llu frames headless\n", static_cast<unsigned long long>(loop.GetFrame()));
    director.Reset();
    return 0;
}
