# Fuzz targets: each tests/<area>/fuzz/<name>_fuzz.cpp defines
# LLVMFuzzerTestOneInput and becomes the program fuzz_<name>. With clang and
# QUORVIN_FUZZ=ON it is built on libFuzzer (with ASan and UBSan); otherwise on
# the project's own driver (tests/fuzz/standalone_driver.cpp), which takes the
# same options, so that every build runs the targets.
#
# Each target is a test <area>.fuzz_<name>: its corpus, kept in
# tests/<area>/fuzz/corpus/<name>/ (the inputs that once failed among them),
# is run, then mutated inputs for QUORVIN_FUZZ_SECONDS. scripts/fuzz.sh runs
# them longer.
option(QUORVIN_FUZZ "Build the fuzz targets on libFuzzer (needs clang)" OFF)
set(QUORVIN_FUZZ_SECONDS 3 CACHE STRING "Seconds of mutated inputs per fuzz target in the tests")
# Targets whose test runs only their corpus, while a fault their mutated
# inputs find in seconds is being mended (none now).
set(QUORVIN_FUZZ_CORPUS_ONLY "")

function(quorvin_fuzz_targets area)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${stem})
    set(target fuzz_${name})
    if(QUORVIN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_executable(${target} ${source})
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    else()
      add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/standalone_driver.cpp)
    endif()
    target_link_libraries(${target} PRIVATE quorvin_program platform_headless)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    set(seconds ${QUORVIN_FUZZ_SECONDS})
    if(name IN_LIST QUORVIN_FUZZ_CORPUS_ONLY)
      set(seconds 0)
    endif()
    add_test(NAME ${area}.fuzz_${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzz_target.sh $<TARGET_FILE:${target}>
                     ${CMAKE_SOURCE_DIR}/tests/${area}/fuzz/corpus/${name}
                     ${CMAKE_BINARY_DIR}/test-output/fuzz_${name} ${seconds} 1)
    set_tests_properties(${area}.fuzz_${name} PROPERTIES LABELS "${area};fuzz" TIMEOUT 300)
  endforeach()
endfunction()
