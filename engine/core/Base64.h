#pragma once

#include <optional>
#include <string>

namespace engine {

// Standard Base64 (RFC 4648) with padding and no line breaks. The input is any bytes, zero bytes
// included.
std::string encodeBase64(const std::string& bytes);

// Nothing when the text is not valid Base64.
std::optional<std::string> decodeBase64(const std::string& text);

} // namespace engine
