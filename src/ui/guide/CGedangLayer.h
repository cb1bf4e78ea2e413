#pragma once

#include "engine/input/InputTypes.h"
#include "engine/scene/Scene.h"

#include <functional>

// The shield under a guide step window: it claims and swallows every touch that reaches it,
// so nothing below the step (the board, other windows) reacts, and hands the touch to the
// step. A cancelled touch is handed over as ended.
class CGedangLayer : public eng::Layer
{
public:
    struct sHandlers
    {
        std::function<void(const eng::Touch&)> began;
        std::function<void(const eng::Touch&)> moved;
        std::function<void(const eng::Touch&)> ended;
    };

    static eng::Ptr<CGedangLayer> Create(sHandlers handlers);

protected:
    explicit CGedangLayer(sHandlers handlers) : m_handlers(std::move(handlers)) {}
    ~CGedangLayer() override = default;

private:
    void Listen();

    sHandlers m_handlers;
};
