#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>

namespace engine {

// XML property lists: dict, array, string, integer, real, true, false, date and data elements.
// Reading never fails loudly: a broken document gives nothing (or an empty container from the
// file helpers). Integers outside 32 bits read as doubles; data reads as its decoded bytes; dates
// read as their text. Every string and key is written as text that any XML reader takes: broken
// UTF-8 and characters XML cannot hold (control characters other than tab, line feed and carriage
// return; U+FFFE, U+FFFF) are written as U+FFFD, and carriage returns are kept.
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
