# The program's resources, embedded at build time (see README.md here).
#
# Other parts of the build add folders of pictures with
#   include(${CMAKE_SOURCE_DIR}/tools/resources/resources.cmake)
#   quorvin_add_bitmap_resources(DIRECTORY <folder> DEPENDS <target or file>...)
# At the end of the configuration, one command embeds everything into
# ${QUORVIN_GENERATED_DIR}/program_resources.cpp, built as the library
# quorvin_resources that the platform library links.
include_guard(GLOBAL)

function(quorvin_add_bitmap_resources)
  cmake_parse_arguments(ARG "" "DIRECTORY" "DEPENDS" ${ARGN})
  if(NOT ARG_DIRECTORY)
    message(FATAL_ERROR "quorvin_add_bitmap_resources needs a DIRECTORY")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORVIN_BITMAP_DIRECTORIES ${ARG_DIRECTORY})
  set_property(GLOBAL APPEND PROPERTY QUORVIN_RESOURCE_DEPENDS ${ARG_DEPENDS})
endfunction()

function(quorvin_embed_resources)
  set(data ${CMAKE_SOURCE_DIR}/data)
  file(GLOB texts CONFIGURE_DEPENDS ${data}/texts/*.txt)
  file(GLOB menus CONFIGURE_DEPENDS ${data}/menus/*.menu)
  file(GLOB accelerators CONFIGURE_DEPENDS ${data}/accelerators/*.accel)
  file(GLOB dialogs CONFIGURE_DEPENDS ${data}/dialogs/*.dialog)
  file(GLOB bitmaps CONFIGURE_DEPENDS ${data}/bitmaps/*.bmp)
  file(GLOB icons CONFIGURE_DEPENDS ${data}/icons/*.bmp)
  get_property(directories GLOBAL PROPERTY QUORVIN_BITMAP_DIRECTORIES)
  get_property(depends GLOBAL PROPERTY QUORVIN_RESOURCE_DEPENDS)
  set(output ${QUORVIN_GENERATED_DIR}/program_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND quorvin_rc --output ${output}
            --texts ${texts} --menus ${menus} --accelerators ${accelerators} --dialogs ${dialogs}
            --bitmaps ${bitmaps} --icons ${icons} --bitmap-dirs ${directories}
    DEPENDS quorvin_rc ${texts} ${menus} ${accelerators} ${dialogs} ${bitmaps} ${icons} ${depends}
    COMMENT "Embedding the program's texts and resources"
    VERBATIM)
  add_library(quorvin_resources STATIC ${output})
  target_include_directories(quorvin_resources PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(platform PUBLIC quorvin_resources)
endfunction()
