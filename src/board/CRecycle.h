#pragma once

#include "board/ElementTypes.h"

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
    static CRecycle* s_pLast; // the pool found last, or null

    // By value: 0 to 15 are all the values an element's value can hold.
    static constexpr int kValues = 16;
    std::string m_name;
    std::vector<CElement*> m_byValue[kValues];
};
