#pragma once

#include <string>

namespace eng
{
class Layer;
class Node;
} // namespace eng

// A full-screen layer of the game scene with its own windows.
class ILayoutBase
{
public:
    // Null when `node` is null or the layer exists; the new layer is added hidden.
    virtual eng::Layer* LoadLayer(eng::Node* node, int zOrder) = 0;
    virtual void FreeLayer() = 0;
    // 0 without a layer; showing a visible layout does nothing more. `args` is copied.
    virtual int Show(void* args, int length) = 0;
    virtual void Hide() = 0;
    virtual eng::Layer* GetLayer() = 0;
    virtual bool IsVisable() = 0;
    virtual std::string GetName() = 0;

protected:
    virtual ~ILayoutBase() = default;
};
