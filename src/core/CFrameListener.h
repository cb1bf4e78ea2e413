#pragma once

#include "core/IFrameListener.h"

#include <cstddef>
#include <list>

class CFrameListener : public IFrameListener
{
public:
    CFrameListener() = default;

    bool Create() override;
    void Release() override;
    bool SubEngineCallBack(IEngineHandler* handler) override;
    void UnSubEngineCallBack(IEngineHandler* handler) override;
    void OnFrame(float dt) override;

    std::size_t GetCount() const { return m_entries.size(); }

protected:
    ~CFrameListener() override = default;

private:
    struct sEntry
    {
        IEngineHandler* pHandler; // not owned
        int nCalling;             // calls of this handler running now
        bool bRemove;
    };
    // A list, so entries stay put while handlers subscribe and unsubscribe during a walk.
    std::list<sEntry> m_entries;
};
