#pragma once

#include "core/CTyAction.h"
#include "engine/scene/Node.h"

#include <string>

// Shows or hides a node and ends at once.
class CVisableAction : public CTyAction
{
public:
    static CVisableAction* create(eng::Node* node, bool visible) { return new CVisableAction(node, visible); }
    void OnExecute(void* data) override;

protected:
    CVisableAction(eng::Node* node, bool visible) : m_pNode(node), m_bVisible(visible) {}
    ~CVisableAction() override = default;

private:
    eng::Ptr<eng::Node> m_pNode;
    bool m_bVisible;
};

// Plays a sound effect once and ends at once, handing null on.
class CAudioEffectAction : public CTyAction
{
public:
    static CAudioEffectAction* create(const std::string& sound) { return new CAudioEffectAction(sound); }
    void OnExecute(void* data) override;

protected:
    explicit CAudioEffectAction(std::string sound) : m_sound(std::move(sound)) {}
    ~CAudioEffectAction() override = default;

private:
    std::string m_sound;
};
