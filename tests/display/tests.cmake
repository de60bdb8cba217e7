# The side panel's modes in the real program under Xvfb.
find_program(QUORVIN_XVFB_DISPLAY Xvfb)
if(QUORVIN_XVFB_DISPLAY)
  add_test(NAME display.xvfb_side_panels
           COMMAND ${CMAKE_SOURCE_DIR}/tests/display/xvfb_side_panels.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_side_panels)
  set_tests_properties(display.xvfb_side_panels PROPERTIES LABELS display TIMEOUT 300 SKIP_RETURN_CODE 77)
  add_test(NAME display.xvfb_vision_at_trick_end
           COMMAND ${CMAKE_SOURCE_DIR}/tests/display/xvfb_vision_at_trick_end.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_vision_at_trick_end)
  set_tests_properties(display.xvfb_vision_at_trick_end PROPERTIES LABELS display TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
