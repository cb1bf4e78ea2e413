/*
 * Runs the life of a layout, from registering and getting a hidden layer, through showing and
 * hiding, to its deletion. Show() lets OnPreLoad() fill four queues, and ExPreLoad() then takes
 * one item at a time: sheets, images, animations, logic steps. Each finished item calls
 * ExPreLoad() again until the queues are empty and OnShow() runs. The layer's visibility is the
 * shown state, and the serial and the alive flag tell a late callback that its showing or its
 * layout is gone.
 */
#include "ui/framework/CLayoutBase.h"

#include "core/IAsynManage.h"
#include "core/IClientGlobal.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture.h"
#include "engine/scene/Scene.h"
#include "ui/framework/CLayoutMgr.h"

#include <cstring>

CLayoutBase::CLayoutBase(std::string layoutName, bool mutex) : m_layoutName(std::move(layoutName)), m_bMutex(mutex)
{
}

CLayoutBase::~CLayoutBase() = default;

bool CLayoutBase::Create()
{
    CLayoutMgr* layouts = CLayoutMgr::getInstance();
    // Registered before OnCreate(), so code called from there can already find the layout by name.
    layouts->AddLayout(this, m_layoutName);
    if (m_bMutex)
        layouts->AddMutexLayout(this, m_layoutName);
    return OnCreate();
}

void CLayoutBase::Release()
{
    // The layer goes without Hide(), so OnHide() does not run here; what must be undone in a
    // layout released while visible belongs in OnRelease() too.
    FreeLayer();
    OnRelease();
    // Pending callbacks hold their own share of the alive flag and can still read it after the
    // delete, so it has to turn false first.
    CLayoutMgr::getInstance()->RemoveLayout(m_layoutName);
    *m_pAlive = false;
    delete this;
}

eng::Layer* CLayoutBase::OnLoadLayer() { return m_pLayer.Get(); }

eng::Layer* CLayoutBase::LoadLayer(eng::Node* node, int zOrder)
{
    if (!node || m_pLayer)
        return nullptr;
    m_pLayer = eng::Layer::Create();
    node->AddChild(m_pLayer.Get(), zOrder);
    m_pLayer->SetVisible(false);
    return OnLoadLayer();
}

void CLayoutBase::FreeLayer()
{
    OnFreeLayer();
    if (!m_pLayer)
        return;
    eng::Ptr<eng::Layer> layer = m_pLayer;
    m_pLayer.Reset();
    layer->RemoveFromParent(true);
}

eng::Layer* CLayoutBase::GetLayer() { return m_pLayer.Get(); }

bool CLayoutBase::IsVisable() { return m_pLayer && m_pLayer->IsVisible(); }

int CLayoutBase::Show(void* args, int length)
{
    if (!m_pLayer)
        return 0;
    // The new arguments are dropped in this case; a visible layout must be hidden before it can be
    // shown with others.
    if (m_pLayer->IsVisible())
        return 1;
    // The layout shown so far finishes its OnHide() before this one queues anything.
    if (m_bMutex)
        CLayoutMgr::getInstance()->OnMutexShow(this);
    m_showArgs.clear();
    // Copied because callers pass addresses of locals, while OnShow() may run frames after they
    // are gone.
    if (args && length > 0)
        m_showArgs.assign(static_cast<const char*>(args), static_cast<const char*>(args) + length);
    OnPreLoad(m_showArgs.empty() ? nullptr : m_showArgs.data(), static_cast<int>(m_showArgs.size()));
    // Visible before the preload: a preload with nothing queued shows at once, and an OnShow
    // that opens another mutex layout must find this one visible to hide it.
    if (m_pLayer)
        m_pLayer->SetVisible(true);
    ExPreLoad();
    return 1;
}

void CLayoutBase::Hide()
{
    if (m_pLayer && m_pLayer->IsVisible())
    {
        // Done first, so a Hide() called again from OnHide() skips this block.
        m_pLayer->SetVisible(false);
        // A preload still running belongs to the showing that ends here.
        ++m_nPreloadSerial;
        m_plistQueue.clear();
        m_imageQueue.clear();
        m_animateQueue.clear();
        m_logicQueue.clear();
        m_nPreloadTotal = 0;
        // Runs before the children are removed, so the derived class can still reach its nodes.
        OnHide();
        if (m_pLayer)
            m_pLayer->RemoveAllChildren(true);
    }
    eng::TextureCache::Get().RemoveUnused();
}

