#pragma once

#include "engine/core/Value.h"

#include <rapidjson/document.h>

#include <string>

// Custom properties of a map, a layer or an object, in both forms Tiled writes: an object of
// values beside a "propertytypes" object of type names (older maps, and the game's own), or a list
// of {"name", "type", "value"} (every map saved by Tiled 1.2 or later). A map reads the same in
// either form.
namespace mapproperties {

// The property as an engine value: "string", "color" and "file" as text, "float" as a double,
// "bool" as the integer 1 or 0, any other type as an integer. A missing property, or a value that
// is not of its type, reads as that type's empty value ("" or 0).
engine::Value get(const rapidjson::Value& owner, const std::string& name);

// The first property of `owner` that is in neither form, or whose value is not of its declared
// type, described for a designer ("\"Speed\" is not a float"); empty when all are sound.
std::string findFault(const rapidjson::Value& owner);

} // namespace mapproperties
