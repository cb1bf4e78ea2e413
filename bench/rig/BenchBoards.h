#pragma once

#include "common/BoardBuilder.h"

// The three fixed 9 x 9 boards every board benchmark uses, top row first (the legend of
// BoardBuilder). Fixed rows keep runs comparable from one build to the next.
namespace BenchBoards
{

enum eBoard
{
    eQuiet = 0,    // six colours, no line, 12 swaps that line up: a board waiting for a move
    eBusy = 1,     // four colours: lines standing and 48 swaps that line up, the worst scan
    eBlockers = 2, // the quiet board with holes, boxes, balloons, ice, locks and covers
};

inline const char* Name(int board)
{
    static const char* const kNames[] = {"quiet", "busy", "blockers"};
    return board >= 0 && board <= 2 ? kNames[board] : "?";
}

inline BoardBuilder Builder(int board)
{
    switch (board)
    {
    case eBusy:
        return BoardBuilder({"122231243", "232243134", "313313431", "141142412", "314242124", "231322134",
                             "112132234", "223232231", "411341324"});
    case eBlockers:
        return std::move(BoardBuilder({"#5161324#", "632665316", "133W61W25", "524535662", "33B316B66",
                                       "616414412", "334WW6251", "214131556", "#53642422"})
                             .Buffs({".........", "..i......", ".....l...", "l.....i..", ".........",
                                     "...I..l..", ".........", ".i....l..", "........."})
                             .Covers({".........", ".........", ".1.......", "....3....", "...11....",
                                      ".........", "1......3.", ".........", "........."}));
    default:
        return BoardBuilder({"651613243", "632665316", "133561425", "524535662", "332316266", "616414412",
                             "334356251", "214131556", "553642422"});
    }
}

} // namespace BenchBoards
