# The test build runs with ASan and UBSan so any memory fault or undefined behaviour fails a test.
if(SKYPLINK_SANITIZE)
  # A float converted to an integer it does not fit is undefined too; GCC leaves that check out of
  # "undefined".
  set(sanitize_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
      -fno-omit-frame-pointer)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
endif()

# With clang, one named third-party header is left out of the undefined-behaviour checks; the file
# says which and why.
if((SKYPLINK_SANITIZE OR SKYPLINK_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/rapidjson-ubsan-ignorelist.txt)
endif()

# The fuzzing build: every object carries libFuzzer's coverage hooks beside the sanitisers; only the
# fuzz targets link libFuzzer's main (fuzz/CMakeLists.txt).
if(SKYPLINK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKYPLINK_FUZZ needs clang (scripts/fuzz sets it)")
  endif()
  set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_compile_options(${fuzz_flags})
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
