# The generated sounds and voices: reproducible and complete.
add_test(NAME resources.sounds_and_voices
         COMMAND ${CMAKE_COMMAND} -DSOUNDGEN=$<TARGET_FILE:soundgen> -DDATA=${CMAKE_BINARY_DIR}/data
                 -DWORK=${CMAKE_BINARY_DIR}/test-output/soundgen -DWORDS=${CMAKE_SOURCE_DIR}/data/sounds/voice_words.txt
                 -P ${CMAKE_SOURCE_DIR}/tests/resources/sounds_check.cmake)
set_tests_properties(resources.sounds_and_voices PROPERTIES LABELS resources TIMEOUT 120)
# The language switched from the menu in the real program under Xvfb.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME resources.xvfb_language
           COMMAND ${CMAKE_SOURCE_DIR}/tests/resources/xvfb_language.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_language)
  set_tests_properties(resources.xvfb_language PROPERTIES LABELS resources TIMEOUT 180 SKIP_RETURN_CODE 77)
  # F1 on the table and in a menu opens the page of the situation or the item.
  add_test(NAME resources.xvfb_help
           COMMAND ${CMAKE_SOURCE_DIR}/tests/resources/xvfb_help.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_help)
  set_tests_properties(resources.xvfb_help PROPERTIES LABELS resources TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
# The help pages the build writes.
target_compile_definitions(test_resources PRIVATE QUORVIN_HELP_DIR="${CMAKE_BINARY_DIR}/data/Aide/AideHtml/")
add_dependencies(test_resources quorvin_help)
