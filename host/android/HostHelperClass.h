#pragma once

// The host application's helper class, in JNI's notation. The library calls its static methods and
// implements its three native methods, so the host must keep this exact path.
namespace android {

constexpr const char* HOST_HELPER_CLASS = "com/skyplink/host/HostHelper";

} // namespace android
