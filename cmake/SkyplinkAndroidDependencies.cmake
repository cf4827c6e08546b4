# The phone has nothing of Debian: every library is built here from its sources, pinned by version
# and SHA-256 in android/third-party.properties, under the same target names the desktop's system
# packages give. SDL is a shared library of its own (its activity loads it first and it brings its
# own JNI entry); everything else is linked into libskyplink.so.
include(FetchContent)

file(STRINGS ${PROJECT_SOURCE_DIR}/android/third-party.properties pins REGEX "^[a-z0-9_]+\\.(url|sha256)=")
foreach(pin ${pins})
  string(REGEX MATCH "^([a-z0-9_]+)\\.(url|sha256)=(.*)$" matched "${pin}")
  set(pin_${CMAKE_MATCH_1}_${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
endforeach()

function(skyplink_declare name)
  if(NOT pin_${name}_url OR NOT pin_${name}_sha256)
    message(FATAL_ERROR "android/third-party.properties pins no url and sha256 for ${name}")
  endif()
  FetchContent_Declare(${name} URL ${pin_${name}_url} URL_HASH SHA256=${pin_${name}_sha256}
    DOWNLOAD_EXTRACT_TIMESTAMP ON)
endfunction()

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

set(BUILD_SHARED_LIBS OFF)

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
skyplink_declare(sdl2)
FetchContent_MakeAvailable(sdl2)

# Pictures: the game decodes PNG with libpng itself; SDL_image only writes screenshots and reads
# other formats with its built-in decoders.
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format AVIF JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
skyplink_declare(sdl2_image)

# Fonts: FreeType comes with SDL_ttf's sources.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
skyplink_declare(sdl2_ttf)

# Sounds: the game ships MP3 and WAV, which SDL_mixer decodes with its built-in decoders.
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format FLAC MOD MIDI OPUS WAVPACK GME)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
skyplink_declare(sdl2_mixer)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
skyplink_declare(libpng)

set(BUILD_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED OFF CACHE BOOL "" FORCE)
set(BUILD_STATIC ON CACHE BOOL "" FORCE)
set(INSTALL_STATIC OFF CACHE BOOL "" FORCE)
skyplink_declare(chipmunk)

skyplink_declare(pugixml)
skyplink_declare(rapidjson)

FetchContent_MakeAvailable(sdl2_image sdl2_ttf sdl2_mixer libpng chipmunk pugixml)
# Header-only; its own build would make its tests and documentation.
FetchContent_GetProperties(rapidjson)
if(NOT rapidjson_POPULATED)
  FetchContent_Populate(rapidjson)
endif()

add_library(PkgConfig::SDL2_EXTRAS INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRAS INTERFACE SDL2_image SDL2_ttf SDL2_mixer)

add_library(PNG::PNG ALIAS png_static)
target_include_directories(png_static INTERFACE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})

add_library(skyplink_chipmunk INTERFACE)
target_include_directories(skyplink_chipmunk SYSTEM INTERFACE ${chipmunk_SOURCE_DIR}/include)
target_link_libraries(skyplink_chipmunk INTERFACE chipmunk_static m)

add_library(skyplink_rapidjson INTERFACE)
target_include_directories(skyplink_rapidjson SYSTEM INTERFACE ${rapidjson_SOURCE_DIR}/include)
