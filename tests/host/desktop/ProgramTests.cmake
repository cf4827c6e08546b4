# The desktop program in a real window under a virtual X server: it opens, runs a few frames and
# exits cleanly. SDL's X11 support leaves a buffer of the system's message bus unfreed at exit.
add_test(NAME skyplink_window_under_x
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
    $<TARGET_FILE:skyplink> --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/skyplink-window-data)
set_tests_properties(skyplink_window_under_x PROPERTIES TIMEOUT 120
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")

# The same under a 1366x768 screen, played from the keyboard with xdotool: the window fits the
# screen, F11 fills it, and Return claims the daily bonus and starts a run.
add_test(NAME skyplink_keyboard_under_x
  COMMAND xvfb-run -a -s "-screen 0 1366x768x24" ${CMAKE_CURRENT_LIST_DIR}/keyboard_under_x.sh
    $<TARGET_FILE:skyplink> ${CMAKE_CURRENT_BINARY_DIR}/skyplink-keyboard)
set_tests_properties(skyplink_keyboard_under_x PROPERTIES TIMEOUT 180
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
