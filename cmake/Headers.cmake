# morvane_headers(TARGET FOLDER...): the users of TARGET (and TARGET itself)
# include the headers of each FOLDER of the source tree as "FOLDER/name.h",
# and nothing else of the tree.
#
# The headers still live beside their sources, and an include path that names
# the source tree would hand every folder of it to every user. So each folder
# is reached through a link of its own in the build tree,
# BUILD/include/FOLDER/FOLDER -> SOURCE/FOLDER, and the include path names
# BUILD/include/FOLDER: a window that includes "tests/stage.h" does not build.
function(morvane_headers target)
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}")
      message(FATAL_ERROR "morvane_headers(${target}): the source tree has no folder '${folder}'")
    endif()
    set(root "${PROJECT_BINARY_DIR}/include/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${root}")
  endforeach()
endfunction()
