#pragma once

#include "engine/scene/Node.h"

namespace eng
{

// The root of what the director shows; sized to the visible area when created.
class Scene : public Node
{
public:
    static Ptr<Scene> Create();
    const char* GetKind() const override { return "Scene"; }

protected:
    Scene();
};

// A full-screen container that owns listeners.
class Layer : public Node
{
public:
    static Ptr<Layer> Create();
    const char* GetKind() const override { return "Layer"; }

protected:
    Layer();
};

} // namespace eng
