#pragma once

#include "board/ElementTypes.h"

#include <map>
#include <string>
#include <vector>

class CElement;

// A pool of pieces that left the board, by value, for reuse by the fill. The pool owns what it
// holds. Only "EliminateElement" is used.
class CRecycle
{
public:
    // The registered pool of that name, made and registered on first use. Every piece that
    // leaves or joins the board asks for the same one: the last one found is checked inline.
    static CRecycle* GetRecycle(const std::string& name)
    {
        return s_pLast && s_pLast->m_name == name ? s_pLast : Find(name);
    }
    // Releases every registered pool and empties the registry.
    static void ClearAllRecycle();

    int Create() { return 1; }
    // Keeps the element under its value.
    void Recycle(CElement* element);
    // Takes the most recently pooled element of that value, or null.
    CElement* ReUse(int value);
    // Releases every pooled element, leaves the registry and deletes the pool.
    void Release();
    // Pooled elements of that value.
    int GetCount(int value) const;

private:
    explicit CRecycle(std::string name) : m_name(std::move(name)) {}
    ~CRecycle() = default;

    static CRecycle* Find(const std::string& name);
    // The pooled pieces of a value, or null when there is none kept by that value.
    std::vector<CElement*>* Stack(int value);
    const std::vector<CElement*>* Stack(int value) const;

    static CRecycle* s_pLast; // the pool found last, or null

    // Values below kDirect (every value the game has) are kept by index; any other in a map.
    static constexpr int kDirect = 16;
    std::string m_name;
    std::vector<CElement*> m_direct[kDirect];
    std::map<int, std::vector<CElement*>> m_other;
};
