#include "board/CElementMgr.h"

#include "board/CElement.h"

#include <algorithm>

std::uint64_t board::g_revision = 0;
std::uint64_t board::g_effectResets = 0;

namespace
{
std::map<std::string, CElementMgr*>& Registry()
{
    static std::map<std::string, CElementMgr*> registry;
    return registry;
}

// The rules look managers up by name for every piece of every fall step; a map walk compares
// whole strings at each level. The managers found so far, checked by length and first letter
// before any compare; emptied whenever the registry changes.
struct sRecentMgr
{
    std::string name;
    CElementMgr* mgr = nullptr;
};
std::vector<sRecentMgr>& Recent()
{
    static std::vector<sRecentMgr> recent;
    return recent;
}

unsigned& Generation()
{
    static unsigned generation = 1;
    return generation;
}

// The registry changed: the remembered lookups and every CElementMgrRef are stale.
void Forget()
{
    board::NoteChange();
    Recent().clear();
    ++Generation();
}

CElementMgr* FindRecent(const std::string& name)
{
    // An empty name never matches here, so it is looked up in the map instead.
    for (const sRecentMgr& entry : Recent())
        if (entry.name.size() == name.size() && !name.empty() && entry.name[0] == name[0] &&
            entry.name == name)
            return entry.mgr;
    return nullptr;
}

CElementMgr* Remember(const std::string& name, CElementMgr* mgr)
{
    constexpr std::size_t kMaxRecent = 16;
    // Nothing is evicted: once 16 entries are held, further names are found by the map walk until
    // the list is next emptied.
    if (Recent().size() < kMaxRecent)
        Recent().push_back({name, mgr});
    return mgr;
}
} // namespace

CElementMgr* CElementMgr::GetElementMgr(const std::string& name)
{
    if (CElementMgr* known = FindRecent(name))
        return known;
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end())
        return Remember(name, it->second);
    auto* mgr = new CElementMgr(name);
    registry[name] = mgr;
    Forget();
    return mgr;
}

CElementMgr* CElementMgr::FindElementMgr(const std::string& name)
{
    if (CElementMgr* known = FindRecent(name))
        return known;
    auto& registry = Registry();
    auto it = registry.find(name);
    // A miss is not remembered, so a manager made later under this name is still found.
    return it == registry.end() ? nullptr : Remember(name, it->second);
}

unsigned CElementMgr::RegistryGeneration()
{
    return Generation();
}

void CElementMgr::ClearAllMgr()
{
    // On a copy: each Release leaves the registry.
    const std::map<std::string, CElementMgr*> managers = Registry();
    for (const auto& entry : managers)
        entry.second->Release();
    Registry().clear();
    Forget();
}

int CElementMgr::Create(sCoord size)
{
    ReleaseElements();
    board::NoteChange();
    m_size = {size.x > 0 ? size.x : 0, size.y > 0 ? size.y : 0};
    m_cells.assign(static_cast<size_t>(m_size.x) * m_size.y, nullptr);
    return 1;
}

void CElementMgr::Release()
{
    Clear();
    m_cells.clear();
    auto& registry = Registry();
    auto it = registry.find(m_name);
    if (it != registry.end() && it->second == this)
        registry.erase(it);
    Forget();
    delete this;
}

void CElementMgr::Clear()
{
    ReleaseElements();
    m_pLayer = nullptr;
}

void CElementMgr::ReleaseElements()
{
    board::NoteChange();
    m_index.clear();
    m_nGone = 0;
    m_recent.fill(sIndexEntry{0, nullptr});
    // Taken out of the cells first: an element's Release looks at its cell again.
    std::vector<CElement*> elements;
    for (CElement*& cell : m_cells)
    {
        if (cell)
            elements.push_back(cell);
        cell = nullptr;
    }
    for (CElement* element : elements)
        element->Release();
}

std::vector<CElementMgr::sIndexEntry>::iterator CElementMgr::FindIndex(int id)
{
    return std::lower_bound(m_index.begin(), m_index.end(), id,
                            [](const sIndexEntry& entry, int key) { return entry.first < key; });
}

std::vector<CElementMgr::sIndexEntry>::const_iterator CElementMgr::FindIndex(int id) const
{
    return std::lower_bound(m_index.begin(), m_index.end(), id,
                            [](const sIndexEntry& entry, int key) { return entry.first < key; });
}

