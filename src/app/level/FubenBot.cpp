/*
 * Picks one tap on a Fuben board. The board is scanned cell by cell into a list of bomb taps and
 * colour-group taps, the valid ones are kept, and the bot's kind decides between a random draw and
 * the biggest count. The seeded generator is drawn from once per choice, and not at all when
 * nothing is valid.
 */
#include "app/level/FubenBot.h"

#include "board/CElementMgr.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"
#include "rules/core/TapRules.h"

using rules::core::sBoardState;

sFubenTap CFubenBot::Choose()
{
    if (!CElementMgr::FindElementMgr("ElementMgr"))
        return {};
    return Choose(rules::core::FightBoard());
}

sFubenTap CFubenBot::Choose(const sBoardState& state)
{
    // A cell adds at most one tap, so one slot per cell is enough.
    sFubenTap taps[rules::core::kMaxCells];
    int count = 0;
    bool grouped[rules::core::kMaxCells] = {};
    rules::core::sCellList group;
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            const int cell = state.Index(x, y);
            const rules::core::sStatePiece& seed = state.Piece(cell);
            if (seed.Present() && seed.cls == eElementClass_FubenZhadan)
            {
                // Counts the bomb itself too: on a full board 9 in the open, 4 in a corner.
                int block = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        block += state.Inside({x + dx, y + dy}) && state.Piece(state.Index(x + dx, y + dy)).Present();
                taps[count++] = {{x, y}, block, true, true};
                continue;
            }
            if (!rules::core::IsTapPiece(seed) || grouped[cell])
                continue;
            // Marking the whole group keeps its other cells from listing it again.
            rules::core::FloodFrom(state, cell, group);
            for (int i = 0; i < group.count; ++i)
                grouped[group.cells[i]] = true;
            taps[count++] = {{x, y}, group.count, false, group.count >= rules::core::kTapMinGroup};
        }
    const sFubenTap* usable[rules::core::kMaxCells];
    int usableCount = 0;
    for (int i = 0; i < count; ++i)
        if (taps[i].valid)
            usable[usableCount++] = &taps[i];
    if (usableCount == 0)
        return {};
    if (m_kind == CLevelBot::eKind::Random)
        return *usable[static_cast<size_t>(m_random.NextLong()) % static_cast<size_t>(usableCount)];
    // A bigger count restarts the tie list: counts 3, 5, 5 leave the two fives to draw from.
    int best = 0;
    const sFubenTap* ties[rules::core::kMaxCells];
    int tied = 0;
    for (int i = 0; i < usableCount; ++i)
    {
        if (usable[i]->pieces > best)
        {
            best = usable[i]->pieces;
            tied = 0;
        }
        if (usable[i]->pieces == best)
            ties[tied++] = usable[i];
    }
    return *ties[static_cast<size_t>(m_random.NextLong()) % static_cast<size_t>(tied)];
}
