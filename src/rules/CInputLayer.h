#pragma once

#include "engine/input/InputTypes.h"
#include "engine/scene/Scene.h"

class CInputPlugin;

// The layer of one input plugin: its touch listener (one by one, in scene-graph order, not
// swallowing) hands began, moved and ended to the plugin. A cancelled touch ends as ended.
// The listener goes with the layer's clean-up; the plugin removes the layer before it goes.
class CInputLayer : public eng::Layer
{
public:
    static eng::Ptr<CInputLayer> Create(CInputPlugin* plugin);

    // Forgets the plugin: every touch is refused from then on.
    void Detach() { m_pPlugin = nullptr; }
    CInputPlugin* GetPlugin() const { return m_pPlugin; }

protected:
    explicit CInputLayer(CInputPlugin* plugin) : m_pPlugin(plugin) {}
    ~CInputLayer() override = default;

private:
    void Listen();

    CInputPlugin* m_pPlugin; // not owned
};
