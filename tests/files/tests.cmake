# libFuzzer target for the readers of outside files (clang only, off by default):
#   cmake -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVIN_FUZZ=ON -DQUORVIN_SANITIZE=ON \
#         -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DQUORVIN_BENCHMARKS=OFF
#   cmake --build build/fuzz --target fuzz_text_readers && build/fuzz/fuzz_text_readers -max_total_time=60
option(QUORVIN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_text_readers ${CMAKE_SOURCE_DIR}/tests/files/fuzz/text_readers_fuzz.cpp)
  target_compile_options(fuzz_text_readers PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_text_readers PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_text_readers PRIVATE quorvin_program platform_headless)
endif()
# The same for deals from outside (a deal section read into the engine):
#   cmake --build build/fuzz --target fuzz_deal_reader && build/fuzz/fuzz_deal_reader -max_total_time=60
if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_deal_reader ${CMAKE_SOURCE_DIR}/tests/files/fuzz/deal_reader_fuzz.cpp)
  target_compile_options(fuzz_deal_reader PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_deal_reader PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_deal_reader PRIVATE quorvin_program platform_headless)
endif()
# And for the clipboard paste:
#   cmake --build build/fuzz --target fuzz_deal_paste && build/fuzz/fuzz_deal_paste -max_total_time=60
if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_deal_paste ${CMAKE_SOURCE_DIR}/tests/files/fuzz/deal_paste_fuzz.cpp)
  target_compile_options(fuzz_deal_paste PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_deal_paste PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_deal_paste PRIVATE quorvin_program platform_headless)
endif()
# A deal file given on the command line, browsed with the deal-number box,
# under Xvfb (normal build only, as the other whole-program tests).
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_deal_browsing
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_browsing.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_browsing)
  set_tests_properties(files.xvfb_deal_browsing PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# And for the whole settings load, the saved pack's card letters included:
#   cmake --build build/fuzz --target fuzz_settings_load && build/fuzz/fuzz_settings_load -max_total_time=60
if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_settings_load ${CMAKE_SOURCE_DIR}/tests/files/fuzz/settings_load_fuzz.cpp)
  target_compile_options(fuzz_settings_load PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_settings_load PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_settings_load PRIVATE quorvin_program platform_headless)
endif()
# The deal editor in the real program under Xvfb: cards dragged, the deal written.
if(NOT QUORVIN_SANITIZE)
  add_test(NAME files.xvfb_deal_editor
           COMMAND ${CMAKE_SOURCE_DIR}/tests/files/xvfb_deal_editor.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal_editor)
  set_tests_properties(files.xvfb_deal_editor PROPERTIES LABELS files TIMEOUT 120 SKIP_RETURN_CODE 77)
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
