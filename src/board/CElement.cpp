/*
 * Common ground of everything that stands on a board cell: its place in a manager, hit points,
 * buffs, falling and the root node of its look. A fall changes the board coordinate at once and
 * appends the cell to the run path, so the rules see the piece at its target while the path keeps
 * the way it took. Changes the rules depend on call board::NoteChange, which tells holders of a
 * board copy that it is out of date. Buffs are made and released through one shared factory, which
 * has to be set before any can be added.
 */
#include "board/CElement.h"

#include "board/BoardServices.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CPathCulElement.h"
#include "board/IBuffFactory.h"
#include "core/EventDefine.h"
#include "engine/base/Rand48.h"
#include "engine/scene/Node.h"

namespace
{
IBuffFactory* g_pBuffFactory = nullptr;
}

void SetBuffFactory(IBuffFactory* factory)
{
    g_pBuffFactory = factory;
}

IBuffFactory* GetBuffFactory()
{
    return g_pBuffFactory;
}

CElement::~CElement() = default;

void CElement::OnExecute(unsigned short /*eventId*/, unsigned char /*srcType*/, unsigned int /*srcId*/,
                         char* /*context*/, int /*length*/)
{
}

int CElement::Create(int x, int y)
{
    m_coord = {x, y};
    // Takes one draw from the global generator, so each Create shifts the random numbers that
    // follow it.
    m_bSlant = (eng::GlobalRandom().NextLong() & 1) != 0;
    board::NoteChange();
    return 1;
}

// Deletes the element, so the caller must not touch it afterwards. The buffs go while it still
// exists, because closing one may look at its owner.
void CElement::Release()
{
    LeaveMgr();
    ReleaseAllBuffs();
    delete this;
}

void CElement::ReUsed()
{
    m_nHp = 1;
    m_bMove = true;
    m_bChange = false;
    m_deadReason = {};
    m_bSlant = false;
    m_runPath.clear();
    board::NoteChange();
}

void CElement::Recycle() {}

int CElement::InsertToMgr(CElementMgr* mgr)
{
    if (!mgr)
        return 0;
    m_pMgr = mgr;
    m_nID = mgr->GenerateID();
    return mgr->InsertNode(this);
}

bool CElement::OnLoadFacade()
{
    return true;
}

void CElement::SysFacadeCrood()
{
    if (m_pRootNode)
        m_pRootNode->SetPosition(CCoordTransform::getInstance()->CoordToScreen(m_coord));
}

bool CElement::compare(CElement* other)
{
    return other && other->GetValue() == m_eValue;
}

// The event goes out first, while the coordinate and death reason can still be read; Release then
// deletes the element.
void CElement::Destroy()
{
    FireDied(1);
    Release();
}

// Lowers the hit points but destroys nothing, even at 0. The floor applies to cuts with a reason:
// 1 hit point less 3 damage gives 0 with one and -2 without.
void CElement::ExCutHp(int damage, sElementDeadReasion* reason)
{
    board::NoteChange();
    m_bChange = true;
    m_nHp -= damage;
    if (reason)
    {
        m_deadReason = *reason;
        if (m_nHp < 0)
            m_nHp = 0;
    }
}

void CElement::SetHp(int hp)
{
    m_nHp = hp;
    board::NoteChange();
}

// One buff per type: a second request returns the one already there and ignores the new source.
// Null means an unknown type, no factory, or a factory that made nothing.
CBuff* CElement::AddBuff(int type, int source)
{
    if (CBuff* existing = GetBuff(type))
        return existing;
    if (!IsBuffKind(type) || !g_pBuffFactory)
        return nullptr;
    CBuff* buff = g_pBuffFactory->CreateBuff(type, this, source);
    if (!buff)
        return nullptr;
    if (IsBuffPinning(type))
        m_bMove = false;
    // The buff enters the map after its activation, so until then GetBuff does not find it.
    g_pBuffFactory->ActiveBuff(buff);
    m_buffs[type] = buff;
    board::NoteChange();
    return buff;
}

namespace
{
CPathCulElement* PathUnder(sCoord cell)
{
    return CPathCulElement::At(cell);
}

// Free means a path cell exists, has arrived and holds no piece; a null target, as at the end of a
// path, is not free.
bool IsFree(CPathCulElement* target)
{
    if (!target || !target->IsArrived())
        return false;
    static const CElementMgrRef piecesRef("ElementMgr");
    CElementMgr* pieces = piecesRef.Find();
    return pieces && !pieces->GetNode(target->GetCoord());
}
} // namespace

bool CElement::ExVerticalDrop()
{
    CPathCulElement* path = PathUnder(m_coord);
    CPathCulElement* front = path ? path->GetFront() : nullptr;
    if (!IsFree(front))
        return false;
    const sCoord target = front->GetCoord();
    if (!MoveToCoord(target.x, target.y))
        return false;
    // Appended after the move succeeded, so the run path holds just cells that were really
    // entered.
    AppendRunPath(target);
    return true;
}

bool CElement::TrySlantTo(CPathCulElement* target)
{
    if (!IsFree(target))
        return false;
    const sCoord cell = target->GetCoord();
    if (!MoveToCoord(cell.x, cell.y))
        return false;
    AppendRunPath(cell);
    return true;
}

// The slant flag picks the side tried first: left when set, right otherwise. A slide to the left
// clears it, so the next one starts with the right; a slide to the right leaves it as it was.
bool CElement::ExSlantDrop()
{
    CPathCulElement* path = PathUnder(m_coord);
    if (!path)
        return false;
    if (m_bSlant)
    {
        if (TrySlantTo(path->GetLeftFront()))
        {
            SetSlant(false);
            return true;
        }
        return TrySlantTo(path->GetRightFront());
    }
    return TrySlantTo(path->GetRightFront()) || TrySlantTo(path->GetLeftFront());
}

