#pragma once

#include "board/BoardRevision.h"
#include "board/ElementTypes.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng
{
class Node;
}
class CElement;

// One named board layer of elements, a [x][y] array of cells plus an index by id. The
// manager owns its elements. Managers are found (and made) by name through the process-wide
// registry and live until ClearAllMgr(), which the fight calls when it ends.
class CElementMgr
{
public:
    // The registered manager of that name, made empty (size 0 x 0) and registered when missing.
    static CElementMgr* GetElementMgr(const std::string& name);
    // Releases every registered manager and empties the registry.
    static void ClearAllMgr();
    // The registered manager, or null; never makes one.
    static CElementMgr* FindElementMgr(const std::string& name);
    // Changes whenever a manager joins or leaves the registry (see CElementMgrRef).
    static unsigned RegistryGeneration();

    // Sizes the cell array (columns x rows), all cells empty; 1. Elements held before are
    // released; the layer stays.
    virtual int Create(sCoord size);
    // Clear(), then leaves the registry and deletes the manager.
    virtual void Release();
    // Releases every element (silently) and forgets the layer node.
    virtual void Clear();

    // The next id; the first is 1, and ids are never reused.
    int GenerateID()
    {
        board::NoteChange();
        return ++m_nIDCounter;
    }
    // The last id given (0 before the first).
    int LastID() const { return m_nIDCounter; }
    void SetLayer(eng::Node* layer) { m_pLayer = layer; }
    eng::Node* GetLayer() const { return m_pLayer; }
    const std::string& GetName() const { return m_name; }
    sCoord GetArea() const { return m_size; }
    bool isInArea(sCoord cell) const
    {
        // The size is never negative, so a negative index wraps past it: one compare an axis.
        return static_cast<unsigned>(cell.x) < static_cast<unsigned>(m_size.x) &&
               static_cast<unsigned>(cell.y) < static_cast<unsigned>(m_size.y);
    }
    // The element in the cell; null for an empty cell or one off the board.
    CElement* GetNode(sCoord cell) const { return isInArea(cell) ? Cell(cell) : nullptr; }
    CElement* GetNode(int x, int y) const { return GetNode(sCoord{x, y}); }
    // The element with that id, or null.
    CElement* GetNode(int id) const;
    // Replaces ids with the ids of every element, oldest first; their number. Look each one up
    // again by id while walking, since a step may remove others.
    int GetAllNode(std::vector<int>& ids) const;
    // Stores the element in its cell and in the index; 0 for null, a cell off the board or a
    // taken cell (the element already there stays).
    int InsertNode(CElement* element);
    // Clears the element's cell if it holds this element, and drops its id.
    void RemoveNode(CElement* element);
    // Moves the element's pointer to (x, y); 0 when that cell is off the board or taken. The
    // element's own cell is not changed (the caller does that). Inline: every fall step.
    int UpdataElementCoord(CElement* element, int x, int y);
    // Exchanges the cells of two elements (their stored cells too); 0 and both back on their
    // old cells when a placement fails.
    int SwapNode(CElement* a, CElement* b);

protected:
    explicit CElementMgr(std::string name) : m_name(std::move(name)) {}
    virtual ~CElementMgr() = default;

private:
    CElement*& Cell(sCoord cell) { return m_cells[static_cast<size_t>(cell.x) * m_size.y + cell.y]; }
    CElement* Cell(sCoord cell) const { return m_cells[static_cast<size_t>(cell.x) * m_size.y + cell.y]; }
    void ReleaseElements();
    // The index holds this element under its id.
    bool Indexed(const CElement* element) const;

    std::string m_name;
    sCoord m_size;                    // columns, rows
    std::vector<CElement*> m_cells;   // [x][y], owned
    // Trivially copied (a pair is not), so taking an element out of the middle is one block move.
    struct sIndexEntry
    {
        int first;          // id
        CElement* second;   // element
        bool operator==(const sIndexEntry& other) const { return first == other.first && second == other.second; }
    };
    // The entry of that id, or where it would go.
    std::vector<sIndexEntry>::iterator FindIndex(int id);
    std::vector<sIndexEntry>::const_iterator FindIndex(int id) const;

    // id -> element, ascending ids: a flat array, since ids only grow and a board holds few
    // elements, so new ones go at the end and lookups touch one block of memory. An element
    // that left keeps its entry, with a null element, until a sweep (m_nGone such entries).
    std::vector<sIndexEntry> m_index;
    std::size_t m_nGone = 0;
    static constexpr std::size_t kSweepAt = 32;
    // Recent lookups by id, one slot per id's low bits, each slot empty or an entry of the
    // index: the rules look the same pieces up by id hundreds of times a move.
    static constexpr unsigned kRecentSlots = 256;
    sIndexEntry& RecentSlot(int id) const { return m_recent[static_cast<unsigned>(id) & (kRecentSlots - 1)]; }
    mutable std::array<sIndexEntry, kRecentSlots> m_recent{};
    int m_nIDCounter = 0;
    eng::Node* m_pLayer = nullptr; // not owned
};

// A manager looked up by name once, and again only after the registry changed: the rules ask
// for the same few managers thousands of times a move, from static handles at the call sites.
class CElementMgrRef
{
public:
    explicit CElementMgrRef(const char* name) : m_name(name) {}

    // As CElementMgr::FindElementMgr.
    CElementMgr* Find() const
    {
        if (m_generation != CElementMgr::RegistryGeneration())
        {
            m_mgr = CElementMgr::FindElementMgr(m_name);
            m_generation = CElementMgr::RegistryGeneration();
        }
        return m_mgr;
    }
    // As CElementMgr::GetElementMgr (made when missing).
    CElementMgr* Get() const
    {
        if (CElementMgr* found = Find())
            return found;
        m_mgr = CElementMgr::GetElementMgr(m_name);
        m_generation = CElementMgr::RegistryGeneration();
        return m_mgr;
    }

private:
    std::string m_name;
    mutable CElementMgr* m_mgr = nullptr;
    mutable unsigned m_generation = 0; // the registry's generations start at 1
};

#include "board/CElement.h"

inline int CElementMgr::UpdataElementCoord(CElement* element, int x, int y)
{
    const sCoord target{x, y};
    if (!element || !isInArea(target) || Cell(target))
        return 0;
    board::NoteChange();
    const sCoord old = element->GetCoord();
    if (isInArea(old) && Cell(old) == element)
        Cell(old) = nullptr;
    Cell(target) = element;
    return 1;
}

inline int CElement::MoveToCoord(int x, int y)
{
    if (!m_pMgr)
        return 0;
    const int moved = m_pMgr->UpdataElementCoord(this, x, y);
    if (moved)
        m_coord = {x, y};
    return moved;
}
