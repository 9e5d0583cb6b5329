# Builds each probe, one after another, and passes only if every one of them
# fails because the header it includes (its last #include) is out of its reach.
# A probe target is named LAYER_NAME_probe, and its source is NAME_probe.cpp
# beside this script.
#
#   cmake -DBUILD_DIR=... -DPROBES="a;b" -P check.cmake
foreach(probe IN LISTS PROBES)
  string(REGEX MATCH "([a-z0-9]+)_probe$" name "${probe}")
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/${CMAKE_MATCH_1}_probe.cpp" includes REGEX "^#include [<\"]")
  list(GET includes -1 include)
  string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*$" "\\1" header "${include}")
  string(REPLACE "." "\\." pattern "${header}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${probe}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0)
    message(FATAL_ERROR "${probe}: ${header} is within reach of this layer (the probe built)")
  endif()
  if(NOT out MATCHES "${pattern}' file not found|${pattern}: No such file or directory")
    message(FATAL_ERROR "${probe}: failed for another reason than ${header} being out of reach:\n${out}")
  endif()
  message(STATUS "${probe}: ${header} out of reach")
endforeach()
