# A second program for the hand-over between two real processes, and the
# smoke test of the real program under Xvfb.
add_executable(shell_instance_helper ${CMAKE_SOURCE_DIR}/tests/shell/helpers/instance_helper.cpp)
target_link_libraries(shell_instance_helper PRIVATE quorvin_program platform_headless)
add_dependencies(test_shell shell_instance_helper)
target_compile_definitions(test_shell PRIVATE
  QUORVIN_INSTANCE_HELPER="$<TARGET_FILE:shell_instance_helper>")
# The real program, started by the stop-signal tests.
add_dependencies(test_shell quorvin)
target_compile_definitions(test_shell PRIVATE QUORVIN_PROGRAM="$<TARGET_FILE:quorvin>")

find_program(QUORVIN_XVFB Xvfb)
if(QUORVIN_XVFB)
  add_test(NAME shell.xvfb_smoke
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_smoke.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb)
  set_tests_properties(shell.xvfb_smoke PROPERTIES LABELS shell TIMEOUT 300)
  add_test(NAME shell.xvfb_table
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_table.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_table)
  set_tests_properties(shell.xvfb_table PROPERTIES LABELS shell TIMEOUT 600 SKIP_RETURN_CODE 77)
  add_test(NAME shell.xvfb_tablet
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_tablet.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_tablet)
  set_tests_properties(shell.xvfb_tablet PROPERTIES LABELS shell TIMEOUT 400 SKIP_RETURN_CODE 77)
  add_test(NAME shell.xvfb_menus_tooltips
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_menus_tooltips.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_menus_tooltips)
  set_tests_properties(shell.xvfb_menus_tooltips PROPERTIES LABELS shell TIMEOUT 400 SKIP_RETURN_CODE 77)
  # Files opened during a game go to a second copy; with a window manager and without.
  add_test(NAME shell.xvfb_second_copy
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_second_copy.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_second_copy)
  set_tests_properties(shell.xvfb_second_copy PROPERTIES LABELS shell TIMEOUT 300 SKIP_RETURN_CODE 77)
  add_test(NAME shell.xvfb_second_copy_wm
           COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/xvfb_second_copy.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_second_copy_wm wm)
  set_tests_properties(shell.xvfb_second_copy_wm PROPERTIES LABELS shell TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
