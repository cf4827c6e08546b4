/*
 * Keeps the VM pointer and a global reference to the helper class in two variables that attachToVm
 * fills and the other functions read.
 */
#include "host/android/JniEnvironment.h"

#include "host/android/HostHelperClass.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace android {

namespace {

JavaVM* javaVm = nullptr;
jclass helperClass = nullptr;

} // namespace

bool attachToVm(JavaVM* vm, JNIEnv* env)
{
    javaVm = vm;
    const jclass found = env->FindClass(HOST_HELPER_CLASS);
    if (found == nullptr) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        logFailure("class not found", HOST_HELPER_CLASS);
        return false;
    }
    // A local reference ends when the native call returns to Java; only a global one can stay in
    // helperClass.
    helperClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return helperClass != nullptr;
}

JNIEnv* currentEnv()
{
    if (javaVm == nullptr) return nullptr;
    void* env = nullptr;
    const jint status = javaVm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching helps only a detached thread; another status, such as an unsupported version, ends
    // here.
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (javaVm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    return attached;
}

jclass hostHelperClass()
{
    return helperClass;
}

void logFailure(const char* what, const char* method)
{
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_WARN, "skyplink", "host bridge: %s: %s", what, method);
#else
    std::fprintf(stderr, "host bridge: %s: %s\n", what, method);
#endif
}

} // namespace android
