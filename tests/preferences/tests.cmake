# The General preferences driven in the real program under Xvfb.
find_program(QUORVIN_PREFS_XVFB Xvfb)
if(QUORVIN_PREFS_XVFB)
  add_test(NAME preferences.xvfb_general
           COMMAND ${CMAKE_SOURCE_DIR}/tests/preferences/xvfb_preferences.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_preferences)
  set_tests_properties(preferences.xvfb_general PROPERTIES LABELS preferences TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# A rule of an open file's deals changed in the Rule preferences, carried to
# every deal, and the next deal played under it.
if(QUORVIN_PREFS_XVFB)
  add_test(NAME preferences.xvfb_rules
           COMMAND ${CMAKE_SOURCE_DIR}/tests/preferences/xvfb_rule_preferences.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_rule_preferences)
  set_tests_properties(preferences.xvfb_rules PROPERTIES LABELS preferences TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
# The user's name whole in both preference captions, with evilwm and without.
if(QUORVIN_PREFS_XVFB)
  add_test(NAME preferences.xvfb_user_caption
           COMMAND ${CMAKE_SOURCE_DIR}/tests/preferences/xvfb_user_caption.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_user_caption)
  set_tests_properties(preferences.xvfb_user_caption PROPERTIES LABELS preferences TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
