# Passes only if no file of the given folders names Layer, the window layer's
# own way into its public classes: the one friend of each of them, which a
# file of the windows could otherwise define for itself and call the layer's
# own calls through. Nor may such a file include a header by a path that climbs
# out of its folder ("../ui/x11.h"), past the include paths that keep the
# layer's own headers out of its reach.
#
#   cmake -DSOURCE_DIR=... -DFOLDERS="windows;app" -P names.cmake
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "(^|[^A-Za-z0-9_])Layer([^A-Za-z0-9_]|$)" OR line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        string(APPEND found "\n  ${name}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the layer's own calls named, or a header reached past the include paths:${found}")
endif()
message(STATUS "${FOLDERS}: Layer never named, no header reached past the include paths")
