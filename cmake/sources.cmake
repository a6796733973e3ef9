# The device's, the game's and the hosts' shared sources, listed once for both builds:
# the desktop's (CMakeLists.txt) and the web page's (host/web/web.cmake). Set
# KEZA_SOURCE_VARIANT to desktop or web before including this. A source named
# X_web.cpp is the web page's variant of X.cpp: the web build takes it in X.cpp's
# place, the desktop build leaves it out.
#
# Each list holds absolute paths:
#   KEZA_DEVICE_BASE_SOURCES  platform/runtime/ and platform/system/: the device's base
#   KEZA_DEVICE_SOURCES       the rest of platform/: windows, drawing, shell, boxes and
#                             dialogs, resources, control
#   KEZA_CORE_SOURCES         board/, solver/, generator/ and the clue loader: the game's core
#   KEZA_GAME_SOURCES         play/, ui/ and the rest of files/: the interactive game
#   KEZA_APP_SOURCES          app/: its entry point, main window, menu bar and help
#   KEZA_TEXT_SOURCES         host/text/: reading text from outside
#   KEZA_HOST_SHARED_SOURCES  what every host shares: the start, key messages and the
#                             open box, the help pages, the first settings file, the
#                             options' values
if(NOT KEZA_SOURCE_VARIANT MATCHES "^(desktop|web)$")
  message(FATAL_ERROR "KEZA_SOURCE_VARIANT is desktop or web, not '${KEZA_SOURCE_VARIANT}'")
endif()

# The .cpp files below the folders (from the source root), in folder order.
function(keza_glob_sources result)
  set(found)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND found ${sources})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The list for this build's variant: on the web each X_web.cpp in place of its X.cpp,
# on the desktop without the X_web.cpp files.
function(keza_pick_variant list)
  set(picked ${${list}})
  set(variants ${picked})
  list(FILTER variants INCLUDE REGEX "_web\\.cpp$")
  list(FILTER picked EXCLUDE REGEX "_web\\.cpp$")
  if(KEZA_SOURCE_VARIANT STREQUAL "web")
    foreach(variant ${variants})
      string(REGEX REPLACE "_web\\.cpp$" ".cpp" replaced ${variant})
      list(REMOVE_ITEM picked ${replaced})
      list(APPEND picked ${variant})
    endforeach()
  endif()
  set(${list} ${picked} PARENT_SCOPE)
endfunction()

keza_glob_sources(KEZA_DEVICE_BASE_SOURCES platform/runtime platform/system)
keza_glob_sources(KEZA_DEVICE_SOURCES platform)
list(REMOVE_ITEM KEZA_DEVICE_SOURCES ${KEZA_DEVICE_BASE_SOURCES})
keza_pick_variant(KEZA_DEVICE_BASE_SOURCES)
keza_pick_variant(KEZA_DEVICE_SOURCES)

keza_glob_sources(KEZA_CORE_SOURCES board solver generator)
list(APPEND KEZA_CORE_SOURCES ${CMAKE_SOURCE_DIR}/files/clues.cpp)
keza_glob_sources(KEZA_GAME_SOURCES play ui files)
list(REMOVE_ITEM KEZA_GAME_SOURCES ${KEZA_CORE_SOURCES})
keza_glob_sources(KEZA_APP_SOURCES app)

keza_glob_sources(KEZA_TEXT_SOURCES host/text)
set(KEZA_HOST_SHARED_SOURCES)
foreach(file start device_io help_pages default_settings values)
  list(APPEND KEZA_HOST_SHARED_SOURCES ${CMAKE_SOURCE_DIR}/host/${file}.cpp)
endforeach()
