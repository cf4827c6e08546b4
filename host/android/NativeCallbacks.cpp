// The library's entry points for the host: loading, and the three native methods of the host
// helper class. Strings arrive as Java strings and are handed on as UTF-8 for the length of the
// handler.

#include "host/android/AndroidHostServices.h"
#include "host/android/JniEnvironment.h"
#include "host/android/JniStrings.h"

#include "game/app/HostBridge.h"

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

namespace {

const char* textOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!android::attachToVm(vm, static_cast<JNIEnv*>(env))) return JNI_ERR;
    setHostServices(std::make_unique<android::AndroidHostServices>());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_skyplink_host_HostHelper_onGiveCoins(JNIEnv* env, jclass, jstring type,
                                                                                 jint amount)
{
    const std::optional<std::string> typeText = android::toUtf8(env, type);
    handleGiveCoins(textOrNull(typeText), amount);
}

extern "C" JNIEXPORT void JNICALL Java_com_skyplink_host_HostHelper_onResponseUserInfo(JNIEnv* env, jclass,
                                                                                        jstring fbId, jstring name)
{
    const std::optional<std::string> idText = android::toUtf8(env, fbId);
    const std::optional<std::string> nameText = android::toUtf8(env, name);
    handleUserInfo(textOrNull(idText), textOrNull(nameText));
}

extern "C" JNIEXPORT void JNICALL Java_com_skyplink_host_HostHelper_onResponseFBFriendsScore(JNIEnv* env, jclass,
                                                                                              jstring json)
{
    const std::optional<std::string> jsonText = android::toUtf8(env, json);
    handleFBFriendsScore(textOrNull(jsonText));
}
