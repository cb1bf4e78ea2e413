/*
 * Maps fight events to points through fixed tables and keeps no state. Two base tables, one for
 * special pieces and one for combinations, serve both deaths and lost hit points, each taking its
 * own share of the value. A kind that is not in a table scores 0.
 */
#include "modes/LevelGrades.h"

#include "board/ElementTypes.h"

namespace LevelGrades
{

namespace
{

// Covers score the full value, other elements a hundredth of it per effect count.
int BySpecial(int buffKind)
{
    switch (buffKind)
    {
    case 1:
    case 2:
        return 1500;
    case 3:
        return 3000;
    case 4:
        return 3500;
    case 5:
        return 2000;
    case 7:
        return 2500;
    default:
        return 0;
    }
}

int ByCombination(int comboKind)
{
    switch (comboKind)
    {
    case 1:
        return 3000;
    case 2:
        return 3500;
    case 3:
        return 4000;
    case 4:
        return 1500;
    case 5:
        return 2000;
    case 6:
        return 5000;
    case 7:
        return 2500;
    default:
        return 0;
    }
}

} // namespace

int ElementGrade(const sElement_Dead& dead)
{
    const bool cover = dead.elementClass == 2;
    const int count = dead.effectCount;
    switch (dead.reason.kind)
    {
    case 1:
        if (cover)
            return 1000;
        // Value 7 earns a flat 10000 whatever the effect count; other values earn 10 per count, so
        // a count of 5 gives 50.
        return dead.value == 7 ? 10000 : 10 * count;
    case 4:
        return 10 * count;
    case 2:
        // The division comes first, which loses nothing while table values are multiples of 100:
        // 1500 with a count of 4 gives 15 * 4 = 60.
        return cover ? BySpecial(dead.reason.param) : BySpecial(dead.reason.param) / 100 * count;
    case 3:
        return cover ? ByCombination(dead.reason.param) : ByCombination(dead.reason.param) / 100 * count;
    default:
        return 0;
    }
}

int BuffGrade(int buffKind, int source)
{
    // The source is tested before the kind, so these pieces score 0 even for a kind listed below.
    if (source == 2 || source == 3)
        return 0;
    switch (buffKind)
    {
    case 1:
    case 2:
        return 200;
    case 5:
        return 240;
    case 7:
        return 300;
    default:
        return 0;
    }
}

int CommboxGrade(int comboKind)
{
    switch (comboKind)
    {
    case 1:
        return 500;
    case 2:
        return 1000;
    case 3:
        return 1500;
    case 4:
        return 2000;
    case 5:
        return 2500;
    case 6:
        return 5000;
    default:
        return 0;
    }
}

int BuffCutHpGrade(int reasonKind, int reasonParam)
{
    switch (reasonKind)
    {
    case 1:
    case 4:
        return 100;
    case 2:
        // A hit takes a tenth of the base value: kind 3 gives 3000 / 10 = 300.
        return BySpecial(reasonParam) / 10;
    case 3:
        return ByCombination(reasonParam) / 10;
    default:
        return 0;
    }
}

} // namespace LevelGrades
