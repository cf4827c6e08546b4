#pragma once

#include "support/FreshInstall.h"
#include "support/TempDirectory.h"

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objects_test {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float SCREEN_HEIGHT = 1420.0f;

// One property of a map layer, as the map editor writes it: its value as JSON and its type.
struct Property {
    std::string name;
    std::string type;
    std::string json;
};
Property text(const std::string& name, const std::string& value);
Property real(const std::string& name, double value);
Property integer(const std::string& name, int value);

// An object layer; its objects are given by their lower-left corners in the stage's points.
struct MapLayer {
    std::vector<Property> properties;
    std::vector<engine::Vec2> objects;
};

// The game just installed, playing over the shipped assets, with a stage map of the test's own:
// level 1, stage 1, 800 x 1600 points, stacked at offset 0. A physics scene runs on the fixed
// clock; its world steps with every frame, by the frame time.
class ObjectTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the stage map and loads it.
    void writeStage(const std::vector<MapLayer>& layers);
    // A stage of one layer holding one object.
    void writeStage(const std::vector<Property>& properties, const engine::Vec2& corner = {300.0f, 500.0f});
    // Adds outlines to the shipped physics-shape file, or replaces them: JSON members such as
    // "\"name\": [...]".
    void addOutlines(const std::string& members);

    static void runFrames(int count);
    // Whole frames covering at least `seconds`.
    static void runSeconds(double seconds);

    testsupport::FreshInstall install;
    testsupport::TempDirectory assets;
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* world = nullptr;
};

} // namespace objects_test
