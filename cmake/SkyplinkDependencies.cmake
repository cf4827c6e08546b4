# Every library comes from the system (Debian packages installed by scripts/setup); on Android,
# from their pinned sources.
if(ANDROID)
  include(SkyplinkAndroidDependencies)
  return()
endif()

find_package(SDL2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_EXTRAS REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf SDL2_mixer)
find_package(PNG REQUIRED)
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
find_package(Threads REQUIRED)

add_library(skyplink_chipmunk INTERFACE)
target_include_directories(skyplink_chipmunk SYSTEM INTERFACE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(skyplink_chipmunk INTERFACE ${CHIPMUNK_LIBRARY} m)

add_library(skyplink_rapidjson INTERFACE)
target_include_directories(skyplink_rapidjson SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})

if(SKYPLINK_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SKYPLINK_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
