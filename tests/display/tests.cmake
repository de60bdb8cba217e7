# libFuzzer target for the picture readers (clang only, off by default):
#   cmake -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVIN_FUZZ=ON -DQUORVIN_SANITIZE=ON \
#         -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DQUORVIN_BENCHMARKS=OFF
#   cmake --build build/fuzz --target fuzz_card_bitmaps && build/fuzz/fuzz_card_bitmaps -max_total_time=60
option(QUORVIN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_card_bitmaps ${CMAKE_SOURCE_DIR}/tests/display/fuzz/card_bitmaps_fuzz.cpp)
  target_compile_options(fuzz_card_bitmaps PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_card_bitmaps PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_card_bitmaps PRIVATE quorvin_program platform_headless)
endif()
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
