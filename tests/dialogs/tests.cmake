# The deal-file dialogs driven in the real program under Xvfb (normal build
# only: the sanitizers slow the program past the script's waits).
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_file_dialogs
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_file_dialogs.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_file_dialogs)
  set_tests_properties(dialogs.xvfb_file_dialogs PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_prepared_game
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_prepared_game.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_prepared_game)
  set_tests_properties(dialogs.xvfb_prepared_game PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_info_dialogs
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_info_dialogs.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_info_dialogs)
  set_tests_properties(dialogs.xvfb_info_dialogs PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
# The About box shows the version the build gives the program.
target_compile_definitions(test_dialogs PRIVATE QUORVIN_TEST_VERSION=L"${PROJECT_VERSION}")
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_warning_dialog
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_warning_dialog.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_warning_dialog)
  set_tests_properties(dialogs.xvfb_warning_dialog PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_advantage
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_advantage.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_advantage)
  set_tests_properties(dialogs.xvfb_advantage PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
# The English language file chosen: the dialogs a player opens come up in
# English and lie on the screen, at 1920 x 1080 and at 800 x 600.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_english_dialogs
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_english_dialogs.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_english_dialogs)
  set_tests_properties(dialogs.xvfb_english_dialogs PROPERTIES LABELS dialogs TIMEOUT 240 SKIP_RETURN_CODE 77)
endif()
# A dialog over another, framed by the program when no window manager runs.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME dialogs.xvfb_dialog_frames
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dialogs/xvfb_dialog_frames.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_dialog_frames)
  set_tests_properties(dialogs.xvfb_dialog_frames PROPERTIES LABELS dialogs TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
