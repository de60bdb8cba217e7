# A whole deal of classique played through real clicks on the program's
# window under Xvfb (normal build only: the sanitizers slow the program past
# the script's waits).
if(NOT QUORVIN_SANITIZE)
  add_test(NAME engine.xvfb_deal
           COMMAND ${CMAKE_SOURCE_DIR}/tests/engine/xvfb_deal.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal)
  set_tests_properties(engine.xvfb_deal PROPERTIES LABELS engine TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
