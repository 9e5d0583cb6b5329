# Installation. The Debian package is built from debian/ by debhelper
# (scripts/package.sh), which runs this same installation.
#
#   cmake --install build --strip --prefix /usr   (or DESTDIR=/some/root cmake --install build --strip)
#   scripts/package.sh                            (the source package and the .deb)
#
# Layout under the prefix:
#   lib/morvane/morvane          the program (stripped by --strip, or by debhelper)
#   share/morvane/granted.wav    its sound, in its data folder (architecture-
#                                independent data): the program looks for the file
#                                in the current directory, then in its data folder
#                                (found from the program's own place, so a prefix
#                                or DESTDIR moved whole still works), then beside
#                                itself (a build tree keeps a copy there)
#   games/morvane                a relative symbolic link to the program, for the
#                                menu and the shell (the link is resolved, so the
#                                data folder is found from the real file)
#   share/applications/morvane.desktop
#   share/icons/hicolor/{32x32,64x64,128x128}/apps/morvane.png
#   share/metainfo/ID.metainfo.xml     what a software centre shows
#   share/man/man6/morvane.6.gz        the manual page
#   share/doc/morvane/{copyright,changelog.gz}   (MORVANE_INSTALL_DOCS; debhelper
#                                installs these two itself, from the same files)

# ---------------------------------------------------------------- who publishes it
#
# debian/ is the one place for the release and its publisher: the version and
# date are those of debian/changelog's first entry (which must be the
# project's version), the maintainer is debian/control's Maintainer. The
# manual page's date, the software centre's release and contact, and the
# copyright file and changelog that a plain installation ships all come from
# there. The project has no web site of its own yet: its addresses are in the
# reserved domain "morvane.invalid", which never resolves, so nothing names a
# stranger's server. Whoever publishes MORVANE sets the maintainer in
# debian/control (and signs a changelog entry) and the domain here
# (-DMORVANE_DOMAIN=...).
set(MORVANE_DOMAIN "morvane.invalid" CACHE STRING
    "The project's web domain: the software centre's id (reversed) and screenshot address")
option(MORVANE_INSTALL_DOCS "Install the copyright file and the changelog in share/doc/morvane" ON)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_SOURCE_DIR}/debian/control" "${CMAKE_SOURCE_DIR}/debian/changelog")

file(STRINGS "${CMAKE_SOURCE_DIR}/debian/control" maintainer_line REGEX "^Maintainer:")
if(NOT maintainer_line MATCHES "^Maintainer: *([^<>]+ <([^<>@ ]+@[^<>@ ]+)>) *$")
  message(FATAL_ERROR "debian/control: the Maintainer field must read 'Name <address>', not '${maintainer_line}'")
endif()
set(MORVANE_MAINTAINER "${CMAKE_MATCH_1}")
set(MORVANE_MAINTAINER_EMAIL "${CMAKE_MATCH_2}")
string(REPLACE "." ";" domain_parts "${MORVANE_DOMAIN}")
list(REVERSE domain_parts)
list(JOIN domain_parts "." MORVANE_DEVELOPER_ID)
set(MORVANE_APPSTREAM_ID "${MORVANE_DEVELOPER_ID}.Morvane")

# The release: version and date of the changelog's first entry.
file(STRINGS "${CMAKE_SOURCE_DIR}/debian/changelog" changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^morvane \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: cannot read the first entry '${changelog_top}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's first entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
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
  message(FATAL_ERROR "debian/changelog: the first entry has no signature line with a date")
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
set(MORVANE_DATA_DIR "share/morvane")
# The sound's lookup finds the data folder from the program's folder.
file(RELATIVE_PATH data_from_program "/${MORVANE_PRIVATE_DIR}" "/${MORVANE_DATA_DIR}")
set_property(SOURCE ui/sound.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             "MORVANE_DATA_FROM_PROGRAM=\"${data_from_program}\"")
set(doc_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${doc_out}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/morvane.6.in" "${doc_out}/morvane.6" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/debian/changelog" "${doc_out}/changelog" COPYONLY)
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

# The program installs as built; `cmake --install --strip` (and debhelper,
# which keeps the debugging information in the -dbgsym package) strips it.
install(TARGETS morvane RUNTIME DESTINATION "${MORVANE_PRIVATE_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/assets/granted.wav" DESTINATION "${MORVANE_DATA_DIR}")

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
if(MORVANE_INSTALL_DOCS)
  install(FILES "${CMAKE_SOURCE_DIR}/debian/copyright" "${doc_out}/changelog.gz" DESTINATION share/doc/morvane)
endif()