void CElement::ClearRunPath()
{
    m_runPath.clear();
}

bool CElement::FallTo(sCoord cell)
{
    if (!MoveToCoord(cell.x, cell.y))
        return false;
    AppendRunPath(cell);
    return true;
}

// Without a manager the cell is simply stored. With one, a cell outside its area or already taken
// gives 0 and changes nothing.
int CElement::SetCoord(sCoord cell)
{
    if (!m_pMgr)
    {
        m_coord = cell;
        return 1;
    }
    if (!m_pMgr->isInArea(cell) || m_pMgr->GetNode(cell))
        return 0;
    // Out under the old coordinate and in under the new one: m_coord must not change while the
    // manager still holds the element.
    m_pMgr->RemoveNode(this);
    m_coord = cell;
    return m_pMgr->InsertNode(this);
}

CBuff* CElement::GetBuff(int type) const
{
    auto it = m_buffs.find(type);
    return it == m_buffs.end() ? nullptr : it->second;
}

// Returns 1 whether or not there was such a buff. The map entry stays behind as null, which is why
// readers of m_buffs check the pointer as well.
int CElement::RemoveBuff(int type)
{
    auto it = m_buffs.find(type);
    if (it == m_buffs.end() || !it->second)
        return 1;
    CBuff* buff = it->second;
    it->second = nullptr; // first, so the buff's own Close sees itself gone
    board::NoteChange();
    if (g_pBuffFactory)
        g_pBuffFactory->ReleaseBuff(buff);
    return 1;
}

// Appends to `out` without clearing it.
void CElement::GetAllBuff(std::vector<CBuff*>& out) const
{
    for (const auto& entry : m_buffs)
        if (entry.second)
            out.push_back(entry.second);
}

bool CElement::LoadFacade(eng::Node* layer)
{
    if (!layer)
        return false;
    // Loading again replaces the earlier root node instead of adding a second one. The scale fits
    // the 68-unit art to the cell: a cell 34 wide gives 0.5.
    FreeRootNode();
    m_pRootNode = eng::Node::Create();
    const CCoordTransform* transform = CCoordTransform::getInstance();
    m_pRootNode->SetScale(transform->GetScaleX(), transform->GetScaleY());
    layer->AddChild(m_pRootNode);
    return OnLoadFacade();
}

// Sets up the fall of a new piece from n steps back. For n = 3 the path gets steps 2, 1 and 0 in
// that order, and the look starts at step 3.
void CElement::ExBorn(int n)
{
    const eng::Vec2 dir = BornDir();
    for (int i = n - 1; i >= 0; --i)
        AppendRunPath(BornStep(i, dir));
    PlaceBorn(n, dir);
}

eng::Vec2 CElement::BornDir() const
{
    if (CPathCulElement* path = PathUnder(m_coord))
        return path->GetDir();
    // With no path cell underneath, the piece enters as if falling towards lower rows.
    return {0, -1};
}

void CElement::PlaceBorn(int n, eng::Vec2 dir)
{
    if (m_pRootNode)
        m_pRootNode->SetPosition(CCoordTransform::getInstance()->CoordToScreen(BornStep(n, dir)));
}

// This and the seven below follow the element's own m_dir, not the path's direction, and may give
// a cell off the board.
sCoord CElement::GetFrontCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_Front);
}
sCoord CElement::GetBackCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_Back);
}
sCoord CElement::GetLeftCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_Left);
}
sCoord CElement::GetRightCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_Right);
}
sCoord CElement::GetLeftFrontCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_LeftFront);
}
sCoord CElement::GetRightFrontCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_RightFront);
}
sCoord CElement::GetLeftBackCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_LeftBack);
}
sCoord CElement::GetRightBackCoord() const
{
    return GetNeighbourCoord(m_coord, m_dir, eNeighbour_RightBack);
}

sElement_Dead CElement::MakeDeadRecord(int effectCount) const
{
    sElement_Dead record;
    record.x = m_coord.x;
    record.y = m_coord.y;
    record.value = m_eValue;
    record.elementClass = m_eClass;
    record.effectCount = effectCount;
    record.reason = m_deadReason;
    return record;
}

// The record lives on this stack frame, so a sink must copy whatever it wants to keep.
void CElement::FireDied(int effectCount)
{
    sElement_Dead record = MakeDeadRecord(effectCount);
    board::FireFight(EVENT_FIGHT_ELEMENT_DIED, &record, sizeof record);
}

void CElement::ReleaseAllBuffs()
{
    if (m_buffs.empty())
        return; // most pieces hold none; nothing changes
    // Taken out first: a buff's Close may look at (or remove) the piece's other buffs.
    std::map<int, CBuff*> buffs;
    buffs.swap(m_buffs);
    board::NoteChange();
    for (auto& entry : buffs)
        if (entry.second && g_pBuffFactory)
            g_pBuffFactory->ReleaseBuff(entry.second);
}

void CElement::FreeRootNode()
{
    if (m_pRootNode)
    {
        m_pRootNode->RemoveFromParent(true);
        m_pRootNode.Reset();
    }
}

// Clearing the pointer makes a later SetCoord just store the cell, and a second call does nothing.
void CElement::LeaveMgr()
{
    if (m_pMgr)
        m_pMgr->RemoveNode(this);
    m_pMgr = nullptr;
}
