#pragma once

#include "board/BoardRevision.h"
#include "board/ElementTypes.h"
#include "core/IEventEngine.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/scene/Node.h"

#include <map>
#include <vector>

class CBuff;
class CElementMgr;
class CPathCulElement;

// Anything on a board cell. Constructed empty, placed by Create(x, y), inserted into its
// manager by InsertToMgr and given its look by LoadFacade. It ends by Destroy() (event, then
// Release), by Release() (silent) or, for pieces, by Recycle() into the pool. Keep ids or
// cells across loops, never the pointer.
class CElement : public IEventExecuteSink
{
public:
    CElement() = default;
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // Stores the cell and draws the slant flag; 1.
    virtual int Create(int x, int y);
    // Leaves the manager, releases every buff and deletes the element.
    virtual void Release();
    // Back to the state of a new element, for a piece taken from the pool.
    virtual void ReUsed();
    // Into the pool (pieces only); nothing here.
    virtual void Recycle();
    // Takes a new id from the manager and inserts itself; the manager's answer (0 when the
    // cell is taken or off its board).
    virtual int InsertToMgr(CElementMgr* mgr);
    virtual bool OnLoadFacade();
    // Moves the root node to the centre of the cell.
    virtual void SysFacadeCrood();
    // True when both values are equal.
    virtual bool compare(CElement* other);
    // Fires EVENT_FIGHT_ELEMENT_DIED with the element's record, then Release().
    virtual void Destroy();
    // Sets the changed flag and cuts the hit points. With a reason the reason is kept and the
    // hit points do not go below 0; without one they may. Whether it dies is the caller's call.
    virtual void ExCutHp(int damage, sElementDeadReasion* reason);
    virtual void SetHp(int hp);
    // The buff of that kind, made when missing (source: 3 level file and buff tool, 1 matching
    // and combinations, 2 end-of-level reward). Null for kinds without a class, for elements
    // that take no buffs and when no buff factory is installed.
    virtual CBuff* AddBuff(int type, int source);
    // One cell along the path cell's front link when it is open and free; true when it moved.
    virtual bool ExVerticalDrop();
    // One cell to a free diagonal front cell; true when it moved.
    virtual bool ExSlantDrop();
    virtual void ClearRunPath();
    // One step of a fall the fill decided: to that free cell, which joins the run path; false
    // (nothing changed) when the manager refuses the cell.
    bool FallTo(sCoord cell);

    int GetID() const { return m_nID; }
    sCoord GetCoord() const { return m_coord; }
    // Moves to a free cell of the manager (remove, store, insert); 0 when the cell is taken.
    int SetCoord(sCoord cell);
    // Moves the manager's pointer, then the stored cell; the manager's answer. Inline in
    // CElementMgr.h: a fill moves most of the board's pieces one by one.
    inline int MoveToCoord(int x, int y);
    eElementClass GetClass() const { return m_eClass; }
    eElementValue GetValue() const { return m_eValue; }
    void SetValue(eElementValue value)
    {
        m_eValue = value;
        board::NoteChange();
    }
    int GetHp() const { return m_nHp; }
    CBuff* GetBuff(int type) const;
    // False when the element holds no buff at all: the cheap first question of the match
    // compare, which runs for every neighbour of every scan.
    bool HasAnyBuff() const { return !m_buffs.empty(); }
    // Frees the buff of that kind if there is one; 1.
    int RemoveBuff(int type);
    // Appends every buff, in ascending kind order.
    void GetAllBuff(std::vector<CBuff*>& out) const;
    bool IsChange() const { return m_bChange; }
    void SetChange(bool changed)
    {
        m_bChange = changed;
        board::NoteChange();
    }
    bool ElementIsMove() const { return m_bMove; }
    void SetIsMove(bool movable)
    {
        m_bMove = movable;
        board::NoteChange();
    }
    eng::Vec2 GetDir() const { return m_dir; }
    void SetDir(eng::Vec2 dir)
    {
        m_dir = dir;
        board::NoteChange();
    }
    const sElementDeadReasion& GetDeadReasion() const { return m_deadReason; }
    void SetDeadReasion(const sElementDeadReasion& reason)
    {
        m_deadReason = reason;
        board::NoteChange();
    }
    bool GetSlant() const { return m_bSlant; }
    void SetSlant(bool slant)
    {
        m_bSlant = slant;
        board::NoteChange();
    }
    const std::vector<sCoord>& GetRunPath() const { return m_runPath; }
    eng::Node* GetRootNode() const { return m_pRootNode.Get(); }
    CElementMgr* GetMgr() const { return m_pMgr; }
    // Makes the root node (scaled to the cell), adds it to the layer and loads the look. A
    // null layer does nothing (false). A look loaded before is replaced.
    bool LoadFacade(eng::Node* layer);
    // A piece born above the board: its run path ends on its own cell and its display starts
    // n cells behind it, against the direction of the path cell under it.
    void ExBorn(int n);
    // ExBorn in parts, for a fill that times the way down itself and keeps no run path: the
    // direction a birth comes along, the display put at its start, the cell `above` cells
    // before the piece's own on its way (0: its own).
    eng::Vec2 BornDir() const;
    void PlaceBorn(int n, eng::Vec2 dir);
    sCoord BornStep(int above, eng::Vec2 dir) const
    {
        return {m_coord.x, static_cast<int>(static_cast<float>(m_coord.y) - above * dir.y)};
    }

