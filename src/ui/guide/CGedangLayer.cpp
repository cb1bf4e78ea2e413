/*
 * Turns a layer into a touch shield: Create builds it and registers one touch listener, whose
 * lambdas forward touches to those handlers that are set.
 */
#include "ui/guide/CGedangLayer.h"

#include "engine/input/EventDispatcher.h"

eng::Ptr<CGedangLayer> CGedangLayer::Create(sHandlers handlers)
{
    eng::Ptr<CGedangLayer> layer(new CGedangLayer(std::move(handlers)));
    layer->Listen();
    return layer;
}

void CGedangLayer::Listen()
{
    eng::TouchHandlers handlers;
    handlers.began = [this](const eng::Touch& touch)
    {
        if (m_handlers.began)
            m_handlers.began(touch);
        // Claimed even without a began handler, so that the moves and the end of this touch come
        // here too.
        return true;
    };
    handlers.moved = [this](const eng::Touch& touch)
    {
        if (m_handlers.moved)
            m_handlers.moved(touch);
    };
    handlers.ended = [this](const eng::Touch& touch)
    {
        if (m_handlers.ended)
            m_handlers.ended(touch);
    };
    handlers.cancelled = handlers.ended;
    eng::EventDispatcher::Get().AddTouchListener(this, std::move(handlers), true);
}
