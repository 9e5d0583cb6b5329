# Builds each probe, one after another, and passes only if every one of them
# fails because Qt's headers are out of its reach.
#
#   cmake -DBUILD_DIR=... -DPROBES="a;b" -P check.cmake
foreach(probe IN LISTS PROBES)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${probe}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0)
    message(FATAL_ERROR "${probe}: Qt is within reach of this layer (the probe built)")
  endif()
  if(NOT out MATCHES "(QLabel|QString)' file not found|(QLabel|QString): No such file or directory")
    message(FATAL_ERROR "${probe}: failed for another reason than Qt being out of reach:\n${out}")
  endif()
  message(STATUS "${probe}: Qt out of reach")
endforeach()
