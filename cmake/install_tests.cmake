# Checks of what is installed: the desktop entry as the desktop reads it, the
# metadata as a software centre reads it and its screenshots made, one version in
# the programs, the Debian changelog and the metadata, the manual pages without a
# roff warning, and the end-to-end test, which installs the build and talks to its
# own X server. Only with the tests (KEZA_TESTS).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
find_program(GROFF groff)
add_test(NAME install.desktop_entry_validates
         COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/resources/desktop/${KEZA_APP_ID}.desktop)
add_test(NAME install.metainfo_validates COMMAND ${APPSTREAMCLI} validate --no-net ${KEZA_METAINFO})
add_test(NAME install.screenshots
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/screenshots.sh ${CMAKE_BINARY_DIR}/metainfo-screenshots $<TARGET_FILE:keza>)
add_test(NAME install.one_version
         COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DKEZA=$<TARGET_FILE:keza>
                 -DKEZA_PUZZLES=$<TARGET_FILE:keza-puzzles> -DCHANGELOG=${CMAKE_SOURCE_DIR}/debian/changelog
                 -DMETAINFO=${KEZA_METAINFO} -P ${CMAKE_SOURCE_DIR}/cmake/check_version_run.cmake)
foreach(page keza keza-puzzles)
  add_test(NAME install.manual_${page}
           COMMAND sh -c "out=$(LC_ALL=C.UTF-8 \"$0\" -man -ww -z -Tutf8 \"$1\" 2>&1) && test -z \"$out\" || { echo \"$out\"; exit 1; }"
                   ${GROFF} ${CMAKE_SOURCE_DIR}/man/${page}.6)
endforeach()

# The end-to-end test installs the build and talks to its own X server.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xscrnsaver)
target_link_libraries(tests_desktop PRIVATE PkgConfig::X11)
target_compile_definitions(tests_desktop PRIVATE KEZA_CMAKE_COMMAND="${CMAKE_COMMAND}"
                           KEZA_APP_ID="${KEZA_APP_ID}" KEZA_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
                           KEZA_PRINT_MODULE_DIR="${KEZA_PRINT_MODULE_DIR}")
add_dependencies(tests_desktop keza_icons)
