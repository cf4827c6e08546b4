#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>

int main(int, char**)
{
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    for (int frame = 0; frame < 5; ++frame) {
        director.runFrame(1.0f / 60.0f);
    }
    std::puts("Skyplink");
    return 0;
}
