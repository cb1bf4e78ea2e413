/*
 * Calls the subscribed handlers in order of subscription on each frame and lets them subscribe or
 * unsubscribe during the walk.
 */
#include "core/CFrameListener.h"

#include <iterator>

bool CFrameListener::Create()
{
    m_entries.clear();
    return true;
}

void CFrameListener::Release()
{
    m_entries.clear();
    delete this;
}

bool CFrameListener::SubEngineCallBack(IEngineHandler* handler)
{
    for (const sEntry& e : m_entries)
        if (e.pHandler == handler)
            return false;
    // Goes to the end of the list, so a handler added during a walk is still called in that frame.
    m_entries.push_back(sEntry{handler, 0, false});
    return true;
}

void CFrameListener::UnSubEngineCallBack(IEngineHandler* handler)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->pHandler != handler)
            continue;
        // Erasing now would free the entry OnFrame() is standing on, so it is marked instead.
        if (it->nCalling > 0)
            it->bRemove = true;
        else
            m_entries.erase(it);
        return;
    }
}

void CFrameListener::OnFrame(float dt)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        if (it->bRemove)
        {
            // Still running in an outer OnFrame(), which erases it afterwards.
            it = it->nCalling == 0 ? m_entries.erase(it) : std::next(it);
            continue;
        }
        ++it->nCalling;
        it->pHandler->OnEngineCallBack(dt);
        if (it->nCalling > 0)
            --it->nCalling;
        if (it->bRemove && it->nCalling == 0)
            it = m_entries.erase(it);
        else
            ++it;
    }
}
