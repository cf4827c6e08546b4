/*
 * Reads a layer's properties and an object's position through the shared StageHelper, using the
 * four stored indices. Nothing is cached, so each call asks the helper again.
 */
#include "game/objects/StageObject.h"

#include "game/data/StageHelper.h"

#include <algorithm>
#include <cmath>

StageObject::StageObject(int levelNumber, int stageNumber, int layerIndex, int objectIndex)
    : stages(StageHelper::getInstance())
    , level(levelNumber)
    , stage(stageNumber)
    , layer(layerIndex)
    , object(objectIndex)
{
}

std::string StageObject::getString(const std::string& name) const
{
    return stages->getObjectProperty(level, stage, layer, name).asString();
}

float StageObject::getFloat(const std::string& name) const
{
    const float value = stages->getObjectProperty(level, stage, layer, name).asFloat();
    // NaN or infinity would otherwise spread through positions and durations.
    return std::isfinite(value) ? value : 0.0f;
}

float StageObject::getSeconds(const std::string& name) const
{
    return std::max(getFloat(name), 0.0f);
}

StageTravel StageObject::getTravel() const
{
    // Speed keeps its sign, unlike the waits: -5 stays -5 for isTravelSpeed to refuse.
    return {getFloat("Speed"), getSeconds("Start Delay"), getSeconds("Delay")};
}

engine::Vec2 StageObject::getPosition() const
{
    return stages->getObjectPos(level, stage, layer, object);
}
