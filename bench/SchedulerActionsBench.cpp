// Per-frame cost of the scheduler and the actions for a running scene of 2,000 nodes, each with an
// action. The figure to read is the counter per node and frame (target: 100 ns or less).
#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int NODES = 2000;

// The endless animations the game's objects run: spinning, patrols, blinking, bouncing in place,
// waiting and calling, easing back and forth.
FiniteTimeAction* mixedAction(int i, int& calls)
{
    switch (i % 6) {
    case 0:
        return RepeatForever::create(RotateBy::create(1.0f, 360.0f));
    case 1:
        return RepeatForever::create(
            Sequence::create({MoveBy::create(0.7f, {120, 0}), MoveBy::create(0.7f, {-120, 0})}));
    case 2:
        return RepeatForever::create(Sequence::create({FadeTo::create(1.5f, 239), FadeTo::create(1.5f, 168)}));
    case 3:
        return RepeatForever::create(JumpBy::create(0.3f, {0, 0}, 50.0f, 1));
    case 4:
        return RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; })}));
    default:
        return RepeatForever::create(Sequence::create(
            {EaseSineOut::create(ScaleTo::create(0.5f, 1.05f)), EaseBackIn::create(ScaleTo::create(0.5f, 0.9f))}));
    }
}

// 40 layers of 50 nodes. With `mixed`, every node runs one of the mixed actions and every tenth
// node also has a per-frame update and a timer; otherwise every node spins.
void buildScene(bool mixed, int& calls)
{
    Director& director = Director::getInstance();
    Scene* const scene = Scene::create();
    director.runWithScene(scene);
    director.runFrame(FRAME);
    for (int layerIndex = 0; layerIndex < NODES / 50; ++layerIndex) {
        Node* const layer = Node::create();
        scene->addChild(layer);
        for (int i = 0; i < 50; ++i) {
            const int index = layerIndex * 50 + i;
            Node* const node = Node::create();
            layer->addChild(node);
            node->runAction(mixed ? mixedAction(index, calls) : RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
            if (mixed && index % 10 == 0) {
                node->schedule([&calls](float) { ++calls; }, 0.0f, "step");
                node->schedule([&calls](float) { ++calls; }, 0.02f, "timer");
            }
        }
    }
    director.runFrame(FRAME);
}

void runScene(benchmark::State& state, bool mixed)
{
    int calls = 0;
    buildScene(mixed, calls);
    Director& director = Director::getInstance();
    for (auto _ : state) director.runFrame(FRAME);
    benchmark::DoNotOptimize(calls);
    state.counters["per_node_frame"] =
        benchmark::Counter(NODES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}

void BM_SpinningNodes(benchmark::State& state) { runScene(state, false); }
void BM_MixedActionsAndSchedules(benchmark::State& state) { runScene(state, true); }

} // namespace

BENCHMARK(BM_SpinningNodes);
BENCHMARK(BM_MixedActionsAndSchedules);

BENCHMARK_MAIN();
