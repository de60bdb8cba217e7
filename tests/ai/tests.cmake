# The bidding soak plays a hundred whole games: a time limit of its own, far
# above what it needs on a loaded machine (see tests/engine/tests.cmake).
file(WRITE ${CMAKE_BINARY_DIR}/ai_soak_timeouts.cmake [=[
set_tests_properties(BidSoak.ComputerBidsEverySeatInClassiqueAndTournoi PROPERTIES TIMEOUT 900)
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/ai_soak_timeouts.cmake)

# The card rule list tests count the scripts that the lists run: the four
# card-script runners are reached through counting wrappers in test_ai only.
target_link_options(test_ai PRIVATE
  "LINKER:--wrap=_Z17RunCardRuleScriptPKii"
  "LINKER:--wrap=_Z26RunCardRuleScriptFromLevelPKiii"
  "LINKER:--wrap=_Z26RunCardRuleScriptAllLevelsPKi"
  "LINKER:--wrap=_Z18TestCardRuleScriptPKii")
