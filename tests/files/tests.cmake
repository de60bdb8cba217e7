# A deal file given on the command line, browsed with the deal-number box,
# under Xvfb (normal build only, as the other whole-program tests).
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_deal_browsing
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_browsing.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_browsing)
  set_tests_properties(files.xvfb_deal_browsing PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# The deal editor in the real program under Xvfb: cards dragged, the deal written.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_deal_editor
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_editor.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_editor)
  set_tests_properties(files.xvfb_deal_editor PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# The title of a deal typed in the real program: Tab moves on to the buttons.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_deal_title_keys
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_title_keys.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_title_keys)
  set_tests_properties(files.xvfb_deal_title_keys PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# A studied deal played on beyond its record, then saved under a new name,
# in the real program under Xvfb.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_study_extension
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_study_extension.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_study_extension)
  set_tests_properties(files.xvfb_study_extension PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# A prepared game damaged while its dialog is open, in the real program under Xvfb.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_prepared_game_gone
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_prepared_game_gone.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_prepared_game_gone)
  set_tests_properties(files.xvfb_prepared_game_gone PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# A prepared game handed over by a second copy while a dialog is open, in the
# real program under Xvfb.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_prepared_game_handed
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_prepared_game_handed.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_prepared_game_handed)
  set_tests_properties(files.xvfb_prepared_game_handed PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
  # A deal file handed over by a second copy closes the dialog left open.
  add_test(NAME files.xvfb_deal_file_handed
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_file_handed.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_file_handed)
  set_tests_properties(files.xvfb_deal_file_handed PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# An interrupted game resumed on its passed-out last deal, in the real program under Xvfb.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_resume_passed_out
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_resume_passed_out.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_resume_passed_out)
  set_tests_properties(files.xvfb_resume_passed_out PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# Damaged settings and deal files and an unwritable data folder in the real
# program under Xvfb: each told through the program's message box.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_damaged_files
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_damaged_files.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_damaged_files)
  set_tests_properties(files.xvfb_damaged_files PROPERTIES LABELS files TIMEOUT 240 SKIP_RETURN_CODE 77)
endif()
