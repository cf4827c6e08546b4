// The collision outlines "levels/physics_bodies.json": read safely, and every outline it gives
// makes a body or none.
#include "fuzz/FuzzSupport.h"

#include "game/data/StageHelper.h"

#include "engine/core/ReleasePool.h"
#include "engine/physics/PhysicsBody.h"

#include <rapidjson/document.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzzsupport::asText(data, size);
    fuzzsupport::writeScratch("levels/physics_bodies.json", text);
    StageHelper& stages = *StageHelper::getInstance();
    rapidjson::Document names;
    // The input is parsed a second time because its member names are the texture names to ask for.
    // The lookups run only if the loader took the file and the top level is an object.
    if (stages.loadPhysicsBodiesJSON() && !names.Parse(text.c_str(), text.size()).HasParseError() && names.IsObject()) {
        for (const auto& member : names.GetObject()) {
            // GetString gives a C string, so a name holding a zero byte is looked up by the part
            // before it.
            const std::vector<engine::Vec2> outline = stages.getPolygonOfTexture(member.name.GetString());
            engine::PhysicsBody::createPolygon(outline);
        }
    }
    engine::ReleasePool::getInstance().drain();
    fuzzsupport::forgetMessages();
    return 0;
}
