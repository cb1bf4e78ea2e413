#pragma once

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"

#include <string>
#include <vector>

namespace eng
{
class Node;
class Widget;
} // namespace eng

// Messages one window passes to another through OnWndMsg.
enum eWndMsg
{
    eWndMsg_None = 0,
};

// A window: a widget tree loaded from its layout file, registered by name in CUIMgr.
// Subclasses override the hooks; in the base they succeed and do nothing.
class CUIBase : public eng::Object
{
public:
    // What the player is told when a window's layout cannot be read.
    static constexpr const char* kCannotOpenNotice = "界面文件已损坏，无法打开：请重新安装游戏";

    CUIBase(std::string wndName, std::string layoutFile);

    virtual bool OnCreate() { return true; }
    virtual bool OnRelease() { return true; }
    virtual bool OnLoadWiget() { return true; }
    virtual bool OnFreeWiget() { return true; }
    virtual bool OnShowPre(void* /*args*/, int /*length*/) { return true; }
    virtual bool OnShowEnd(void* /*args*/, int /*length*/) { return true; }
    virtual bool OnHidePre() { return true; }
    virtual bool OnHideEnd() { return true; }
    virtual bool OnWndMsg(eWndMsg /*msg*/, void* /*data*/, int /*length*/) { return true; }
    virtual bool OnTouchEnable(bool /*enable*/) { return true; }
    virtual bool OnNewGuidCallback(eng::Vec2 /*point*/) { return true; }

    // Registers the window, then OnCreate().
    virtual bool Create();
    // FreeWiget(), OnRelease(), unregisters, deletes.
    virtual void Release();
    virtual void SetFather(eng::Node* father, int zOrder);
    // 0 when `node` is null, the tree is loaded already or the layout file fails to load.
    // The tree is added hidden.
    virtual int LoadWiget(eng::Node* node, int zOrder);
    virtual void FreeWiget();
    // 0 when the tree is not loaded and the lazy load fails; showing a visible window does
    // nothing more. `args` is valid only during the call.
    virtual int Show(void* args, int length);
    virtual void Hide();
    virtual eng::Widget* GetRootNode() { return m_pRootWidget.Get(); }
    // Depth-first from the root, widgets only; null when not found or not loaded.
    virtual eng::Widget* GetNode(std::string name);
    virtual bool IsVisable();
    // No window has an action root, so these do nothing.
    virtual void PlayAction(std::string /*name*/) {}
    virtual void PauseAction() {}
    virtual void ResumeAction() {}
    virtual bool IsPlayingAction() { return false; }
    virtual void* GetActionRoot() { return nullptr; }

    // A name a loaded window asked GetNode for that its layout lacks.
    struct sMissingWidget
    {
        std::string window;
        std::string layoutFile;
        std::string widget;
        bool operator<(const sMissingWidget& other) const;
    };
    // Off unless a test turns it on: a renamed widget otherwise only makes a window do nothing.
    static void RecordMissingWidgets(bool on);
    // What was recorded since the last call, each once, sorted; clears the record.
    static std::vector<sMissingWidget> TakeMissingWidgets();

    const std::string& GetWndName() const { return m_wndName; }
    const std::string& GetLayoutFile() const { return m_layoutFile; }

protected:
    ~CUIBase() override;

    std::string m_wndName;
    std::string m_layoutFile;
    eng::Ptr<eng::Widget> m_pRootWidget;
    eng::Node* m_pFather = nullptr; // not owned
    int m_nZOrder = 0;
};
