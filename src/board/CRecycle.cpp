/*
 * Keeps named pools of elements that left the board, sorted into stacks by element value, so that
 * a later request can take one back instead of making a new one. Pools are created on first
 * lookup, live in one registry and are remembered in s_pLast for the inline check in GetRecycle.
 * An element is owned by its pool from Recycle until ReUse hands it out or Release frees it.
 */
#include "board/CRecycle.h"

#include "board/CElement.h"

#include <map>

CRecycle* CRecycle::s_pLast = nullptr;

namespace
{
std::map<std::string, CRecycle*>& Registry()
{
    static std::map<std::string, CRecycle*> registry;
    return registry;
}
} // namespace

CRecycle* CRecycle::Find(const std::string& name)
{
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end())
        return s_pLast = it->second;
    auto* pool = new CRecycle(name);
    registry[name] = pool;
    return s_pLast = pool;
}

void CRecycle::ClearAllRecycle()
{
    // Iterates over a copy, because each pool's Release erases its own registry entry and would
    // invalidate the iterator of a loop over the registry itself.
    const std::map<std::string, CRecycle*> pools = Registry();
    for (const auto& entry : pools)
        entry.second->Release();
    Registry().clear();
}

void CRecycle::Recycle(CElement* element)
{
    if (!element)
        return;
    const int value = element->GetValue();
    if (value >= 0 && value < kValues)
        m_byValue[value].push_back(element);
    else
        element->Release(); // no element holds such a value; none could be asked back
}

CElement* CRecycle::ReUse(int value)
{
    if (value < 0 || value >= kValues || m_byValue[value].empty())
        return nullptr;
    CElement* element = m_byValue[value].back();
    m_byValue[value].pop_back();
    return element;
}

int CRecycle::GetCount(int value) const
{
    return value < 0 || value >= kValues ? 0 : static_cast<int>(m_byValue[value].size());
}

void CRecycle::Release()
{
    // Taken out first (a release must not find itself still pooled), in ascending values.
    for (std::vector<CElement*>& stack : m_byValue)
    {
        std::vector<CElement*> pooled;
        pooled.swap(stack);
        for (CElement* element : pooled)
            element->Release();
    }
    auto& registry = Registry();
    auto it = registry.find(m_name);
    if (it != registry.end() && it->second == this)
        registry.erase(it);
    // GetRecycle reads the name through s_pLast, so it must not keep pointing at a deleted pool.
    if (s_pLast == this)
        s_pLast = nullptr;
    delete this;
}
