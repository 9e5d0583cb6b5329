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

# morvane_layer_headers(TARGET PRIVATE_TARGET FOLDER PUBLIC name.h...): as
# morvane_headers, but the users of TARGET reach only the headers named PUBLIC
# ("FOLDER/name.h"); the folder's other headers, the layer's own, are reached
# by TARGET itself and by the users of the interface library PRIVATE_TARGET
# (the stage, the tests, the tools and the benchmarks), and by no one else: a
# window that includes "ui/x11.h" does not build.
#
# Each header is reached through a link of its own, in one of two folders of
# the build tree: BUILD/include/FOLDER/FOLDER for the public ones,
# BUILD/include/FOLDER-private/FOLDER for the others.
function(morvane_layer_headers target private folder)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "PUBLIC")
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/*.h")
  foreach(name IN LISTS arg_PUBLIC)
    if(NOT name IN_LIST headers)
      message(FATAL_ERROR "morvane_layer_headers(${target}): ${folder}/ has no header '${name}'")
    endif()
  endforeach()
  set(public "${PROJECT_BINARY_DIR}/include/${folder}/${folder}")
  set(own "${PROJECT_BINARY_DIR}/include/${folder}-private/${folder}")
  # A build tree made when the whole folder was linked in one piece.
  if(IS_SYMLINK "${public}")
    file(REMOVE "${public}")
  endif()
  file(MAKE_DIRECTORY "${public}" "${own}")
  foreach(name IN LISTS headers)
    if(name IN_LIST arg_PUBLIC)
      set(into "${public}")
      set(other "${own}")
    else()
      set(into "${own}")
      set(other "${public}")
    endif()
    file(REMOVE "${other}/${name}")
    file(CREATE_LINK "${source}/${name}" "${into}/${name}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${PROJECT_BINARY_DIR}/include/${folder}"
                                       PRIVATE "${PROJECT_BINARY_DIR}/include/${folder}-private")
  target_include_directories(${private} INTERFACE "${PROJECT_BINARY_DIR}/include/${folder}-private")
endfunction()
