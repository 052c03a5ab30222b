# The Debian package (cpack -G DEB, run by ./package).

set(CPACK_PACKAGE_NAME mitoka)
set(CPACK_PACKAGE_VENDOR ${MITOKA_VENDOR})
set(CPACK_PACKAGE_CONTACT ${MITOKA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${MITOKA_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count out cash in yen by notes and coins")
set(CPACK_PACKAGE_DESCRIPTION [[
Mitoka (ヌエラ, window caption ミトカ勘定プログラム) is a small desktop
tool, in Japanese, for counting out cash in yen. The amounts to be paid are
typed into the entry column, one per row, mixed freely with names and notes.
Every amount is broken down on its own into the notes and coins that pay it
exactly, largest first, and the window shows how much money to set aside in
each denomination from 10000 down to 1 yen, and the grand total.

The package holds the window program mitoka, with its desktop menu entry,
and mitoka-calc, which runs the same calculation on a text file or standard
input.]])
set(CPACK_STRIP_FILES ON)
if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
else()
    set(CPACK_GENERATOR ZIP)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries and the C++ run time come from dpkg-shlibdeps (dpkg-dev);
# the rest is loaded at run time: Qt's window-system plugins, the Japanese
# font of the window and Qt's Japanese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")

include(CPack)
