# Installing: the two programs in bin/, the desktop entry, the icon in the hicolor
# theme at every usual size (made from resources/icon/keza.ico at build time), and
# the manual pages. Any prefix; DESTDIR is honoured as by every CMake install.
include(GNUInstallDirs)

set(KEZA_ICON_SIZES 16 32 48 64 128 256)
add_executable(ico_to_png ${CMAKE_SOURCE_DIR}/resources/icon/ico_to_png.cpp)
target_link_libraries(ico_to_png PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
set(KEZA_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(KEZA_ICON_FILES)
foreach(size ${KEZA_ICON_SIZES})
  list(APPEND KEZA_ICON_FILES ${KEZA_ICON_DIR}/${size}x${size}/apps/keza.png)
endforeach()
add_custom_command(OUTPUT ${KEZA_ICON_FILES}
  # A build step, not a test: SDL's own allocations that live to its end are not
  # leaks a sanitized build should stop on.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:ico_to_png> ${CMAKE_SOURCE_DIR}/resources/icon/keza.ico ${KEZA_ICON_DIR} ${KEZA_ICON_SIZES}
  DEPENDS ico_to_png ${CMAKE_SOURCE_DIR}/resources/icon/keza.ico
  COMMENT "Icon theme PNG files from keza.ico")
add_custom_target(keza_icons ALL DEPENDS ${KEZA_ICON_FILES})

install(TARGETS keza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET keza-puzzles)
  install(TARGETS keza-puzzles RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/keza.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KEZA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/man/keza.6 ${CMAKE_SOURCE_DIR}/man/keza-puzzles.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The desktop entry as the desktop reads it, and the manual pages without a roff warning.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(GROFF groff)
add_test(NAME install.desktop_entry_validates
         COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/resources/desktop/keza.desktop)
foreach(page keza keza-puzzles)
  add_test(NAME install.manual_${page}
           COMMAND sh -c "out=$(LC_ALL=C.UTF-8 \"$0\" -man -ww -z -Tutf8 \"$1\" 2>&1) && test -z \"$out\" || { echo \"$out\"; exit 1; }"
                   ${GROFF} ${CMAKE_SOURCE_DIR}/man/${page}.6)
endforeach()

# The end-to-end test installs the build and talks to its own X server.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xscrnsaver)
target_link_libraries(tests_desktop PRIVATE PkgConfig::X11)
target_compile_definitions(tests_desktop PRIVATE KEZA_CMAKE_COMMAND="${CMAKE_COMMAND}")
add_dependencies(tests_desktop keza_icons)
