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
