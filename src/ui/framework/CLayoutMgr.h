#pragma once

#include <map>
#include <string>

class ILayoutBase;

// Every layout by name, and the mutually exclusive ones (main, fight, first): showing one
// hides the others. Layouts are not owned here.
class CLayoutMgr
{
public:
    static CLayoutMgr* getInstance();

    virtual bool Create();
    virtual void Release();
    virtual void AddLayout(ILayoutBase* layout, std::string name);
    virtual void RemoveLayout(std::string name);
    // Null for an unknown name.
    virtual ILayoutBase* GetLayout(std::string name);
    virtual void AddMutexLayout(ILayoutBase* layout, std::string name);
    // Hides every visible mutex layout (the one about to show is hidden already).
    virtual void OnMutexShow(ILayoutBase* layout);
    // The first visible mutex layout, or null.
    virtual ILayoutBase* GetMutexCurShow();

protected:
    CLayoutMgr() = default;
    virtual ~CLayoutMgr() = default;

private:
    std::map<std::string, ILayoutBase*> m_layouts;
    std::map<std::string, ILayoutBase*> m_mutexLayouts;
};
