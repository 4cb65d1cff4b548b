# `cpack` in a build folder: mirrabel_VERSION_ARCH.deb of everything that
# `cmake --install` puts under /usr, binaries stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirrabel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the installation makes get the usual modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Mirrabel Developers <developers@mirrabel.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# dpkg-shlibdeps names the libraries the program links (libc and zlib; the
# C++ runtime is linked in). SDL2 is opened with dlopen when a
# window opens, so it cannot see that one: it is named here, at the version
# from which its symbols file dates every function the program looks up.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
# The spoken screens open speech-dispatcher's library only when speech is
# asked for; the program runs without it, so the package only suggests it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw history analyzer for a six-number lottery game")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The Quorvane 'Mirrabel' Analyzer shows the draw history of the six-number
Quorvane 'Mirrabel' game in ten analyses, each on a 640 x 480 screen of its
own: frequency counts over five look-back periods, regression and
correlation of one number, pair counts, an 'OVERDUE' rating, a cumulative
frequency chart, a two-year patterns picture, a skipping-habit table, a
trend graph, entry and correction of draws, and a random-number picker.

Draws are entered on screen or imported from CSV files and kept in a
per-user history file, with a backup of the draws before every change.
Scripts drive the screens without a display, and every analysis can be
exported as CSV. The draws built into the program are made up, so that it
can be tried at once; they are not real results.")

include(CPack)
