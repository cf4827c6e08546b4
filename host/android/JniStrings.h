#pragma once

#include <jni.h>

#include <optional>
#include <string>

// Strings across the bridge. Java holds UTF-16 and the game UTF-8; JNI's own "UTF" functions use a
// modified encoding that differs for characters beyond the basic plane (emoji in player names) and
// rejects malformed input, so the conversion is done here. Malformed input of either side becomes
// U+FFFD.
namespace android {

// A new local reference; null when the VM is out of memory.
jstring toJavaString(JNIEnv* env, const std::string& utf8);
// Nothing for a null reference.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

} // namespace android
