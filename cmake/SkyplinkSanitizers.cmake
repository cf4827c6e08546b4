# The test build runs with ASan and UBSan so any memory fault or undefined behaviour fails a test.
if(SKYPLINK_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
endif()
