# The names the native library and the Android project must agree on, read from both sides' files:
# the host helper class and its native methods, the activity and the libraries it loads, and the
# library target Gradle builds. Run as: cmake -DROOT=<source folder> -P CheckAndroidNames.cmake
set(failures "")
# expect(MESSAGE CONDITION...): the condition as if() takes it.
macro(expect message)
  if(NOT (${ARGN}))
    list(APPEND failures "${message}")
  endif()
endmacro()

set(java ${ROOT}/android/app/src/main/java)
file(READ ${ROOT}/host/android/HostHelperClass.h class_header)
file(READ ${ROOT}/host/android/NativeCallbacks.cpp callbacks)
file(READ ${ROOT}/host/android/CMakeLists.txt library_cmake)
file(READ ${ROOT}/android/app/build.gradle gradle)
file(READ ${ROOT}/android/app/src/main/AndroidManifest.xml manifest)

# The helper class the library looks up is a Java file of that path, in its package.
string(REGEX MATCH "HOST_HELPER_CLASS = \"([a-zA-Z0-9_/]+)\"" found "${class_header}")
set(helper_path "${CMAKE_MATCH_1}")
expect("HostHelperClass.h names no class" helper_path MATCHES ".")
expect("no ${java}/${helper_path}.java for the class the library looks up"
  EXISTS ${java}/${helper_path}.java)
file(READ ${java}/${helper_path}.java helper)
get_filename_component(helper_package ${helper_path} DIRECTORY)
get_filename_component(helper_name ${helper_path} NAME)
string(REPLACE "/" "." helper_package_dots "${helper_package}")
string(FIND "${helper}" "package ${helper_package_dots};" at)
expect("${helper_name}.java is not in package ${helper_package_dots}" at GREATER -1)
string(FIND "${helper}" "class ${helper_name} " at)
expect("${helper_name}.java declares no class ${helper_name}" at GREATER -1)

# Each native method of the class is exported by the library under JNI's name, and no other.
string(REPLACE "/" "_" jni_prefix "Java_${helper_path}_")
string(REGEX MATCHALL "native void ([a-zA-Z0-9]+)\\(" java_natives "${helper}")
string(REGEX MATCHALL "${jni_prefix}([a-zA-Z0-9]+)\\(" exported "${callbacks}")
list(LENGTH java_natives java_count)
list(LENGTH exported exported_count)
expect("${java_count} native methods in ${helper_name}.java, ${exported_count} exported"
  java_count EQUAL exported_count)
foreach(declaration ${java_natives})
  string(REGEX REPLACE "native void ([a-zA-Z0-9]+)\\(" "\\1" method "${declaration}")
  string(FIND "${callbacks}" "${jni_prefix}${method}(" at)
  expect("the library exports no ${jni_prefix}${method}" at GREATER -1)
endforeach()

# The activity in the manifest exists and loads SDL's library, then the game's, whose name the
# library target carries; Gradle builds that target from this CMakeLists.
string(REGEX MATCH "<activity[^>]*android:name=\"([a-zA-Z0-9_.]+)\"" found "${manifest}")
string(REPLACE "." "/" activity_path "${CMAKE_MATCH_1}")
expect("the manifest's activity ${CMAKE_MATCH_1} has no Java file" EXISTS ${java}/${activity_path}.java)
file(READ ${java}/${activity_path}.java activity)
string(REGEX MATCH "LIBRARIES = \\{\"SDL2\", \"([a-zA-Z0-9_]+)\"\\}" found "${activity}")
set(loaded "${CMAKE_MATCH_1}")
string(REGEX MATCH "OUTPUT_NAME ([a-zA-Z0-9_]+)" found "${library_cmake}")
set(built "${CMAKE_MATCH_1}")
expect("the activity loads lib${loaded}.so, the library is built as lib${built}.so"
  loaded MATCHES "." AND loaded STREQUAL built)
string(REGEX MATCH "add_library\\(([a-zA-Z0-9_]+) SHARED" found "${library_cmake}")
string(FIND "${gradle}" "targets '${CMAKE_MATCH_1}'" at)
expect("Gradle does not build the library target ${CMAKE_MATCH_1}" at GREATER -1)
string(FIND "${gradle}" "path '../../CMakeLists.txt'" at)
expect("Gradle does not build the project's own CMakeLists.txt" at GREATER -1)
string(FIND "${gradle}" "namespace '${helper_package_dots}'" at)
expect("Gradle's namespace is not ${helper_package_dots}" at GREATER -1)

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Native and Android names differ:\n  ${text}")
endif()
