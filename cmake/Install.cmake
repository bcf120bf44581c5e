# What `cmake --install` puts where, in the GNU layout: the two programs, the desktop entry, the
# JWW file type, the icon, the AppStream description, the manual pages, and README and licence.
# Tests, benchmarks and the sample tools stay in the build folder.
if(WIN32)
  return()
endif()
include(GNUInstallDirs)

set(KESTRIN_HOMEPAGE "https://example.org/kestrin/" CACHE STRING
    "The project's home page, named in the package and the AppStream description")
set(KESTRIN_APP_ID "org.example.kestrin" CACHE STRING
    "The reverse-DNS name of the application in its AppStream description")

set(kestrin_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(kestrin_generated ${PROJECT_BINARY_DIR}/packaging)
set(KESTRIN_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrin)

# `gzip -9n`: compressed without a name or time stamp, so the same text gives the same bytes.
# Done when the project is configured, and again whenever the text changes.
find_program(KESTRIN_GZIP gzip)
function(kestrin_gzip source target)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND ${KESTRIN_GZIP} -9n -c INPUT_FILE ${source} OUTPUT_FILE ${target}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
endfunction()

# Manual pages, the version filled in from project(VERSION), compressed where gzip is there (as
# a Debian package wants them).
function(kestrin_install_man page)
  configure_file(${kestrin_packaging}/man/${page}.in ${kestrin_generated}/${page} @ONLY)
  if(KESTRIN_GZIP)
    kestrin_gzip(${kestrin_generated}/${page} ${kestrin_generated}/${page}.gz)
    install(FILES ${kestrin_generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${kestrin_generated}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
file(MAKE_DIRECTORY ${kestrin_generated})

install(TARGETS kestrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
kestrin_install_man(kestrin-cli.1)

# The file types: any *.jww whatever its case, or "JwwData." at the start of the file; a preset,
# any *.kestrin.
install(FILES ${kestrin_packaging}/kestrin-jww.xml ${kestrin_packaging}/kestrin-preset.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)

if(TARGET kestrin)
  install(TARGETS kestrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kestrin_install_man(kestrin.1)
  install(FILES ${kestrin_packaging}/kestrin.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${kestrin_packaging}/icons/kestrin.svg
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${kestrin_packaging}/icons/kestrin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME kestrin.png)
  endforeach()
  configure_file(${kestrin_packaging}/kestrin.metainfo.xml.in
                 ${kestrin_generated}/${KESTRIN_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${kestrin_generated}/${KESTRIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${KESTRIN_INSTALL_DOCDIR})
