# Compiles the resources listed in a manifest into a C++ source file.
# Manifest lines: TYPE ID VALUE, '#' starts a comment line.
#   STRING 40003 text             the text (UTF-8) up to the end of the line; \n is a line feed
#   BITMAP|RCDATA|MENU|ICON|... ID file   a file's bytes, the path relative to the manifest
# ID is a number or a name (CEUX HI_RES_AWARE ceux.bin; names may hold dots).
# The table is device::kResources with its size in device::kResourceCount; another
# table is named with TABLE namespace::name and COUNT name (in the same namespace).

function(keza_embed_resources manifest output)
  cmake_parse_arguments(PARSE_ARGV 2 EMBED "" "TABLE;COUNT" "")
  if(NOT EMBED_TABLE)
    set(EMBED_TABLE device::kResources)
    set(EMBED_COUNT kResourceCount)
  endif()
  get_filename_component(folder ${manifest} DIRECTORY)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${output} -DTABLE=${EMBED_TABLE}
            -DCOUNT=${EMBED_COUNT}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
    DEPENDS ${manifest} ${resource_files} ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
    COMMENT "Compiling resources from ${manifest}")
endfunction()
