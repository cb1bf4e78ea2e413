#include "app/level/FubenBot.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"

#include <vector>

namespace
{

constexpr int kMinGroup = 3;

bool Tappable(const CElement* e)
{
    return e && (e->GetClass() == eElementClass_Fuben || e->GetClass() == eElementClass_Gift);
}

} // namespace

sFubenTap CFubenBot::Choose(CElementMgr* pieces)
{
    if (!pieces)
        pieces = CElementMgr::FindElementMgr("ElementMgr");
    if (!pieces)
        return {};
    const sCoord size = pieces->GetArea();
    const int width = size.x, height = size.y;
    std::vector<int> group(static_cast<size_t>(width * height), -1);
    auto index = [width](sCoord c) { return static_cast<size_t>(c.y * width + c.x); };
    auto inside = [&](sCoord c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; };
    std::vector<sFubenTap> taps;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            const sCoord start{x, y};
            CElement* seed = pieces->GetNode(x, y);
            if (seed && seed->GetClass() == eElementClass_FubenZhadan)
            {
                int block = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        block += pieces->GetNode(x + dx, y + dy) ? 1 : 0;
                taps.push_back({start, block, true, true});
                continue;
            }
            if (!Tappable(seed) || group[index(start)] >= 0)
                continue;
            // Flood fill of one colour, as the stage clears it.
            const int id = static_cast<int>(taps.size());
            std::vector<sCoord> open{start};
            group[index(start)] = id;
            int count = 0;
            while (!open.empty())
            {
                const sCoord c = open.back();
                open.pop_back();
                ++count;
                for (const sCoord next : {sCoord{c.x, c.y + 1}, sCoord{c.x - 1, c.y}, sCoord{c.x, c.y - 1},
                                          sCoord{c.x + 1, c.y}})
                {
                    if (!inside(next) || group[index(next)] >= 0)
                        continue;
                    CElement* e = pieces->GetNode(next.x, next.y);
                    if (Tappable(e) && e->GetValue() == seed->GetValue())
                    {
                        group[index(next)] = id;
                        open.push_back(next);
                    }
                }
            }
            taps.push_back({start, count, false, count >= kMinGroup});
        }
    std::vector<const sFubenTap*> usable;
    for (const sFubenTap& tap : taps)
        if (tap.valid)
            usable.push_back(&tap);
    if (usable.empty())
        return {};
    if (m_kind == CLevelBot::eKind::Random)
        return *usable[static_cast<size_t>(m_random.NextLong()) % usable.size()];
    int best = 0;
    std::vector<const sFubenTap*> ties;
    for (const sFubenTap* tap : usable)
    {
        if (tap->pieces > best)
        {
            best = tap->pieces;
            ties.clear();
        }
        if (tap->pieces == best)
            ties.push_back(tap);
    }
    return *ties[static_cast<size_t>(m_random.NextLong()) % ties.size()];
}
