#pragma once

#include <cstddef>
#include <vector>

namespace eng
{
class Rand48;
}

// Draws of the fight, all from the one process-wide generator (eng::GlobalRandom), so a
// seeded run repeats exactly. The overloads with a generator draw the same way from another
// (a bot's copy of the fight).
class CMathUtil
{
public:
    // Uniform in [a, b]; a when a == b, 0 when b < a.
    static int GetRandomInt(int a, int b);
    static int GetRandomInt(eng::Rand48& random, int a, int b);

    template <class T> static T GetRandomVecAndRemove(eng::Rand48& random, std::vector<T>& list)
    {
        if (list.empty())
            return T();
        const std::size_t index =
            list.size() == 1 ? 0
                             : static_cast<std::size_t>(GetRandomInt(random, 0, static_cast<int>(list.size()) - 1));
        T picked = list[index];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return picked;
    }

    // A uniformly drawn element; a value-initialised T for an empty list.
    template <class T> static T GetRandomVec(const std::vector<T>& list)
    {
        if (list.empty())
            return T();
        if (list.size() == 1)
            return list.front();
        return list[static_cast<std::size_t>(GetRandomInt(0, static_cast<int>(list.size()) - 1))];
    }

    // The same, and the drawn element leaves the list (the others keep their order).
    template <class T> static T GetRandomVecAndRemove(std::vector<T>& list)
    {
        if (list.empty())
            return T();
        const std::size_t index =
            list.size() == 1 ? 0
                             : static_cast<std::size_t>(GetRandomInt(0, static_cast<int>(list.size()) - 1));
        T picked = list[index];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return picked;
    }
};
