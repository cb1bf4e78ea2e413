// Frame costs of the engine core: stepping many running actions, and walking a board-sized tree.
#include "engine/action/Flow.h"
#include "engine/action/MoveActions.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace
{

// 81 pieces each falling with a speed move: one frame of a board refill.
void BM_FrameWithFallingPieces(benchmark::State& state)
{
    eng::Director::Get().Reset();
    eng::Ptr<eng::Scene> scene = eng::Scene::Create();
    eng::Director::Get().RunWithScene(scene);
    eng::HeadlessLoop loop;
    // An untimed first frame, so whatever a newly run scene does once stays out of the
    // measurement.
    loop.RunFrames(1);
    std::vector<eng::Ptr<eng::Node>> pieces;
    for (int i = 0; i < 81; ++i)
    {
        eng::Ptr<eng::Node> piece = eng::Node::Create();
        scene->AddChild(piece);
        pieces.push_back(piece);
    }
    for (auto _ : state)
    {
        // The setup is untimed and puts all pieces back at height 1200, so each measured frame
        // sees 81 moves at the same early stage instead of moves that have finished.
        state.PauseTiming();
        for (int i = 0; i < 81; ++i)
        {
            // The last round's move has had only two frames and would otherwise still be running
            // beside the new one.
            pieces[i]->StopAllActions();
            pieces[i]->SetPosition(static_cast<float>(i % 9) * 68, 1200);
            pieces[i]->RunAction(eng::MoveAtSpeed::Create(1000, {static_cast<float>(i % 9) * 68, 0}));
        }
        loop.RunFrames(1); // the moves start
        state.ResumeTiming();
        loop.RunFrames(1);
    }
    eng::Director::Get().Reset();
}
BENCHMARK(BM_FrameWithFallingPieces);

void BM_WorldTransformsOfABoardTree(benchmark::State& state)
{
    eng::Ptr<eng::Node> root = eng::Node::Create();
    // Plain pointers are enough here, since the root holds the cells and each cell holds its art
    // for as long as the root lives.
    std::vector<eng::Node*> leaves;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
        {
            eng::Ptr<eng::Node> cell = eng::Node::Create();
            // The centre of a 68-point cell: column 8 gives 8 * 68 + 34 = 578.
            cell->SetPosition(x * 68.0f + 34, y * 68.0f + 34);
            eng::Ptr<eng::Node> art = eng::Node::Create();
            art->SetContentSize({68, 68});
            art->SetAnchorPoint({0.5f, 0.5f});
            cell->AddChild(art);
            root->AddChild(cell);
            leaves.push_back(art);
        }
    // One iteration covers all 81 leaves, so the reported time is for the whole board and not for
    // one box.
    for (auto _ : state)
        for (eng::Node* leaf : leaves)
            benchmark::DoNotOptimize(leaf->GetWorldBoundingBox());
}
BENCHMARK(BM_WorldTransformsOfABoardTree);

} // namespace
