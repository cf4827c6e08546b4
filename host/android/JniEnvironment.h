#pragma once

#include <jni.h>

// The Java VM the host loaded the library into, and the host helper class found while loading.
namespace android {

// Called from JNI_OnLoad, on a thread of the host with the host's class loader: the helper class is
// looked up and kept here because threads the VM did not start cannot find it by name later.
bool attachToVm(JavaVM* vm, JNIEnv* env);

// The calling thread's environment, attaching the thread when it is new to the VM; null when the
// library was never loaded by a VM.
JNIEnv* currentEnv();
// Null until attachToVm has succeeded.
jclass hostHelperClass();

// A failure of a call into the host, for the developer's log.
void logFailure(const char* what, const char* method);

} // namespace android
