#pragma once

#include <string>

namespace engine {

// A check value sealed onto the settings store's file, so that a changed byte that still reads as
// a property list (a letter inside a value) is found. The seal is an XML comment after the
// document, which every property-list reader skips.
namespace StoreSeal {

enum class State { SOUND, BROKEN, UNSEALED };

// The text with its seal appended.
std::string seal(const std::string& text);
// SOUND when the seal matches the text before it, BROKEN when it does not, UNSEALED when there is
// none (files written before the seal existed).
State check(const std::string& text);

} // namespace StoreSeal

} // namespace engine
