/*
 * Deletes objects when their last reference goes, at once or, while a Collector::Scope is open,
 * when the outermost scope closes and drains the queue.
 */
#include "engine/base/Object.h"

#include <cassert>
#include <vector>

namespace eng
{

namespace
{
int g_depth = 0;
std::vector<Object*>& Queued()
{
    static std::vector<Object*> queued;
    return queued;
}
} // namespace

void Object::Drop()
{
    assert(m_refs > 0 && "Drop() without a matching Grab(): hold objects through eng::Ptr");
    if (--m_refs > 0)
        return;
    if (Collector::IsCollecting())
        Collector::Queue(this);
    else if (!m_queued)
        delete this;
}

Collector::Scope::Scope() { ++g_depth; }

Collector::Scope::~Scope()
{
    if (--g_depth == 0)
        Drain();
}

bool Collector::IsCollecting() { return g_depth > 0; }

void Collector::Queue(Object* object)
{
    // One entry per object, or Drain would delete it twice.
    if (object->m_queued)
        return;
    object->m_queued = true;
    Queued().push_back(object);
}

void Collector::Drain()
{
    // Destructors may drop further objects; keep going until nothing is left.
    auto& queued = Queued();
    while (!queued.empty())
    {
        std::vector<Object*> batch;
        batch.swap(queued);
        // Keeps drops made by destructors queued, and stops a Scope opened in one from draining
        // recursively.
        ++g_depth;
        for (Object* object : batch)
        {
            object->m_queued = false;
            // An object grabbed again since it was queued survives.
            if (object->m_refs == 0)
                delete object;
        }
        --g_depth;
    }
}

} // namespace eng
