# The layers' include rule as a build step: keza_check_layers(target ...) makes target
# depend on a check of the #include lines of the game's folders and files, of more game
# files and of the device's public headers (see check_layers_run.cmake for the rule).
# The check runs again whenever one of those files changes, and a refused include fails
# the build with its file and line.
#   keza_check_layers(target GAME_FOLDERS folder... [GAME_FILES file...]
#                     PUBLIC_HEADERS header... [EXTRA file...])
# GAME_FILES are single files of the layer in folders it does not hold whole (relative
# to the source root): checked, and includable by the layer's files.
function(keza_check_layers target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "GAME_FOLDERS;GAME_FILES;PUBLIC_HEADERS;EXTRA")
  set(checked "")
  foreach(folder IN LISTS CHECK_GAME_FOLDERS)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND checked ${files})
  endforeach()
  foreach(header IN LISTS CHECK_GAME_FILES CHECK_PUBLIC_HEADERS)
    list(APPEND checked ${CMAKE_SOURCE_DIR}/${header})
  endforeach()
  list(JOIN CHECK_GAME_FOLDERS "," folders)
  list(JOIN CHECK_GAME_FILES "," game_files)
  list(JOIN CHECK_PUBLIC_HEADERS "," headers)
  list(JOIN CHECK_EXTRA "," extra)
  set(stamp ${CMAKE_BINARY_DIR}/${target}_layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DGAME_FOLDERS=${folders}
            -DGAME_FILES=${game_files} -DPUBLIC_HEADERS=${headers} -DEXTRA=${extra}
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers_run.cmake
    DEPENDS ${checked} ${CHECK_EXTRA} ${CMAKE_SOURCE_DIR}/cmake/check_layers_run.cmake
    COMMENT "Checking the includes of ${target}'s layer"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
