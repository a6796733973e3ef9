# The web page (build-web/, made by scripts/build_web.sh with Emscripten): the device
# and the game compiled to WebAssembly for a worker of the page, with the page's files
# beside it. Included by the top-level CMakeLists.txt in place of the desktop build.
set(KEZA_WEB ${CMAKE_SOURCE_DIR}/host/web)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)

keza_embed_resources(${CMAKE_SOURCE_DIR}/resources/resources.list
                     ${CMAKE_BINARY_DIR}/generated/resource_data.cpp)
keza_embed_resources(${CMAKE_SOURCE_DIR}/resources/help/help_pages.list
                     ${CMAKE_BINARY_DIR}/generated/help_pages.cpp TABLE host::kHelpPages COUNT kHelpPageCount)
keza_embed_resources(${KEZA_WEB}/font/fonts.list
                     ${CMAKE_BINARY_DIR}/generated/fonts.cpp TABLE device::kBuiltInFonts COUNT kBuiltInFontCount)

# The device's and the game's sources as the desktop build lists them, with the web
# page's variants of the device's parts (the program thread, the font's source, the
# browser). The program's entry (app/) and the hosts' parts go into the page's
# program; the rest is shared with the speed budget's program.
set(KEZA_SOURCE_VARIANT web)
include(${CMAKE_SOURCE_DIR}/cmake/sources.cmake)
add_library(keza_web_core OBJECT ${KEZA_DEVICE_BASE_SOURCES} ${KEZA_DEVICE_SOURCES} ${KEZA_CORE_SOURCES}
  ${KEZA_GAME_SOURCES} ${KEZA_WEB}/stb_libraries.c ${KEZA_WEB}/libc_web.c
  ${CMAKE_BINARY_DIR}/generated/resource_data.cpp ${CMAKE_BINARY_DIR}/generated/fonts.cpp)
target_include_directories(keza_web_core PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(keza_web_core SYSTEM PUBLIC ${STB_INCLUDE_DIR})
target_compile_options(keza_web_core PUBLIC -O3)
set_source_files_properties(${KEZA_WEB}/stb_libraries.c PROPERTIES COMPILE_OPTIONS "-w")

add_executable(keza ${KEZA_APP_SOURCES} ${KEZA_WEB}/web_host.cpp ${KEZA_HOST_SHARED_SOURCES} ${KEZA_TEXT_SOURCES}
  ${CMAKE_BINARY_DIR}/generated/help_pages.cpp)
target_link_libraries(keza PRIVATE keza_web_core)
# Asyncify puts the program's stack aside whenever it waits (keza_sleep), into the
# program's memory, which the worker keeps as a snapshot with the stack pointer; exceptions
# are never caught on the page, so calls need no landing pads. As on the handheld, no
# memory lies below 64 KiB, where pointers would pass for resource numbers
# (IS_INTRESOURCE): static data starts there.
target_link_options(keza PRIVATE -O3
  -sENVIRONMENT=worker -sASYNCIFY -sASYNCIFY_IMPORTS=[keza_sleep] -sASYNCIFY_STACK_SIZE=65536
  -sGLOBAL_BASE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=[_main,_keza_input,_keza_take_frame,_keza_frame_width,_keza_frame_height,_keza_file_dialog_open,_keza_box_text,_keza_soft_keys,_keza_language,_keza_clock,_keza_resume,_keza_memory_used]
  -sEXPORTED_RUNTIME_METHODS=[callMain,UTF8ToString,stackSave,stackRestore] -lidbfs.js
  --pre-js ${KEZA_WEB}/worker.js)
set_property(TARGET keza APPEND PROPERTY LINK_DEPENDS ${KEZA_WEB}/worker.js)

# The speed budget's program (host/web/budget_main.cpp), with the page's own flags; it
# is not part of the page.
add_executable(keza_budget ${KEZA_WEB}/budget_main.cpp)
target_link_libraries(keza_budget PRIVATE keza_web_core)
target_link_options(keza_budget PRIVATE -O3 -sENVIRONMENT=worker -sASYNCIFY -sASYNCIFY_IMPORTS=[keza_sleep]
  -sGLOBAL_BASE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -lidbfs.js)
