# The Debian package: `cpack -G DEB` in the build folder. The runtime libraries come from
# dpkg-shlibdeps (Qt, polyclipping, ...); the fonts the legacy texts are measured with are named
# by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME platorix)
set(CPACK_PACKAGE_VENDOR "Platorix developers")
set(CPACK_PACKAGE_CONTACT "Platorix developers <platorix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for one- and two-sided printed circuit boards")
set(CPACK_PACKAGE_INSTALL_DIRECTORY platorix)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description below the summary line; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Platorix draws tracks, pads, SMD pads, zones and texts on the copper and
silkscreen layers of one- and two-sided boards, places footprints from a
macro library, checks connections and routes them, and writes Gerber
RS-274X and Excellon files for board makers. The command-line program
platorix-cli converts, inspects, renders and exports layout files.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Qt's translations give Qt's own dialogs (file, colour, print) the German interface language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")

include(CPack)
