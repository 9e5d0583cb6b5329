# Installation and the Debian package.
#
#   cmake --install build --prefix /usr        (or DESTDIR=/some/root cmake --install build)
#   scripts/package.sh                         (the .deb, through CPack)
#
# Layout under the prefix:
#   lib/morvane/morvane          the program, stripped
#   lib/morvane/granted.wav      its sound, beside it: the program looks for the
#                                file in the current directory, then beside itself
#   games/morvane                a relative symbolic link to the program, for the
#                                menu and the shell (the link is resolved, so the
#                                sound is still found beside the real file)
#   share/applications/morvane.desktop
#   share/icons/hicolor/{32x32,64x64,128x128}/apps/morvane.png
#   share/metainfo/ID.metainfo.xml     what a software centre shows
#   share/man/man6/morvane.6.gz        the manual page
#   share/doc/morvane/{copyright,changelog.gz}

# ---------------------------------------------------------------- who publishes it
#
# One place for the project's identity: the package's Maintainer field, the
# changelog's signature, the copyright file's contact, and the software
# centre's id, contact and screenshot all come from here. The project has no
# web site of its own yet: its addresses are in the reserved domain
# "morvane.invalid", which never resolves, so nothing names a stranger's server.
# Whoever publishes MORVANE sets both (-DMORVANE_MAINTAINER=..., -DMORVANE_DOMAIN=...).
set(MORVANE_MAINTAINER "MORVANE developer <dev@morvane.invalid>" CACHE STRING
    "Maintainer of the package: name <address>")
set(MORVANE_DOMAIN "morvane.invalid" CACHE STRING
    "The project's web domain: the software centre's id (reversed) and screenshot address")
if(NOT MORVANE_MAINTAINER MATCHES "^[^<>]+ <([^<>@ ]+@[^<>@ ]+)>$")
  message(FATAL_ERROR "MORVANE_MAINTAINER must read 'Name <address>', not '${MORVANE_MAINTAINER}'")
endif()
set(MORVANE_MAINTAINER_EMAIL "${CMAKE_MATCH_1}")
string(REPLACE "." ";" domain_parts "${MORVANE_DOMAIN}")
list(REVERSE domain_parts)
list(JOIN domain_parts "." MORVANE_APPSTREAM_ID)
string(APPEND MORVANE_APPSTREAM_ID ".Morvane")

# The release: version and date of the changelog's first entry, which must be
# the project's version.
file(STRINGS "${CMAKE_SOURCE_DIR}/packaging/changelog.in" changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^morvane \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog.in: cannot read the first entry '${changelog_top}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.in's first entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_3}")
    list(FIND months "${CMAKE_MATCH_2}" month)
    break()
  endif()
endforeach()
if(NOT DEFINED day OR month LESS 0)
  message(FATAL_ERROR "packaging/changelog.in: the first entry has no signature line with a date")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" len)
if(len EQUAL 1)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
set(MORVANE_RELEASE_DAY "${year}-${month}-${day}")

# ---------------------------------------------------------------- the files

set(MORVANE_PRIVATE_DIR "lib/morvane")
set(doc_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${doc_out}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/morvane.6.in" "${doc_out}/morvane.6" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.in" "${doc_out}/changelog" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/copyright.in" "${doc_out}/copyright" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/morvane.metainfo.xml.in"
               "${doc_out}/${MORVANE_APPSTREAM_ID}.metainfo.xml" @ONLY)
# The manual page and the changelog ship compressed at the highest level,
# without a name or time stamp in the header, so that two builds agree.
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT "${doc_out}/morvane.6.gz" "${doc_out}/changelog.gz"
  COMMAND "${GZIP}" -9nkf "${doc_out}/morvane.6" "${doc_out}/changelog"
  DEPENDS "${doc_out}/morvane.6" "${doc_out}/changelog"
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(morvane_docs ALL DEPENDS "${doc_out}/morvane.6.gz" "${doc_out}/changelog.gz")
add_dependencies(morvane morvane_docs)   # whatever builds the program can install it

install(TARGETS morvane RUNTIME DESTINATION "${MORVANE_PRIVATE_DIR}")
# The program installs stripped, as a package ships it: the build folder keeps
# the copy with its debugging information (7.9 MB against under 1 MB). A Debug
# build installs as it is.
if(CMAKE_STRIP AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MORVANE_PRIVATE_DIR}/morvane\"
                    RESULT_VARIABLE strip_status)
    if(NOT strip_status EQUAL 0)
      message(FATAL_ERROR \"strip failed on the installed program\")
    endif()")
endif()
install(FILES "${CMAKE_SOURCE_DIR}/assets/granted.wav" DESTINATION "${MORVANE_PRIVATE_DIR}")

set(MORVANE_LINK "${CMAKE_BINARY_DIR}/install-link/morvane")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-link")
file(CREATE_LINK "../${MORVANE_PRIVATE_DIR}/morvane" "${MORVANE_LINK}" SYMBOLIC)
install(FILES "${MORVANE_LINK}" DESTINATION games)

install(FILES "${CMAKE_SOURCE_DIR}/assets/morvane.desktop" DESTINATION share/applications)
foreach(size_file IN ITEMS "32x32:morvane.png" "64x64:morvane-64.png" "128x128:morvane-128.png")
  string(REPLACE ":" ";" parts "${size_file}")
  list(GET parts 0 size)
  list(GET parts 1 file)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/${file}"
          DESTINATION "share/icons/hicolor/${size}/apps" RENAME morvane.png)
endforeach()
install(FILES "${doc_out}/${MORVANE_APPSTREAM_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${doc_out}/morvane.6.gz" DESTINATION share/man/man6)
install(FILES "${doc_out}/copyright" "${doc_out}/changelog.gz" DESTINATION share/doc/morvane)

# ---------------------------------------------------------------- the Debian package

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "morvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${MORVANE_MAINTAINER}")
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
# The shared libraries (Qt, xcb, the C++ runtime) come from dpkg-shlibdeps,
# with their versions; what the program loads at run time by other means is
# named here: the X11 platform plugin of Qt, libcanberra (opened on the first
# sound) and the faces its windows are lettered in. libcanberra's back end for the sound server is only
# recommended: without it the sound goes straight to ALSA, or nowhere.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libcanberra0, fonts-horai-umefont, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack's Installed-Size follows the link to the program (counting it twice)
# and counts each folder as 4 KiB: the package is remade with dpkg's own count.
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/DebInstalledSize.cmake")

include(CPack)
