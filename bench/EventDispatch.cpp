// Cost of serving input in a busy scene: the scene-graph order of the listeners is worked out
// from the tree at every dispatch.
#include "engine/events/CustomEventListener.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputFeed.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// 40 layers of 50 nodes each; every 50th node (one per layer) listens.
Scene* busyScene(int listeners, bool touches)
{
    Director& director = Director::getInstance();
    Scene* const scene = Scene::create();
    director.runWithScene(scene);
    director.runFrame(1.0f / 60);
    EventDispatcher& dispatcher = director.getEventDispatcher();
    int listening = 0;
    for (int layerIndex = 0; layerIndex < 40; ++layerIndex) {
        Node* const layer = Node::create();
        // Layers take z-orders 0, 1 and 2 in turn, so their scene-graph order differs from the
        // order in which they are added.
        scene->addChild(layer, layerIndex % 3);
        for (int i = 0; i < 50; ++i) {
            Node* const node = Node::create();
            node->setContentSize({10, 10});
            // The z-orders run from -2 to 2. The node that may listen, i = 0, gets the lowest.
            layer->addChild(node, i % 5 - 2);
            // Only a layer's first node can listen, and only until the requested number is
            // reached: for 10 listeners, layers 0 to 9 get one each and the other 30 none. A
            // request above 40 would still give 40.
            if (i != 0 || listening == listeners) continue;
            ++listening;
            if (touches) {
                TouchListener* const listener = TouchListener::create();
                // Declines every touch, so no listener claims one.
                listener->onTouchBegan = [](const Touch&, Event&) { return false; };
                dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
            } else {
                dispatcher.addEventListenerWithSceneGraphPriority(CustomEventListener::create("tick", [](CustomEvent&) {}), node);
            }
        }
    }
    director.runFrame(1.0f / 60);
    return scene;
}

void BM_TouchBeganIn2000Nodes(benchmark::State& state)
{
    busyScene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        input::touchBegan(0, {5, 5});
        // Ends the touch within the same iteration, so that the next one can begin touch 0 afresh.
        // The figure therefore covers both events.
        input::touchEnded(0, {5, 5});
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_TouchBeganIn2000Nodes)->Arg(1)->Arg(10)->Arg(40);

void BM_CustomEventIn2000Nodes(benchmark::State& state)
{
    busyScene(static_cast<int>(state.range(0)), false);
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    // The name must match the one busyScene registers, or the loop would time a dispatch without
    // listeners.
    for (auto _ : state) dispatcher.dispatchCustomEvent("tick");
    Director::getInstance().reset();
}
BENCHMARK(BM_CustomEventIn2000Nodes)->Arg(1)->Arg(10)->Arg(40);

} // namespace

BENCHMARK_MAIN();
