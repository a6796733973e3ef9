# Script half of check_layers.cmake: reads the #include lines of the game's files and
# of the device's public headers and fails, naming file and line, on any include the
# layers do not allow. A file may include:
#   <header>         a header of the C++ standard library, except those that reach the
#                    host's files, threads, clock, randomness or locale past the device;
#   "folder/file.h"  a header of the layer's folders or files (game files only), or one
#                    of the device's public headers (PUBLIC_HEADERS), named from the
#                    source root.
# Everything else (SDL, POSIX and other system headers, the device's internal headers,
# the hosts', a header named relative to the file, an include through a macro) fails.
# Arguments: ROOT (source root), GAME_FOLDERS, GAME_FILES (single files of the layer in
# other folders) and PUBLIC_HEADERS (comma-separated, relative to ROOT), EXTRA (more
# game files, absolute, comma-separated), STAMP (touched when every include is allowed).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" game_folders "${GAME_FOLDERS}")
string(REPLACE "," ";" game_files "${GAME_FILES}")
string(REPLACE "," ";" public_headers "${PUBLIC_HEADERS}")
string(REPLACE "," ";" extra_files "${EXTRA}")

set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv
  cinttypes climits cmath compare complex concepts coroutine cstdarg cstddef cstdint
  cstdio cstdlib cstring cuchar cwchar cwctype deque exception execution expected
  format forward_list functional initializer_list iomanip ios iosfwd istream iterator
  limits list map mdspan memory memory_resource new numbers numeric optional ostream
  queue ranges ratio regex scoped_allocator set source_location span sstream stack
  stdexcept streambuf string string_view system_error tuple type_traits typeindex
  typeinfo unordered_map unordered_set utility valarray variant vector version)
# Standard headers all the same: the device stands between the game and these.
set(host_headers
  barrier chrono clocale condition_variable csetjmp csignal ctime filesystem fstream
  future iostream latch locale mutex print random semaphore shared_mutex stop_token
  syncstream thread)

set(failures "")

# The line number of the first line of text that is exactly line.
function(line_number path line result)
  file(READ "${path}" content)
  string(FIND "${content}" "${line}" at)
  set(number 0)
  if(at GREATER_EQUAL 0)
    string(SUBSTRING "${content}" 0 ${at} head)
    string(REGEX REPLACE "[^\n]" "" feeds "${head}")
    string(LENGTH "${feeds}" number)
  endif()
  math(EXPR number "${number} + 1")
  set(${result} ${number} PARENT_SCOPE)
endfunction()

function(refuse path line why)
  line_number("${path}" "${line}" number)
  file(RELATIVE_PATH shown "${ROOT}" "${path}")
  if(shown MATCHES "^\\.\\./")
    set(shown "${path}")
  endif()
  set(failures "${failures}${shown}:${number}: error: ${why}\n" PARENT_SCOPE)
endfunction()

# kind: game (a game file) or device (a public header of the device).
function(check_file path kind)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)([^A-Za-z_0-9]|$)")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*[a-z_]+[ \t]*<([^>]*)>")
      set(header "${CMAKE_MATCH_1}")
      if(header IN_LIST host_headers)
        refuse("${path}" "${line}" "<${header}> reaches the host past the device; the game's layer asks the device (platform/device.h) for that")
      elseif(NOT header IN_LIST standard_headers)
        refuse("${path}" "${line}" "<${header}> is no header of the C++ standard library; the game's layer sees the host only through platform/device.h (SDL, POSIX and other system headers belong to platform/ and host/)")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*[a-z_]+[ \t]*\"([^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" folder "${header}")
      if(header IN_LIST public_headers)
        # allowed everywhere
      elseif(kind STREQUAL "game" AND folder IN_LIST game_folders AND EXISTS "${ROOT}/${header}")
        # a header of the layer's own folders
      elseif(kind STREQUAL "game" AND header IN_LIST game_files)
        # a header of the layer's own files
      elseif(folder STREQUAL "platform")
        refuse("${path}" "${line}" "\"${header}\" is not one of the device's headers this layer may include (${PUBLIC_HEADERS})")
      elseif(kind STREQUAL "game" AND folder IN_LIST game_folders)
        refuse("${path}" "${line}" "\"${header}\" does not exist below the source root; name the header from there (folder/file.h)")
      elseif(NOT header MATCHES "/")
        refuse("${path}" "${line}" "\"${header}\" is named relative to the file; name the header from the source root (folder/file.h)")
      else()
        refuse("${path}" "${line}" "\"${header}\" lies outside this layer and the ones below; it sees its own folders and files and the device's public headers")
      endif()
    else()
      refuse("${path}" "${line}" "this include cannot be checked (a macro?); name the header itself")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS game_folders)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    # The icon converter runs on the build machine while building; it is no game code.
    if(NOT source MATCHES "^resources/icon/")
      check_file("${ROOT}/${source}" game)
    endif()
  endforeach()
endforeach()
foreach(file IN LISTS game_files)
  check_file("${ROOT}/${file}" game)
endforeach()
foreach(path IN LISTS extra_files)
  check_file("${path}" game)
endforeach()
foreach(header IN LISTS public_headers)
  check_file("${ROOT}/${header}" device)
endforeach()

if(failures)
  message("${failures}")
  message(FATAL_ERROR "layers: the game's layer (${GAME_FOLDERS}) includes headers it may not; see the lines above")
endif()
file(TOUCH "${STAMP}")
