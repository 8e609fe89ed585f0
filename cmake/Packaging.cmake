# The Debian package, built from a configured tree with `cpack -G DEB`: what `cmake --install`
# puts under /usr, with the dependencies that dpkg-shlibdeps finds in the executable. The
# package touches nothing outside its own files: users' data folders outlive its removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VENDOR "${OSTREL_PRODUCT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${OSTREL_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop emulator of a through-line RF wattmeter with plug-in measuring
elements, for radio amateurs: two power sliders, two meters and an SWR
readout, and a graph of SWR readings per antenna, band and frequency that
can be printed. Every reading is kept in an SWR logbook (SQLite), to compare
earlier days, see the resonance and the 2:1 bandwidth, and export as CSV,
PNG or PDF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREL_PRODUCT_NAME} <${OSTREL_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_HOME_PAGE}")
# Loaded at run time, so dpkg-shlibdeps cannot see them: the Qt platform plugins, and
# libcups, which the print window opens when it first asks CUPS about a queue or a job, and
# the SQLite driver of Qt SQL that the logbook uses.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcups2, libqt6sql6-sqlite")
include(CPack)
