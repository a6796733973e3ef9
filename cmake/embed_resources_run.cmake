# Script half of embed_resources.cmake: writes OUTPUT from MANIFEST, the table TABLE
# (namespace::name) and its size COUNT.
if(NOT COUNT MATCHES "^[A-Za-z_0-9]+$")
  message(FATAL_ERROR "resources: COUNT must be a name, not '${COUNT}'")
endif()
set(count_name ${COUNT})
if(NOT TABLE MATCHES "^([A-Za-z_0-9]+)::([A-Za-z_0-9]+)$")
  message(FATAL_ERROR "resources: TABLE must be namespace::name, not '${TABLE}'")
endif()
set(table_namespace ${CMAKE_MATCH_1})
set(table_name ${CMAKE_MATCH_2})
get_filename_component(manifest_name ${MANIFEST} NAME)
get_filename_component(folder ${MANIFEST} DIRECTORY)
file(STRINGS ${MANIFEST} lines ENCODING UTF-8)
set(arrays "")
set(entries "")
set(index 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Z_0-9]+)[ \t]+([A-Za-z_0-9.]+)[ \t]+(.*)$")
    message(FATAL_ERROR "resources: cannot read the line '${line}'")
  endif()
  set(type ${CMAKE_MATCH_1})
  set(id ${CMAKE_MATCH_2})
  set(value "${CMAKE_MATCH_3}")
  if(type STREQUAL "STRING")
    file(WRITE ${OUTPUT}.tmp "${value}")
    file(READ ${OUTPUT}.tmp hex HEX)
    file(REMOVE ${OUTPUT}.tmp)
  else()
    string(STRIP "${value}" value)
    if(NOT EXISTS ${folder}/${value})
      message(FATAL_ERROR "resources: missing file ${folder}/${value}")
    endif()
    file(READ ${folder}/${value} hex HEX)
  endif()
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "static const unsigned char r${index}[] = {${bytes}0x00};\n")
  if(id MATCHES "^[0-9]+$")
    string(APPEND entries "    {\"${type}\", ${id}, nullptr, r${index}, ${size}},\n")
  else()
    string(APPEND entries "    {\"${type}\", 0, \"${id}\", r${index}, ${size}},\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by cmake/embed_resources_run.cmake from ${manifest_name}; do not edit.
#include \"platform/resources/resource_table.h\"

namespace ${table_namespace} {
${arrays}
extern const device::ResourceEntry ${table_name}[];
extern const size_t ${count_name};
const device::ResourceEntry ${table_name}[] = {
${entries}    {nullptr, 0, nullptr, nullptr, 0},
};
const size_t ${count_name} = ${index};
}  // namespace ${table_namespace}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
