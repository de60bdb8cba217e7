# The rule scripts and field tables of data/rules are compiled by rulec into
# constant token arrays and named field constants, part of q_ai.
file(GLOB_RECURSE QUORVIN_RULE_DATA CONFIGURE_DEPENDS
  ${QUORVIN_DATA_DIR}/rules/fields/*.txt
  ${QUORVIN_DATA_DIR}/rules/card/*.txt
  ${QUORVIN_DATA_DIR}/rules/bidding/*.txt)
set(QUORVIN_RULE_OUTPUTS
  ${QUORVIN_GENERATED_DIR}/rules/rule_fields.h
  ${QUORVIN_GENERATED_DIR}/rules/rule_scripts.h
  ${QUORVIN_GENERATED_DIR}/rules/rule_scripts.cpp)
add_custom_command(
  OUTPUT ${QUORVIN_RULE_OUTPUTS}
  COMMAND rulec ${QUORVIN_DATA_DIR}/rules/fields ${QUORVIN_DATA_DIR}/rules/card
          ${QUORVIN_DATA_DIR}/rules/bidding ${QUORVIN_GENERATED_DIR}
  # rulec leaves unchanged files untouched; touching keeps the build from rerunning it.
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${QUORVIN_RULE_OUTPUTS}
  DEPENDS rulec ${QUORVIN_RULE_DATA}
  COMMENT "Compiling the rule scripts"
  VERBATIM)
add_custom_target(quorvin_rule_scripts DEPENDS ${QUORVIN_RULE_OUTPUTS})
target_sources(q_ai PRIVATE ${QUORVIN_RULE_OUTPUTS})
add_dependencies(q_ai quorvin_rule_scripts)

# The computer's decisions are thousands of small functions called in the
# player's wait; in the optimised builds the inliner's fuller pass removes
# about a sixth of the instructions they run.
target_compile_options(q_ai PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O3>)

# The program and the benchmarks link these files with link-time optimisation,
# which inlines one file's small queries into another file's rules (about 5%
# fewer instructions per card decision, 7% per bid). The objects keep their
# ordinary code too, so the test programs link without the slow whole-program
# pass.
if(QUORVIN_LINK_TIME_OPTIMISATION)
  target_compile_options(q_ai PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-flto=auto -ffat-lto-objects>)
endif()
