#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "ui/framework/ILayoutBase.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

// A layout: shows itself in two phases, first preloading pictures, sprite sheets, animations
// and queued logic steps (one per frame), then calling OnShow.
class CLayoutBase : public eng::Object, public ILayoutBase
{
public:
    CLayoutBase(std::string layoutName, bool mutex);

    virtual bool OnCreate() { return true; }
    virtual bool OnRelease() { return true; }
    virtual eng::Layer* OnLoadLayer();
    virtual void OnFreeLayer() {}
    virtual void OnPreLoad(void* /*args*/, int /*length*/) {}
    virtual void OnPreLoading(int /*done*/, int /*total*/) {}
    virtual void OnPreLoadEnd() {}
    virtual void OnShow(void* /*args*/, int /*length*/) {}
    virtual void OnHide() {}
    // Registers the layout (and as a mutex layout when it is one), then OnCreate().
    virtual bool Create();
    // FreeLayer(), OnRelease(), unregisters, deletes.
    virtual void Release();

    eng::Layer* LoadLayer(eng::Node* node, int zOrder) override;
    void FreeLayer() override;
    int Show(void* args, int length) override;
    void Hide() override;
    eng::Layer* GetLayer() override;
    bool IsVisable() override;
    std::string GetName() override { return m_layoutName; }

    // Queue steps of the preload; called from OnPreLoad.
    void PreLoadImage(const std::string& file);
    void PreLoadAnimate(const std::string& file);
    void PreLoadPlist(const std::string& name); // "name.png" then "name.plist"
    void PreLoadLogic(std::function<void()> step);

    bool IsMutex() const { return m_bMutex; }
    int GetPreloadTotal() const { return m_nPreloadTotal; }
    int GetQueuedCount() const;
    const std::vector<char>& GetShowArgs() const { return m_showArgs; }

protected:
    ~CLayoutBase() override;

    std::string m_layoutName;
    bool m_bMutex;

private:
    void ExPreLoad();
    void ReportProgress();

    eng::Ptr<eng::Layer> m_pLayer;
    std::list<std::string> m_plistQueue;
    std::list<std::string> m_imageQueue;
    std::list<std::string> m_animateQueue;
    std::list<std::function<void()>> m_logicQueue;
    int m_nPreloadTotal = 0;
    std::vector<char> m_showArgs;
    unsigned m_nPreloadSerial = 0; // grows when the layout hides, so late callbacks are dropped
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true); // false once released
};
