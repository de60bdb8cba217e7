# The resource embedder's own checks run it on files the test writes.
if(TARGET test_platform AND TARGET quorvin_rc)
  add_dependencies(test_platform quorvin_rc)
  target_compile_definitions(test_platform PRIVATE QUORVIN_RC_PATH="$<TARGET_FILE:quorvin_rc>")
endif()

# The desktop backend's own checks: a real window under Xvfb and SDL's dummy audio.
if(TARGET test_platform)
  target_link_libraries(test_platform PRIVATE platform_sdl)
  target_compile_definitions(test_platform PRIVATE QUORVIN_WITH_SDL_TESTS)
endif()