CElement* CElementMgr::GetNode(int id) const
{
    sIndexEntry& recent = RecentSlot(id);
    if (recent.first == id && recent.second)
        return recent.second;
    auto it = FindIndex(id);
    if (it == m_index.end() || it->first != id || !it->second)
        return nullptr;
    recent = *it;
    return it->second;
}

int CElementMgr::GetAllNode(std::vector<int>& ids) const
{
    ids.clear();
    for (const sIndexEntry& entry : m_index)
        if (entry.second)
            ids.push_back(entry.first);
    return static_cast<int>(ids.size());
}

int CElementMgr::InsertNode(CElement* element)
{
    if (!element)
        return 0;
    const sCoord cell = element->GetCoord();
    if (!isInArea(cell) || Cell(cell))
        return 0;
    board::NoteChange();
    Cell(cell) = element;
    const int id = element->GetID();
    if (m_index.empty() || m_index.back().first < id)
    {
        element->SetIndexHintForMgr(m_index.size());
        m_index.push_back({id, element});
    }
    else if (auto it = FindIndex(id); it != m_index.end() && it->first == id)
    {
        if (!it->second)
            --m_nGone;
        it->second = element;
        element->SetIndexHintForMgr(static_cast<std::size_t>(it - m_index.begin()));
    }
    else
        m_index.insert(it, sIndexEntry{id, element}); // moves later entries: their hints miss
    RecentSlot(id) = {id, element};
    return 1;
}

void CElementMgr::RemoveNode(CElement* element)
{
    if (!element)
        return;
    board::NoteChange();
    const sCoord cell = element->GetCoord();
    if (isInArea(cell) && Cell(cell) == element)
        Cell(cell) = nullptr;
    // Entries move only at a sweep or an insert before others, so the place the element was
    // given is nearly always still its own.
    const std::size_t hint = element->GetIndexHintForMgr();
    auto it = hint < m_index.size() && m_index[hint] == sIndexEntry{element->GetID(), element}
                  ? m_index.begin() + static_cast<std::ptrdiff_t>(hint)
                  : FindIndex(element->GetID());
    if (it != m_index.end() && it->first == element->GetID() && it->second == element)
    {
        // Left in place, its id kept for the search, and taken out in one sweep once such
        // entries are many: moving the rest of the index up for every piece that leaves costs
        // more than the sweep.
        it->second = nullptr;
        ++m_nGone;
        if (RecentSlot(element->GetID()) == sIndexEntry{element->GetID(), element})
            RecentSlot(element->GetID()) = {0, nullptr};
        if (m_nGone >= kSweepAt && m_nGone * 2 >= m_index.size())
        {
            m_index.erase(std::remove_if(m_index.begin(), m_index.end(),
                                         [](const sIndexEntry& entry) { return !entry.second; }),
                          m_index.end());
            m_nGone = 0;
            for (std::size_t i = 0; i < m_index.size(); ++i)
                m_index[i].second->SetIndexHintForMgr(i);
        }
    }
}

bool CElementMgr::Indexed(const CElement* element) const
{
    auto it = FindIndex(element->GetID());
    return it != m_index.end() && it->first == element->GetID() && it->second == element;
}

int CElementMgr::SwapNode(CElement* a, CElement* b)
{
    if (!a || !b || a == b)
        return 0;
    const sCoord cellA = a->GetCoord();
    const sCoord cellB = b->GetCoord();
    if (isInArea(cellA) && isInArea(cellB) && Cell(cellA) == a && Cell(cellB) == b && Indexed(a) &&
        Indexed(b))
    {
        // Both placed and indexed here: only the cells change hands, the index stays. The
        // match scans try every swap this way, so it must not touch the index's nodes.
        board::NoteChange();
        Cell(cellA) = b;
        Cell(cellB) = a;
        a->StoreCoordForMgr(cellB);
        b->StoreCoordForMgr(cellA);
        return 1;
    }
    RemoveNode(a);
    RemoveNode(b);
    a->StoreCoordForMgr(cellB);
    b->StoreCoordForMgr(cellA);
    const int placedA = InsertNode(a);
    const int placedB = InsertNode(b);
    if (placedA && placedB)
        return 1;
    if (placedA)
        RemoveNode(a);
    if (placedB)
        RemoveNode(b);
    a->StoreCoordForMgr(cellA);
    b->StoreCoordForMgr(cellB);
    InsertNode(a);
    InsertNode(b);
    return 0;
}
