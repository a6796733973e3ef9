# Run as a test (cmake -P): every place that shows or carries the program's version
# agrees with the project's version, which is set once, in project() of the top-level
# CMakeLists.txt. Takes VERSION, KEZA, KEZA_PUZZLES, CHANGELOG and METAINFO.
set(failures)

foreach(program KEZA KEZA_PUZZLES)
  execute_process(COMMAND ${${program}} --version OUTPUT_VARIABLE shown RESULT_VARIABLE status)
  get_filename_component(name ${${program}} NAME)
  if(NOT status EQUAL 0 OR NOT shown STREQUAL "${name} ${VERSION}\n")
    string(STRIP "${shown}" shown)
    list(APPEND failures "${name} --version: status ${status}, printed \"${shown}\"")
  endif()
endforeach()

# debian/changelog: the newest entry comes first, "keza (VERSION) DISTRIBUTION; ...".
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^keza \\(([^)]+)\\) ")
  list(APPEND failures "${CHANGELOG}: the first line is not an entry of keza: ${first}")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND failures "${CHANGELOG}: the newest entry is ${CMAKE_MATCH_1}")
endif()

# The metadata lists the newest release first.
file(READ ${METAINFO} metadata)
if(NOT metadata MATCHES "<release version=\"([^\"]+)\"")
  list(APPEND failures "${METAINFO}: no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND failures "${METAINFO}: the newest release is ${CMAKE_MATCH_1}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Not the project's version ${VERSION}:\n  ${text}")
endif()
