/*
 * Keeps an object's reference count in step with the handles that point at it. Wrapping or copying
 * a non-null pointer grabs, destruction drops, and a move hands the reference over without
 * touching the count.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace eng
{

// Intrusive shared pointer over eng::Object.
template <class T> class Ptr
{
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : m_p(p) { Grab(); }
    Ptr(const Ptr& o) : m_p(o.m_p) { Grab(); }
    Ptr(Ptr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U> Ptr(const Ptr<U>& o) : m_p(o.Get()) { Grab(); }
    ~Ptr() { DropRef(); }

    // The by-value argument already holds its own reference, so the old object is dropped only
    // after the swap and self-assignment does no harm.
    Ptr& operator=(Ptr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    operator T*() const { return m_p; }
    void Reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(m_p, o.m_p); }

private:
    void Grab()
    {
        if (m_p)
            m_p->Grab();
    }
    void DropRef()
    {
        if (m_p)
            m_p->Drop();
    }
    T* m_p = nullptr;
};

template <class T, class... Args> Ptr<T> Make(Args&&... args) { return Ptr<T>(new T(std::forward<Args>(args)...)); }

} // namespace eng
