# The About box shows the program's version as the build knows it.
target_compile_definitions(q_dialogs PRIVATE QUORVIN_VERSION="${PROJECT_VERSION}")
