/*
 * Builds small node trees and checks what they work out for themselves: child order, world
 * positions, displayed opacity and colour, running state and lookup by name. The trees are asked
 * directly, except where running or scheduling matters; there the tree hangs under a scene that
 * the Director runs and steps frame by frame.
 */
#include "common/EngineFixture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>

namespace
{

using eng::Node;
using eng::Ptr;

class NodeTest : public EngineTest
{
};

// Joins the names in the order GetSortedChildren gives, so one string comparison checks the whole
// order.
std::string ChildOrder(Node* parent)
{
    std::string out;
    for (const auto& child : parent->GetSortedChildren())
        out += child->GetName();
    return out;
}

TEST_F(NodeTest, ChildrenSortByZThenByArrival)
{
    Ptr<Node> root = Node::Create();
    // a and c share z 0, so a, added first, stays ahead of c, while b at -1 goes before both.
    root->AddChild(Node::Create(), 0, "a");
    root->AddChild(Node::Create(), -1, "b");
    root->AddChild(Node::Create(), 0, "c");
    root->AddChild(Node::Create(), 5, "d");
    EXPECT_EQ(ChildOrder(root), "bacd");
    // A change of z after adding must sort again: a moves from second place to last, past d at 5.
    root->GetChildByName("a")->SetLocalZOrder(10);
    EXPECT_EQ(ChildOrder(root), "bcda");
}

TEST_F(NodeTest, WorldTransformComposesAnchorScaleAndClockwiseRotation)
{
    Ptr<Node> parent = Node::Create();
    parent->SetPosition(100, 200);
    parent->SetScale(2);
    Ptr<Node> child = Node::Create();
    child->SetContentSize({10, 20});
    child->SetAnchorPoint({0.5f, 0.5f});
    child->SetPosition(10, 0);
    child->SetRotation(90); // clockwise: +x turns to −y
    parent->AddChild(child);

    // (5, 10) is the anchor of a 10 by 20 node, so it lies at the child's position (10, 0)
    // whatever the rotation; the parent then gives 100 + 2 * 10 = 120 and 200 + 2 * 0 = 200.
    eng::Vec2 centre = child->ConvertToWorldSpace({5, 10});
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 200, 1e-4);
    // Five units right of the anchor turn into five down, doubled by the parent: 200 - 10 = 190.
    eng::Vec2 right = child->ConvertToWorldSpace({10, 10});
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 190, 1e-4);
    // The quarter turn makes 10 by 20 into 20 by 10, and the parent's scale doubles that.
    eng::Rect box = child->GetWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
    eng::Vec2 local = child->ConvertToNodeSpace({120, 190});
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled)
{
    Ptr<Node> root = Node::Create();
    Ptr<Node> mid = Node::Create();
    Ptr<Node> leaf = Node::Create();
    root->AddChild(mid);
    mid->AddChild(leaf);
    root->SetOpacity(128);
    mid->SetOpacity(128);
    leaf->SetOpacity(255);
    EXPECT_EQ(leaf->GetDisplayedOpacity(), 255);
    leaf->SetCascadeOpacityEnabled(true); // passes on to its children, takes nothing from above
    EXPECT_EQ(leaf->GetDisplayedOpacity(), 255);
    mid->SetCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->GetDisplayedOpacity(), 128);
    EXPECT_EQ(mid->GetDisplayedOpacity(), 128); // the root does not cascade
    root->SetCascadeOpacityEnabled(true);
    // mid shows 128 * 128 / 255, about 64, and hands that on to the leaf's 255.
    EXPECT_EQ(leaf->GetDisplayedOpacity(), 64);
    EXPECT_EQ(mid->GetDisplayedOpacity(), 64);
    mid->SetCascadeOpacityEnabled(false); // a break in the run stops what comes from above it
    EXPECT_EQ(leaf->GetDisplayedOpacity(), 255);
    // Colour has a switch of its own, so the leaf stays white until mid's is turned on.
    mid->SetColor({100, 200, 0});
    EXPECT_EQ(leaf->GetDisplayedColor(), (eng::Color3{255, 255, 255}));
    mid->SetCascadeColorEnabled(true);
    EXPECT_EQ(leaf->GetDisplayedColor(), (eng::Color3{100, 200, 0}));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    Ptr<eng::Scene> scene = eng::Scene::Create();
    Ptr<Node> child = Node::Create();
    scene->AddChild(child);
    EXPECT_FALSE(child->IsRunning());
    eng::Director::Get().RunWithScene(scene);
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_TRUE(child->IsRunning());
    Ptr<Node> late = Node::Create();
    child->AddChild(late);
    EXPECT_TRUE(late->IsRunning());
    // Running ends for the whole branch. Both nodes are still held by a Ptr here, so they can be
    // asked afterwards.
    child->RemoveFromParent();
    EXPECT_FALSE(child->IsRunning());
    EXPECT_FALSE(late->IsRunning());
}

TEST_F(NodeTest, FindByNameIsDepthFirstFromTheRoot)
{
    Ptr<Node> root = Node::Create();
    root->SetName("root");
    Ptr<Node> a = Node::Create();
    root->AddChild(a, 0, "a");
    a->AddChild(Node::Create(), 0, "x");
    Ptr<Node> second = Node::Create();
    root->AddChild(second, 0, "x");
    EXPECT_EQ(root->FindByName("root"), root.Get());
    // a's branch is searched to its end before root's next child, so the deeper x wins;
    // GetChildByName looks at direct children only.
    EXPECT_EQ(root->FindByName("x")->GetParent(), a.Get());
    EXPECT_EQ(root->GetChildByName("x"), second.Get());
    EXPECT_EQ(root->FindByName("none"), nullptr);
}

TEST_F(NodeTest, AChildCanRemoveItselfInsideAFrame)
{
    Ptr<eng::Scene> scene = eng::Scene::Create();
    Node* raw = nullptr;
    {
        // This Ptr ends with the block and leaves the scene to keep the child alive; the callback
        // has only the raw pointer.
        Ptr<Node> child = Node::Create();
        raw = child.Get();
        scene->AddChild(child);
    }
    eng::Director::Get().RunWithScene(scene);
    eng::Director::Get().GetScheduler().ScheduleOnce(raw, "bye", [raw](float) {
        raw->RemoveFromParent();
        EXPECT_EQ(raw->GetParent(), nullptr); // still alive until the frame ends
    }, 0);
    eng::Director::Get().Step(1.0f / 60);
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_EQ(scene->GetChildrenCount(), 0);
}

} // namespace
