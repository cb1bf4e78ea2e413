/*
 * Creates the input layer and registers its touch handlers. Each handler reads the plugin pointer
 * when the touch arrives, so Detach takes effect at once without touching the listener.
 */
#include "rules/CInputLayer.h"

#include "engine/input/EventDispatcher.h"
#include "rules/CInputPlugin.h"

eng::Ptr<CInputLayer> CInputLayer::Create(CInputPlugin* plugin)
{
    eng::Ptr<CInputLayer> layer(new CInputLayer(plugin));
    layer->Listen();
    return layer;
}

void CInputLayer::Listen()
{
    eng::TouchHandlers handlers;
    handlers.began = [this](const eng::Touch& touch) { return m_pPlugin && m_pPlugin->onTouchBegan(touch); };
    handlers.moved = [this](const eng::Touch& touch)
    {
        if (m_pPlugin)
            m_pPlugin->onTouchMoved(touch);
    };
    handlers.ended = [this](const eng::Touch& touch)
    {
        if (m_pPlugin)
            m_pPlugin->onTouchEnded(touch);
    };
    // Copied here because the handlers are moved away in the next statement.
    handlers.cancelled = handlers.ended;
    eng::EventDispatcher::Get().AddTouchListener(this, std::move(handlers), false);
}
