#pragma once

#include "common/EngineFixture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

// A running scene with one node in it; Frame(dt) steps the director. Times are dyadic
// (0.25, 0.125 ...) wherever a test checks a boundary, so sums are exact in floats.
class ActionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = eng::Scene::Create();
        node = eng::Node::Create();
        scene->AddChild(node);
        eng::Director::Get().RunWithScene(scene);
        Frame(0);
    }

    static void Frame(float dt) { eng::Director::Get().Step(dt); }

    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Node> node;
    std::vector<std::string> log;
};
