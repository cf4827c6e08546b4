#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: one scratch folder that is both the asset root and the writable
// directory, so a reader finds the fuzzed bytes where it looks for its file.
namespace fuzzsupport {

std::string asText(const std::uint8_t* data, std::size_t size);

// Writes the bytes to `name` in the scratch folder (made on first use) and returns the full path.
std::string writeScratch(const std::string& name, const std::string& bytes);

// Forgets the message boxes shown: a reader tells every broken file, and millions of them must
// not pile up in memory.
void forgetMessages();

} // namespace fuzzsupport

// libFuzzer's entry; the replay program calls it too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
