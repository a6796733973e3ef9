# Installing: the two programs in bin/, the tool's printing module in lib/keza/, the
# desktop entry and the software centre's metadata, the icon in the hicolor theme at
# every usual size (made from resources/icon/keza.ico at build time), and the manual
# pages. Any prefix; DESTDIR is
# honoured as by every CMake install.
include(GNUInstallDirs)

# The application's id: the desktop entry's and the metadata's file names.
set(KEZA_APP_ID invalid.keza.keza)
# Where the web site (scripts/build_web.sh, scripts/release.sh) is published; the
# metadata's screenshots are in its screenshots/ folder. The default is the address
# the README serves the site at on this machine.
set(KEZA_SITE_URL "http://localhost:8000" CACHE STRING "Address of the published web site")
set(KEZA_METAINFO ${CMAKE_BINARY_DIR}/${KEZA_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${KEZA_APP_ID}.metainfo.xml.in ${KEZA_METAINFO} @ONLY)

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
  install(TARGETS keza_print_module LIBRARY DESTINATION ${KEZA_PRINT_MODULE_DIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${KEZA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KEZA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KEZA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/man/keza.6 ${CMAKE_SOURCE_DIR}/man/keza-puzzles.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
