/*
 * Forwards the game's service calls to static Java methods through JNI. Each call looks up the
 * environment, class and method afresh, makes the call and then clears whatever exception the host
 * threw, because most JNI functions must not be called while one is pending. The void operations
 * differ only in their descriptor and argument; the queries also need a fallback answer.
 */
#include "host/android/AndroidHostServices.h"

#include "host/android/HostHelperClass.h"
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

    // The id is found last, so testing it covers the environment and the class too.
    explicit operator bool() const { return id != nullptr; }
};

StaticMethod findMethod(const HostMethod& wanted)
{
    const char* const name = wanted.name;
    StaticMethod method;
    method.env = currentEnv();
    method.helper = hostHelperClass();
    if (method.env == nullptr || method.helper == nullptr) {
        logFailure("no Java VM", name);
        return {};
    }
    // The signature is part of the lookup: a Java method with the right name but other parameter
    // types counts as missing.
    method.id = method.env->GetStaticMethodID(method.helper, name, wanted.signature);
    if (method.id == nullptr) {
        // A failed lookup leaves a Java error pending, which has to be cleared before the next JNI
        // call.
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

// The arguments travel through C varargs, which convert nothing to the Java types, so callers must
// pass exactly what the signature names: jint for I, jboolean for Z, jstring for a String.
template <typename... Args>
void callVoid(const HostMethod& wanted, Args... args)
{
    const StaticMethod method = findMethod(wanted);
    if (!method) return;
    method.env->CallStaticVoidMethod(method.helper, method.id, args...);
    hostThrew(method.env, wanted.name);
}

bool callBoolean(const HostMethod& wanted)
{
    const StaticMethod method = findMethod(wanted);
    if (!method) return false;
    const jboolean result = method.env->CallStaticBooleanMethod(method.helper, method.id);
    // hostThrew stands first so that it runs even when the result is false; otherwise the
    // exception would stay pending. After an exception the result means nothing.
    return !hostThrew(method.env, wanted.name) && result == JNI_TRUE;
}

} // namespace

int AndroidHostServices::getOS()
{
    const StaticMethod method = findMethod(host_method::GET_OS);
    if (!method) return 0;
    const jint result = method.env->CallStaticIntMethod(method.helper, method.id);
    // A value returned along with an exception is meaningless, so 0 replaces it.
    return hostThrew(method.env, host_method::GET_OS.name) ? 0 : result;
}

void AndroidHostServices::updateScore(int best)
{
    callVoid(host_method::UPDATE_SCORE, static_cast<jint>(best));
}

void AndroidHostServices::shareScoreFB(int score)
{
    callVoid(host_method::SHARE_SCORE_FB, static_cast<jint>(score));
}

void AndroidHostServices::shareFB()
{
    callVoid(host_method::SHARE_FB);
}

void AndroidHostServices::tweet()
{
    callVoid(host_method::TWEET);
}

void AndroidHostServices::connectFB()
{
    callVoid(host_method::CONNECT_FB);
}

void AndroidHostServices::logoutFB()
{
    callVoid(host_method::LOGOUT_FB);
}

void AndroidHostServices::refreshFBFriendsScore()
{
    callVoid(host_method::REFRESH_FB_FRIENDS_SCORE);
}

void AndroidHostServices::inviteFB()
{
    callVoid(host_method::INVITE_FB);
}

void AndroidHostServices::watchVideoAd()
{
    callVoid(host_method::WATCH_VIDEO_AD);
}

bool AndroidHostServices::isFBConnected()
{
    return callBoolean(host_method::IS_FB_CONNECTED);
}

bool AndroidHostServices::isVideoAdReady()
{
    return callBoolean(host_method::IS_VIDEO_AD_READY);
}

bool AndroidHostServices::isPushNotificationsEnabled()
{
    return callBoolean(host_method::IS_PUSH_NOTIFICATIONS_ENABLED);
}

void AndroidHostServices::setPushNotificationsEnabled(bool enabled)
{
    callVoid(host_method::SET_PUSH_NOTIFICATIONS_ENABLED, static_cast<jboolean>(enabled ? JNI_TRUE : JNI_FALSE));
}

void AndroidHostServices::keepScreenOn(bool on)
{
    callVoid(host_method::KEEP_SCREEN_ON, static_cast<jboolean>(on ? JNI_TRUE : JNI_FALSE));
}

void AndroidHostServices::trackEvent(const std::string& text)
{
    JNIEnv* const env = currentEnv();
    if (env == nullptr) {
        logFailure("no Java VM", host_method::TRACK_EVENT.name);
        return;
    }
    const jstring javaText = toJavaString(env, text);
    if (javaText == nullptr) {
        // A string that could not be made may have left an exception behind, which is cleared and
        // logged here.
        hostThrew(env, host_method::TRACK_EVENT.name);
        return;
    }
    callVoid(host_method::TRACK_EVENT, javaText);
    // callVoid returns normally even when the call fails, so this line is reached either way.
    // Native code that runs long without returning to Java would otherwise pile up local
    // references.
    env->DeleteLocalRef(javaText);
}

void deliverHostAnswers()
{
    // The answers come in as native callbacks during this call, so game code may run before it
    // returns.
    callVoid(host_method::DELIVER_ANSWERS);
}

} // namespace android