void CLayoutBase::PreLoadImage(const std::string& file)
{
    m_imageQueue.push_back(file);
    ++m_nPreloadTotal;
}

void CLayoutBase::PreLoadAnimate(const std::string& file)
{
    m_animateQueue.push_back(file);
    ++m_nPreloadTotal;
}

void CLayoutBase::PreLoadPlist(const std::string& name)
{
    m_plistQueue.push_back(name);
    ++m_nPreloadTotal;
}

void CLayoutBase::PreLoadLogic(std::function<void()> step)
{
    m_logicQueue.push_back(std::move(step));
    ++m_nPreloadTotal;
}

int CLayoutBase::GetQueuedCount() const
{
    return static_cast<int>(m_plistQueue.size() + m_imageQueue.size() + m_animateQueue.size() +
                            m_logicQueue.size());
}

// With 5 steps queued in all and 3 left this reports (2, 5). Callers pop the finished item first,
// or it would not be counted.
void CLayoutBase::ReportProgress() { OnPreLoading(m_nPreloadTotal - GetQueuedCount(), m_nPreloadTotal); }

void CLayoutBase::ExPreLoad()
{
    // Callbacks come in later frames: each checks that the layout still lives (without
    // touching it) and that this showing is still the current one.
    std::shared_ptr<bool> alive = m_pAlive;
    unsigned serial = m_nPreloadSerial;
    auto current = [this, serial] { return serial == m_nPreloadSerial; };

    if (!m_plistQueue.empty())
    {
        std::string name = m_plistQueue.front();
        eng::TextureCache::Get().AddImageAsync(name + ".png", [this, name, current, alive](eng::Texture* texture) {
            // The flag must be tested first: current() reads a member, which is not allowed once
            // the layout is deleted.
            if (!*alive || !current())
                return;
            // A picture that failed to load skips its sheet but still counts as done, so the
            // preload goes on.
            if (texture)
                (void)eng::SpriteFrameCache::Get().AddSheet(name + ".plist", texture);
            m_plistQueue.pop_front();
            ReportProgress();
            ExPreLoad();
        });
        return;
    }
    if (!m_imageQueue.empty())
    {
        eng::TextureCache::Get().AddImageAsync(m_imageQueue.front(), [this, current, alive](eng::Texture*) {
            if (!*alive || !current())
                return;
            m_imageQueue.pop_front();
            ReportProgress();
            ExPreLoad();
        });
        return;
    }
    if (!m_animateQueue.empty())
    {
        eng::ArmatureRegistry::Get().AddFileAsync(m_animateQueue.front(), [this, current, alive](bool) {
            if (!*alive || !current())
                return;
            m_animateQueue.pop_front();
            ReportProgress();
            ExPreLoad();
        });
        return;
    }
    if (!m_logicQueue.empty())
    {
        // Copied out of the queue, because the step may hide the layout, which clears the queue
        // and would destroy the function while it runs.
        std::function<void()> step = m_logicQueue.front();
        if (step)
            step();
        if (!*alive || !current())
            return;
        // The item stays queued until the next frame, so the finished step is reported only then.
        // Without the frame service the steps follow one another directly.
        auto next = [this, current, alive](int) {
            if (!*alive || !current() || m_logicQueue.empty())
                return;
            m_logicQueue.pop_front();
            ReportProgress();
            ExPreLoad();
        };
        IClientGlobal* client = GetClientGlobal();
        if (IAsynManage* asyn = client ? client->GetAsynManage() : nullptr)
            asyn->DelayOneFrame(next, 0);
        else
            next(0);
        return;
    }
    // Back to 0, so the next showing counts only its own steps.
    m_nPreloadTotal = 0;
    OnPreLoadEnd();
    OnShow(m_showArgs.empty() ? nullptr : m_showArgs.data(), static_cast<int>(m_showArgs.size()));
}
