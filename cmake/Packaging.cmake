# `cpack` in the build directory makes a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumorka)
set(CPACK_PACKAGE_VENDOR "The Lumorka developers")
set(CPACK_PACKAGE_CONTACT "The Lumorka developers <maintainers@users.noreply.c-seed-9c2c9b42.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "byte calculator for seven-segment displays")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumorka works out the one-byte code that drives a seven-segment display with\n\
a decimal point. Click the eight bit cells, or the segments of the drawn\n\
digit, and read the byte in decimal, hexadecimal and binary while the set\n\
segments light up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# ... and, as Debian's own packages are, without the compiler's notes (.comment, .note).
set(CPACK_LUMORKA_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripUnneededSections.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies are read off the binary by dpkg-shlibdeps; the font is named in the layout,
# and Qt's own texts (a text box's context menu) come in the user's language from Qt's
# translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
