#include "board/CRecycle.h"

#include "board/CElement.h"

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
    const std::map<std::string, CRecycle*> pools = Registry();
    for (const auto& entry : pools)
        entry.second->Release();
    Registry().clear();
}

std::vector<CElement*>* CRecycle::Stack(int value)
{
    if (value >= 0 && value < kDirect)
        return &m_direct[value];
    auto it = m_other.find(value);
    return it == m_other.end() ? nullptr : &it->second;
}

const std::vector<CElement*>* CRecycle::Stack(int value) const
{
    return const_cast<CRecycle*>(this)->Stack(value);
}

void CRecycle::Recycle(CElement* element)
{
    if (!element)
        return;
    const int value = element->GetValue();
    if (value >= 0 && value < kDirect)
        m_direct[value].push_back(element);
    else
        m_other[value].push_back(element);
}

CElement* CRecycle::ReUse(int value)
{
    std::vector<CElement*>* stack = Stack(value);
    if (!stack || stack->empty())
        return nullptr;
    CElement* element = stack->back();
    stack->pop_back();
    return element;
}

int CRecycle::GetCount(int value) const
{
    const std::vector<CElement*>* stack = Stack(value);
    return stack ? static_cast<int>(stack->size()) : 0;
}

void CRecycle::Release()
{
    // Taken out first (a release must not find itself still pooled), in ascending values.
    std::map<int, std::vector<CElement*>> pooled;
    pooled.swap(m_other);
    for (int value = 0; value < kDirect; ++value)
        if (!m_direct[value].empty())
            pooled[value].swap(m_direct[value]);
    for (auto& entry : pooled)
        for (CElement* element : entry.second)
            element->Release();
    auto& registry = Registry();
    auto it = registry.find(m_name);
    if (it != registry.end() && it->second == this)
        registry.erase(it);
    if (s_pLast == this)
        s_pLast = nullptr;
    delete this;
}
