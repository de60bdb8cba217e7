# A whole deal of classique played through real clicks on the program's
# window under Xvfb (normal build only: the sanitizers slow the program past
# the script's waits).
if(NOT QUORVIN_SANITIZE)
  add_test(NAME engine.xvfb_deal
           COMMAND ${CMAKE_SOURCE_DIR}/tests/engine/xvfb_deal.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_deal)
  set_tests_properties(engine.xvfb_deal PROPERTIES LABELS engine TIMEOUT 360 SKIP_RETURN_CODE 77)
  # Doubles and redoubles of coinchée made by the mouse and by the keys, the
  # belote by the key B and Return in the bidding box, on deals of a file.
  add_test(NAME engine.xvfb_coinche
           COMMAND ${CMAKE_SOURCE_DIR}/tests/engine/xvfb_coinche.sh $<TARGET_FILE:quorvin> ${CMAKE_BINARY_DIR}/test-output/xvfb_coinche)
  set_tests_properties(engine.xvfb_coinche PROPERTIES LABELS engine TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
# The soaks play thousands of whole games. The driver already fails a game
# that stops moving; these limits, far above what the games need on a loaded
# machine, keep anything else from holding a run forever. The tests exist
# only once discovered, so the limits are set when CTest reads the tests.
file(WRITE ${CMAKE_BINARY_DIR}/engine_soak_timeouts.cmake [=[
set_tests_properties(Soak.TwoThousandRandomGamesKeepTheInvariants PROPERTIES TIMEOUT 2400)
set_tests_properties(Soak.FallbackChoosersFinishGames Soak.NormalSpeedGamesWaitForEveryDelay
                     Soak.AGameInAnotherInstanceOfTheMachineStopsNoDrivenGame
                     Soak.AStalledPlayFailsNamingTheGameVariantSeedAndStep
                     Soak.ADialogDuringThePlayIsClosedAndFailsThePlay PROPERTIES TIMEOUT 600)
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/engine_soak_timeouts.cmake)
