# Installation layout and the Debian package.
#   cmake --install build --prefix /usr     bin/, share/tarvo-programmer/translations/,
#                                           share/applications/, share/icons/, the udev rule
#   cpack -G DEB (in the build folder)      tarvo-programmer_VERSION_ARCH.deb beside it
include(GNUInstallDirs)

install(TARGETS tarvo-programmer tarvo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs look for their catalogues in ../share/tarvo-programmer/translations beside
# their own folder (see CatalogueFolder).
install(FILES ${TARVO_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvo-programmer/translations)
install(FILES packaging/tarvo-programmer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# udev reads its rules from /usr/lib/udev/rules.d and /etc/udev/rules.d, not from below
# /usr/local: point this at one of them when installing elsewhere than /usr.
set(TARVO_UDEV_RULES_DIR "lib/udev/rules.d" CACHE PATH "Where the udev rule for USB access is installed")
install(FILES packaging/udev/70-tarvo-programmer.rules DESTINATION ${TARVO_UDEV_RULES_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo-programmer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Castorel")
set(CPACK_PACKAGE_CONTACT "Castorel production engineering")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programs and tests VYR frequency-generator devices over USB")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tarvo Programmer (tarvo-programmer) and its command-line tool (tarvo-cli): program lists, device "
       "user interfaces, batch configuration and the production test with the USB test station.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The runtime libraries the programs link (Qt 5, libftdi1, QCustomPlot, libusb, the C++
# runtime) as dpkg-shlibdeps finds them: no development or test package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's SQL drivers are plugins that shlibdeps cannot see: SQLite holds the default results
# store, PostgreSQL a line's shared one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5sql5-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, libqt5sql5-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debugging symbols stay in the build folder.
set(CPACK_STRIP_FILES ON)
include(CPack)