    sCoord GetFrontCoord() const;
    sCoord GetBackCoord() const;
    sCoord GetLeftCoord() const;
    sCoord GetRightCoord() const;
    sCoord GetLeftFrontCoord() const;
    sCoord GetRightFrontCoord() const;
    sCoord GetLeftBackCoord() const;
    sCoord GetRightBackCoord() const;

    // For the manager's SwapNode only: the stored cell, without touching any manager.
    void StoreCoordForMgr(sCoord cell) { m_coord = cell; }
    // For the manager only: where its index last put this element (checked before use).
    std::size_t GetIndexHintForMgr() const { return m_indexHint; }
    void SetIndexHintForMgr(std::size_t at) { m_indexHint = at; }

    // The 36-byte record fired with this element's death.
    sElement_Dead MakeDeadRecord(int effectCount) const;

protected:
    ~CElement() override;

    // Fires EVENT_FIGHT_ELEMENT_DIED with the record (effectCount as given).
    void FireDied(int effectCount);
    // Frees every buff (the map is emptied).
    void ReleaseAllBuffs();
    // Removes the root node from the display and forgets it.
    void FreeRootNode();
    // Removes itself from its manager and forgets it.
    void LeaveMgr();
    void StoreCoord(sCoord cell) { m_coord = cell; }
    void AppendRunPath(sCoord cell)
    {
        // Room for a whole column's fall at once: growing one cell at a time would reallocate
        // three or four times in a piece's first fall. The room stays with the piece in the pool.
        constexpr std::size_t kRunPathRoom = 12;
        if (m_runPath.capacity() == 0)
            m_runPath.reserve(kRunPathRoom);
        m_runPath.push_back(cell);
    }
    // Tries one diagonal step to the cell of that path link; true when it moved.
    bool TrySlantTo(CPathCulElement* target);

    CElementMgr* m_pMgr = nullptr; // not owned; null while pooled or unplaced
    int m_nID = 0;
    sCoord m_coord;
    eElementClass m_eClass = eElementClass_Map;
    eng::Ptr<eng::Node> m_pRootNode; // in the display tree
    eElementValue m_eValue = eElementValue_None;
    std::map<int, CBuff*> m_buffs; // owned; an entry may hold null
    int m_nHp = 1;
    bool m_bChange = false;
    bool m_bMove = true;
    eng::Vec2 m_dir;
    sElementDeadReasion m_deadReason;
    bool m_bSlant = false;
    std::vector<sCoord> m_runPath;
    std::size_t m_indexHint = 0;
};
