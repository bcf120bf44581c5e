# The Debian package, made by CPack from what cmake/Install.cmake installs:
#   cpack --config build-package/CPackConfig.cmake   (scripts/package-deb.sh does it all)
# gives kestrin_VERSION_ARCH.deb, its library dependencies found by dpkg-shlibdeps.
if(WIN32)
  return()
endif()

set(KESTRIN_MAINTAINER "Kestrin maintainers <kestrin@example.org>" CACHE STRING
    "The package's maintainer, name and mail address")

# The Debian copyright file and the compressed changelog, which only the package carries (the
# component "debian" is left out of a plain `cmake --install`).
configure_file(${kestrin_packaging}/debian/copyright.in ${kestrin_generated}/copyright @ONLY)
# The changelog's newest entry is this version, from project(VERSION).
configure_file(${kestrin_packaging}/debian/changelog.in ${kestrin_generated}/changelog @ONLY)
kestrin_gzip(${kestrin_generated}/changelog ${kestrin_generated}/changelog.gz)
install(FILES ${kestrin_generated}/copyright ${kestrin_generated}/changelog.gz
        DESTINATION ${KESTRIN_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrin)
set(CPACK_PACKAGE_VENDOR "The Kestrin authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRIN_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${KESTRIN_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "delete the objects of chosen layers from many Jw_cad drawings")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrin deletes, in one run over many Jw_cad drawings (JWW files), every\n"
    "object that lies on the chosen layers, and writes each drawing back intact:\n"
    "header, block definitions, embedded images and every other object exactly\n"
    "as they were. It reads and writes the JWW versions 351, 420, 600 and 700,\n"
    "including the Unicode strings of drawings saved by Jw_cad 8 and later.\n"
    "\n"
    "The package holds the desktop window kestrin, laid out as Jw_cad users know\n"
    "it, with a preview of what the marked layers would lose, and kestrin-cli,\n"
    "the same work on the command line for scripts. It registers the JWW file\n"
    "type, so drawings open in the window from the file manager.\n"
    "\n"
    "Kestrin is published under the MIT licence.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

# Everything in /usr, as root's, directories 0755 and files 0644 or 0755 whatever the umask.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
# The whole project, and the component that only the package carries.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
                                 "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's captions are Japanese, and so are Qt's own buttons and file dialog with Qt's
# Japanese translation.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
