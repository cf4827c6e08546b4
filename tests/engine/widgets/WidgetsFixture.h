#pragma once

#include "engine/widgets/Widget.h"
#include "tests/support/HeadlessDriver.h"
#include "tests/support/OffscreenFixture.h"

#include <string>
#include <vector>

// A running scene drawn offscreen, fed touches and frames of the fixed clock.
class WidgetsFixture : public testsupport::OffscreenFixture {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        testsupport::runFrames(1);
    }

    // A touch callback that logs "<name> <phase>".
    engine::Widget::TouchCallback logTouches(const std::string& name)
    {
        return [this, name](engine::Widget*, engine::Widget::TouchEventType type) {
            static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + " " + phases[static_cast<int>(type)]);
        };
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};
