#pragma once

#include <map>
#include <string>

class CUIBase;

// Every window by its registry name. Windows are not owned here: each registers itself in
// Create() and unregisters in Release().
class CUIMgr
{
public:
    // Made (and Create()d) on first use.
    static CUIMgr* getInstance();

    virtual bool Create();
    // Forgets every window and deletes the manager; the next getInstance makes a new one.
    virtual void Release();
    // Replaces a window of the same name.
    virtual void AddWnd(CUIBase* wnd, std::string name);
    // The removed window, or null.
    virtual CUIBase* RemoveWnd(std::string name);
    // Null for an unknown name.
    virtual CUIBase* GetWnd(std::string name);

    // Every registered window, for the developers' panel and tests.
    const std::map<std::string, CUIBase*>& GetAll() const { return m_windows; }

protected:
    CUIMgr() = default;
    virtual ~CUIMgr() = default;

private:
    std::map<std::string, CUIBase*> m_windows;
};
