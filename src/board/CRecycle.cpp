#include "board/CRecycle.h"

#include "board/CElement.h"

namespace
{
std::map<std::string, CRecycle*>& Registry()
{
    static std::map<std::string, CRecycle*> registry;
    return registry;
}

// The pool found last: every piece that leaves the board asks for the same one.
CRecycle*& LastPool()
{
    static CRecycle* last = nullptr;
    return last;
}
} // namespace

CRecycle* CRecycle::GetRecycle(const std::string& name)
{
    if (CRecycle* last = LastPool(); last && last->m_name == name)
        return last;
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end())
        return LastPool() = it->second;
    auto* pool = new CRecycle(name);
    registry[name] = pool;
    return LastPool() = pool;
}

void CRecycle::ClearAllRecycle()
{
    const std::map<std::string, CRecycle*> pools = Registry();
    for (const auto& entry : pools)
        entry.second->Release();
    Registry().clear();
}

void CRecycle::Recycle(CElement* element)
{
    if (element)
        m_pool[element->GetValue()].push_back(element);
}

CElement* CRecycle::ReUse(int value)
{
    auto it = m_pool.find(value);
    if (it == m_pool.end() || it->second.empty())
        return nullptr;
    CElement* element = it->second.back();
    it->second.pop_back();
    return element;
}

int CRecycle::GetCount(int value) const
{
    auto it = m_pool.find(value);
    return it == m_pool.end() ? 0 : static_cast<int>(it->second.size());
}

void CRecycle::Release()
{
    std::map<int, std::vector<CElement*>> pooled;
    pooled.swap(m_pool);
    for (auto& entry : pooled)
        for (CElement* element : entry.second)
            element->Release();
    auto& registry = Registry();
    auto it = registry.find(m_name);
    if (it != registry.end() && it->second == this)
        registry.erase(it);
    if (LastPool() == this)
        LastPool() = nullptr;
    delete this;
}
