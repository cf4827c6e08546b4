#pragma once

#include "engine/core/Vec2.h"

#include <string>

class StageHelper;

// How an object of a moving layer travels: its "Speed", its wait before the first pass
// ("Start Delay") and before every pass ("Delay"), in seconds.
struct StageTravel {
    float speed = 0.0f;
    float startDelay = 0.0f;
    float delay = 0.0f;
};

// One object of a stage map: the layer whose properties describe it and its place in that layer.
// Map values are outside input, so every read is checked: a number that is missing, of another
// type or not finite reads as 0, a wait never reads below 0 seconds.
class StageObject {
public:
    StageObject(int level, int stage, int layer, int object);

    int getLevel() const { return level; }
    int getStage() const { return stage; }
    int getLayer() const { return layer; }
    int getObject() const { return object; }

    std::string getString(const std::string& name) const;
    float getFloat(const std::string& name) const;
    // Seconds to wait: a negative value reads as 0.
    float getSeconds(const std::string& name) const;
    StageTravel getTravel() const;
    // In game coordinates, above the stages stacked below.
    engine::Vec2 getPosition() const;

private:
    StageHelper* stages;
    int level;
    int stage;
    int layer;
    int object;
};
