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
    // The registered pool of that name, made and registered on first use.
    static CRecycle* GetRecycle(const std::string& name);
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

    std::string m_name;
    std::map<int, std::vector<CElement*>> m_pool;
};
