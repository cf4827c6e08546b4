#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>

namespace engine {

// XML property lists: dict, array, string, integer, real, true, false, date and data elements.
// Reading never fails loudly: a broken document gives nothing (or an empty container from the
// file helpers). Integers outside 32 bits read as doubles; data reads as its decoded bytes; dates
// read as their text. Strings that XML cannot hold (control characters) are written as data, so
// any bytes round-trip.
namespace PropertyList {

std::optional<Value> parse(const std::string& text);
std::string serialize(const Value& root);

// Looked up through FileUtils; empty when missing, broken or of another root type.
ValueMap readDictionary(const std::string& name);
ValueVector readArray(const std::string& name);

// Atomic replacement of the file at a full path.
bool writeDictionary(const ValueMap& dictionary, const std::string& path);

} // namespace PropertyList

} // namespace engine
