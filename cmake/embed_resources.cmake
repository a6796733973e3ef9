# Compiles the resources listed in a manifest into a C++ source file.
# Manifest lines ('#' starts a comment line):
#   INCLUDE header.h                  reads the header's "#define NAME NUMBER" lines, so that
#                                     identifiers and words below may name those numbers
#   STRING ID text                    the text (UTF-8) up to the end of the line; \n is a line feed
#   TYPE ID file                      the file, the path relative to the manifest:
#     *.menu   a menu source, compiled to the device's menu template (see embed_resources_run.cmake)
#     *.words  16-bit words, numbers or names joined by | or +, little-endian
#     other    the file's bytes
# ID is a number, a defined name or a sum of them (IDS_NO_HINT+kEnglishStringOffset), or the
# name of a named resource (CEUX HI_RES_AWARE), which must not look like an identifier of
# the header (IDS_, IDM_, IDB_, IDR_, IDI_), so that a misspelt identifier is an error.
# Names of named resources may hold dots (Keza.htm). The table is device::kResources
# with its size in device::kResourceCount; another table is named with
# TABLE namespace::name and COUNT name (in the same namespace).

function(keza_embed_resources manifest output)
  cmake_parse_arguments(PARSE_ARGV 2 EMBED "" "TABLE;COUNT" "")
  if(NOT EMBED_TABLE)
    set(EMBED_TABLE device::kResources)
    set(EMBED_COUNT kResourceCount)
  endif()
  get_filename_component(folder ${manifest} DIRECTORY)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${folder}/*)
  # Headers named by INCLUDE lines may lie outside the folder.
  set(headers "")
  file(STRINGS ${manifest} include_lines REGEX "^INCLUDE[ \t]")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^INCLUDE[ \t]+" "" header "${line}")
    string(STRIP "${header}" header)
    get_filename_component(header ${header} ABSOLUTE BASE_DIR ${folder})
    list(APPEND headers ${header})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${output} -DTABLE=${EMBED_TABLE}
            -DCOUNT=${EMBED_COUNT}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
    DEPENDS ${manifest} ${resource_files} ${headers} ${CMAKE_SOURCE_DIR}/cmake/embed_resources_run.cmake
    COMMENT "Compiling resources from ${manifest}")
endfunction()
