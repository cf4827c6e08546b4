#include "host/android/AndroidHostServices.h"

#include "host/android/JniEnvironment.h"
#include "host/android/JniStrings.h"

namespace android {

namespace {

// The static method of the host helper class, with the environment to call it in; empty when
// either is missing.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass helper = nullptr;
    jmethodID id = nullptr;

    explicit operator bool() const { return id != nullptr; }
};

StaticMethod findMethod(const char* name, const char* signature)
{
    StaticMethod method;
    method.env = currentEnv();
    method.helper = hostHelperClass();
    if (method.env == nullptr || method.helper == nullptr) {
        logFailure("no Java VM", name);
        return {};
    }
    method.id = method.env->GetStaticMethodID(method.helper, name, signature);
    if (method.id == nullptr) {
        method.env->ExceptionClear();
        logFailure("no such method", name);
    }
    return method;
}

// True when the host threw; the exception is cleared so the game can go on.
bool hostThrew(JNIEnv* env, const char* name)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    logFailure("exception in the host", name);
    return true;
}

template <typename... Args>
void callVoid(const char* name, const char* signature, Args... args)
{
    const StaticMethod method = findMethod(name, signature);
    if (!method) return;
    method.env->CallStaticVoidMethod(method.helper, method.id, args...);
    hostThrew(method.env, name);
}

bool callBoolean(const char* name)
{
    const StaticMethod method = findMethod(name, "()Z");
    if (!method) return false;
    const jboolean result = method.env->CallStaticBooleanMethod(method.helper, method.id);
    return !hostThrew(method.env, name) && result == JNI_TRUE;
}

} // namespace

int AndroidHostServices::getOS()
{
    const StaticMethod method = findMethod("getOS", "()I");
    if (!method) return 0;
    const jint result = method.env->CallStaticIntMethod(method.helper, method.id);
    return hostThrew(method.env, "getOS") ? 0 : result;
}

void AndroidHostServices::updateScore(int best)
{
    callVoid("updateScore", "(I)V", static_cast<jint>(best));
}

void AndroidHostServices::shareScoreFB(int score)
{
    callVoid("shareScoreFB", "(I)V", static_cast<jint>(score));
}

void AndroidHostServices::shareFB()
{
    callVoid("shareFB", "()V");
}

void AndroidHostServices::tweet()
{
    callVoid("tweet", "()V");
}

void AndroidHostServices::connectFB()
{
    callVoid("connectFB", "()V");
}

void AndroidHostServices::logoutFB()
{
    callVoid("logoutFB", "()V");
}

void AndroidHostServices::refreshFBFriendsScore()
{
    callVoid("refreshFBFriendsScore", "()V");
}

void AndroidHostServices::inviteFB()
{
    callVoid("inviteFB", "()V");
}

void AndroidHostServices::watchVideoAd()
{
    callVoid("watchVideoAd", "()V");
}

bool AndroidHostServices::isFBConnected()
{
    return callBoolean("isFBConnected");
}

bool AndroidHostServices::isVideoAdReady()
{
    return callBoolean("isVideoAdReady");
}

bool AndroidHostServices::isPushNotificationsEnabled()
{
    return callBoolean("IsPushNotificationsEnabled");
}

void AndroidHostServices::setPushNotificationsEnabled(bool enabled)
{
    callVoid("SetPushNotificationsEnabled", "(Z)V", static_cast<jboolean>(enabled ? JNI_TRUE : JNI_FALSE));
}

void AndroidHostServices::keepScreenOn(bool on)
{
    callVoid("keepScreenOn", "(Z)V", static_cast<jboolean>(on ? JNI_TRUE : JNI_FALSE));
}

void AndroidHostServices::trackEvent(const std::string& text)
{
    JNIEnv* const env = currentEnv();
    if (env == nullptr) {
        logFailure("no Java VM", "trackEvent");
        return;
    }
    const jstring javaText = toJavaString(env, text);
    if (javaText == nullptr) {
        hostThrew(env, "trackEvent");
        return;
    }
    callVoid("trackEvent", "(Ljava/lang/String;)V", javaText);
    env->DeleteLocalRef(javaText);
}

} // namespace android
