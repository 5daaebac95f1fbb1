# `make package`: a Debian package of the installation above, for a system-wide installation
# under /usr (the program folder /usr/lib/quorvel cannot be written by users, so each user's
# Quorvel.ini lives in their config folder). Its dependencies are worked out from the binaries
# by dpkg-shlibdeps (package dpkg-dev); Qt's platform plugins and the design's fonts (Liberation
# for the English texts, IPA Gothic for the Japanese ones, Terminus and Liberation Mono for the
# lists) are plain dependencies, since the binaries load them at run time only: without them
# Japanese shows as empty boxes and English labels are cut. The help viewer is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_CONTACT "Quorvel maintainers <quorvel@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GSD file editor for the ZEL-K converter")
# Lines of at most 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Composes and checks the GSD files (PROFIBUS-DP device description files)\n"
    "of the ZEL-K communication converter: a desktop editor and the command-line\n"
    "tool quorvel-gsd over the same rules, with sample function list files and\n"
    "a help file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2, fonts-ipafont-gothic, fonts-terminus-otb")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm")
# Installed with DESTDIR, so that the links and the desktop entry name /usr, not the staging
# folder, and the caches are left to dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
