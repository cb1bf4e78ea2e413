#pragma once

#include <map>
#include <vector>

class CElement;
class CElementMgr;

// One candidate swap of two neighbouring pieces. Copied by value.
struct sEliminateScheme
{
    CElement* first = nullptr;         // the piece that moves to the other's cell
    CElement* second = nullptr;        // the piece at the scanned cell
    std::vector<CElement*> firstList;  // the line list through `first` after the swap
    std::vector<CElement*> secondList; // the line list through `second` after the swap
};

// Stateless questions over one element manager (in practice "ElementMgr"): what is lined up
// now, which swaps would line something up, which swaps bring special pieces together. All
// matching goes through the pieces' compare. Swaps are tried by swapping the manager's
// pointers and back; displays never move. The pointers handed out are valid until the board
// changes.
class CMathEliminate
{
public:
    // The line list through the piece at e's cell: the piece, its vertical partners (upwards
    // first) when it has two or more within two cells, then its horizontal partners (left
    // first) likewise. Its size: 0, or 3 and more.
    static int GetCoordEliminate(CElementMgr* mgr, CElement* e, std::vector<CElement*>& out);
    // Keeps only the pieces that stand in a line of three (order kept).
    static void WipeOutSingelNode(CElementMgr* mgr, std::vector<CElement*>& list);
    // Flood fill of the seed's colour from `candidate` (up, left, down, right).
    static void FileCloseToNode(CElementMgr* mgr, CElement* seed, CElement* candidate,
                                std::vector<CElement*>& list, std::map<CElement*, bool>& visited);
    // Every connected group of one colour whose pieces in lines number 3 or more, only those
    // pieces, in the order of the group's first cell in a column-major scan. The count.
    static int GetAllEliminateList(CElementMgr* mgr, std::vector<std::vector<CElement*>>& groups);
    // Fills both line lists of the scheme; their total size, 0 when a piece is missing or
    // cannot move.
    static int GetSwapSchemeEffect(CElementMgr* mgr, sEliminateScheme& scheme);
    // Every swap of two movable neighbours (the one above, then the one to the right of each
    // cell) after which either piece stands in a line. The count.
    static int GetAllSwapScheme(CElementMgr* mgr, std::vector<sEliminateScheme>& schemes);
    // Whether GetAllSwapScheme would find any: the same scan, stopping at the first swap.
    static bool HasSwapScheme(CElementMgr* mgr);
    // Every swap that brings a special piece next to a partner it combines with (lists empty).
    // Pairs of two specials appear once from each side, and once per pair of buff kinds.
    static int GetAllSpecilScheme(CElementMgr* mgr, std::vector<sEliminateScheme>& schemes);
    // Nothing; 0.
    static int GetAllClickList(CElementMgr* mgr, std::vector<std::vector<CElement*>>& groups);
};
