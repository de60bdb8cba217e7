# Conventions shared by every area of the program.
#
# An area is a folder (engine/, ai/, files/ ...). Its .cpp files, in every
# sub-folder, make the static library q_<area>; a file named main.cpp is the
# program's entry and stays out. An optional <area>/area.cmake is included after
# the library exists, for generated sources or extra dependencies.
#
# Tests: every tests/<area>/*.cpp goes into one GoogleTest executable
# test_<area>, whose cases carry the CTest label <area>. An optional
# tests/<area>/tests.cmake is included after it (more executables, data).
# Fuzz targets: tests/<area>/fuzz/*_fuzz.cpp (see QuorvinFuzz.cmake).
#
# Benchmarks: each bench/*.cpp is one Google Benchmark program.

include(${CMAKE_CURRENT_LIST_DIR}/QuorvinFuzz.cmake)

# Link-time optimisation of the computer players' code (see ai/area.cmake):
# GCC's fat objects let the tests link as usual, and the sanitizers' builds go
# without it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT QUORVIN_SANITIZE)
  set(QUORVIN_LINK_TIME_OPTIMISATION ON)
else()
  set(QUORVIN_LINK_TIME_OPTIMISATION OFF)
endif()

# The program and the benchmarks link with that optimisation in the optimised
# builds; every other program (the tests, the tools) links the objects'
# ordinary code.
if(QUORVIN_LINK_TIME_OPTIMISATION)
  add_link_options($<IF:$<AND:$<BOOL:$<TARGET_PROPERTY:QUORVIN_OPTIMISED_LINK>>,$<CONFIG:RelWithDebInfo,Release>>,-flto=auto,-fno-lto>)
endif()
function(quorvin_link_optimised target)
  set_target_properties(${target} PROPERTIES QUORVIN_OPTIMISED_LINK ON)
endfunction()

function(quorvin_area area)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(q_${area} STATIC ${sources})
  target_include_directories(q_${area} PUBLIC ${CMAKE_SOURCE_DIR} ${QUORVIN_GENERATED_DIR})
  target_link_libraries(q_${area} PUBLIC platform)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${area}/area.cmake)
    include(${CMAKE_SOURCE_DIR}/${area}/area.cmake)
  endif()
endfunction()

function(quorvin_program_library)
  set(libs)
  foreach(area IN LISTS QUORVIN_AREAS)
    list(APPEND libs q_${area})
  endforeach()
  list(JOIN libs "," grouped)
  add_library(quorvin_program INTERFACE)
  target_link_libraries(quorvin_program INTERFACE "$<LINK_GROUP:RESCAN,${grouped}>" platform)
  target_include_directories(quorvin_program INTERFACE ${CMAKE_SOURCE_DIR} ${QUORVIN_GENERATED_DIR})
endfunction()

function(quorvin_test_area area)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(sources)
    add_executable(test_${area} ${sources})
    target_link_libraries(test_${area} PRIVATE quorvin_program platform_headless GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${area} PRIVATE
      QUORVIN_DATA_DIR="${QUORVIN_DATA_DIR}"
      QUORVIN_FIXTURES_DIR="${QUORVIN_FIXTURES_DIR}"
      QUORVIN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
    gtest_discover_tests(test_${area}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES LABELS ${area})
  endif()
  quorvin_fuzz_targets(${area})
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${area}/tests.cmake)
    include(${CMAKE_SOURCE_DIR}/tests/${area}/tests.cmake)
  endif()
endfunction()

function(quorvin_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(bench_${name} ${source})
    target_link_libraries(bench_${name} PRIVATE quorvin_program platform_headless benchmark::benchmark)
    quorvin_link_optimised(bench_${name})
    target_compile_definitions(bench_${name} PRIVATE QUORVIN_DATA_DIR="${QUORVIN_DATA_DIR}")
  endforeach()
endfunction()
