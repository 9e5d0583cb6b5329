# Installation and the Debian package.
#
#   cmake --install build --prefix /usr        (or DESTDIR=/some/root cmake --install build)
#   scripts/package.sh                         (the .deb, through CPack)
#
# Layout under the prefix:
#   lib/morvane/morvane          the program
#   lib/morvane/granted.wav      its sound, beside it: the program looks for the
#                                file in the current directory, then beside itself
#   bin/morvane                  a relative symbolic link to the program, for the
#                                menu and the shell (the link is resolved, so the
#                                sound is still found beside the real file)
#   share/applications/morvane.desktop
#   share/icons/hicolor/{32x32,64x64,128x128}/apps/morvane.png

set(MORVANE_PRIVATE_DIR "lib/morvane")

install(TARGETS morvane RUNTIME DESTINATION "${MORVANE_PRIVATE_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/assets/granted.wav" DESTINATION "${MORVANE_PRIVATE_DIR}")

set(MORVANE_LINK "${CMAKE_BINARY_DIR}/install-link/morvane")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-link")
file(CREATE_LINK "../${MORVANE_PRIVATE_DIR}/morvane" "${MORVANE_LINK}" SYMBOLIC)
install(FILES "${MORVANE_LINK}" DESTINATION bin)

install(FILES "${CMAKE_SOURCE_DIR}/assets/morvane.desktop" DESTINATION share/applications)
foreach(size_file IN ITEMS "32x32:morvane.png" "64x64:morvane-64.png" "128x128:morvane-128.png")
  string(REPLACE ":" ";" parts "${size_file}")
  list(GET parts 0 size)
  list(GET parts 1 file)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/${file}"
          DESTINATION "share/icons/hicolor/${size}/apps" RENAME morvane.png)
endforeach()

# ---------------------------------------------------------------- the Debian package

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "morvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "MORVANE developers <morvane@localhost>")
set(CPACK_PACKAGE_VENDOR "MORVANE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prank: a fake break-in into a government computer")
set(CPACK_PACKAGE_DESCRIPTION "MORVANE stages a fake break-in into a government computer in front of
onlookers: a white agency login terminal, ACCESS GRANTED, a fake FBI menu,
a virus upload with flashing skulls and a trace-back that reveals the
prankster's own e-mail address and phone number, and then it closes itself.
Everything is scripted, and nothing touches a network.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/morvane")
# The shared libraries (Qt, xcb, the C++ runtime) come from dpkg-shlibdeps,
# with their versions; what the program loads at run time by other means is
# named here: the X11 platform plugin of Qt, libcanberra (opened on the first
# sound) and the faces its windows are lettered in. libcanberra's back end for the sound server is only
# recommended: without it the sound goes straight to ALSA, or nowhere.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libcanberra0, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
set(CPACK_STRIP_FILES ON)

include(CPack)
