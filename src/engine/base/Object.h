#pragma once

namespace eng
{

// Shared ownership for everything the scene graph, the scheduler and callers can hold.
// The count starts at 0; a Ptr<T> takes the first reference. An object whose last
// reference goes while a frame is being stepped is freed at the end of that frame, so a
// node may safely drop itself from inside its own callback.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void Grab() { ++m_refs; }
    void Drop();
    int RefCount() const { return m_refs; }

protected:
    virtual ~Object() = default;

private:
    friend class Collector;
    int m_refs = 0;
    bool m_queued = false; // waiting in the collector
};

// Defers frees while a frame runs. Scopes nest; the outermost one frees what was dropped.
class Collector
{
public:
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsCollecting();
    static void Drain(); // frees queued objects still without a reference
    static void Queue(Object* object);
};

} // namespace eng
