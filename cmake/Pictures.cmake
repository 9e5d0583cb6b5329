# Turns assets/pictures.list into embedded Qt resources and two generated
# headers: pictures.h, one handle per picture (pic::NAME), so that a window
# naming a picture that does not exist fails to compile; and all_pictures.h,
# pic::all, every handle in the order of the list, for the tools and tests
# that go over all of them (the contact sheet, the picture tests).
#
# Each line of the list:   NAME  WIDTHxHEIGHT   [free description]
# The source is assets/pictures/NAME.svg, NAME.xpm or NAME.png (first found).
# SVG is rendered at build time by rsvg-convert at 1x and 2x; XPM and PNG are
# taken as they are, a PNG with its NAME@2x.png beside it when there is one.
#
# The program keeps its pictures as runs of one colour (ui/picturedata.h),
# laid down at build time by picture-runs (tools/assets/pictureruns.cpp) as
# read-only data of the program: it decodes none when it runs. The sources
# are embedded as Qt resources (":/pictures/NAME") in a library of their own,
# TARGET_sources, which only the tests and tools that read them link: the
# program itself carries no copy of them.

function(morvane_pictures target list_file src_dir)
  file(STRINGS "${list_file}" lines ENCODING UTF-8)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/pictures")
  file(MAKE_DIRECTORY "${out_dir}")
  set(header "// Generated from assets/pictures.list: one handle per picture.\n#pragma once\n#include \"ui/picture.h\"\nnamespace pic {\n")
  set(table "// Generated from assets/pictures.list: every picture, in the order of the list.\n#pragma once\n#include \"pictures.h\"\nnamespace pic {\ninline constexpr ui::Picture all[] = {\n")
  set(outputs "")
  set(runs_list "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([a-z0-9_]+)[ \t]+([0-9]+)x([0-9]+)")
      message(FATAL_ERROR "pictures.list: cannot read line '${line}'")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(w "${CMAKE_MATCH_2}")
    set(h "${CMAKE_MATCH_3}")
    string(APPEND header "inline constexpr ui::Picture ${name}{\"${name}\", ${w}, ${h}};\n")
    string(APPEND table "    ${name},\n")
    if(EXISTS "${src_dir}/${name}.svg")
      set(w2 "${w}")
      math(EXPR w2 "${w} * 2")
      math(EXPR h2 "${h} * 2")
      add_custom_command(
        OUTPUT "${out_dir}/${name}.png" "${out_dir}/${name}@2x.png"
        COMMAND "${RSVG_CONVERT}" -w ${w} -h ${h} -o "${out_dir}/${name}.png" "${src_dir}/${name}.svg"
        COMMAND "${RSVG_CONVERT}" -w ${w2} -h ${h2} -o "${out_dir}/${name}@2x.png" "${src_dir}/${name}.svg"
        DEPENDS "${src_dir}/${name}.svg"
        COMMENT "Rendering picture ${name}"
        VERBATIM)
      list(APPEND outputs "${out_dir}/${name}.png" "${out_dir}/${name}@2x.png")
      list(APPEND runs_list "${name}\t${w}\t${h}\t${out_dir}/${name}.png\t${out_dir}/${name}@2x.png")
      set_source_files_properties("${out_dir}/${name}.png" PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "${name}")
      set_source_files_properties("${out_dir}/${name}@2x.png" PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "${name}@2x")
    elseif(EXISTS "${src_dir}/${name}.xpm")
      set_source_files_properties("${src_dir}/${name}.xpm" PROPERTIES QT_RESOURCE_ALIAS "${name}")
      list(APPEND outputs "${src_dir}/${name}.xpm")
      list(APPEND runs_list "${name}\t${w}\t${h}\t${src_dir}/${name}.xpm")
    elseif(EXISTS "${src_dir}/${name}.png")
      set_source_files_properties("${src_dir}/${name}.png" PROPERTIES QT_RESOURCE_ALIAS "${name}")
      list(APPEND outputs "${src_dir}/${name}.png")
      # A composed picture may come with its own drawing at twice the size.
      if(EXISTS "${src_dir}/${name}@2x.png")
        set_source_files_properties("${src_dir}/${name}@2x.png" PROPERTIES QT_RESOURCE_ALIAS "${name}@2x")
        list(APPEND outputs "${src_dir}/${name}@2x.png")
        list(APPEND runs_list "${name}\t${w}\t${h}\t${src_dir}/${name}.png\t${src_dir}/${name}@2x.png")
      else()
        list(APPEND runs_list "${name}\t${w}\t${h}\t${src_dir}/${name}.png")
      endif()
    else()
      message(FATAL_ERROR "pictures.list names '${name}', but ${src_dir} has no ${name}.svg, .xpm or .png")
    endif()
  endforeach()
  string(APPEND header "} // namespace pic\n")
  string(APPEND table "};\n} // namespace pic\n")
  # Each is written through a copy that changes only when the text does, so
  # that re-running the configuration rebuilds nothing.
  file(WRITE "${out_dir}/pictures.h.new" "${header}")
  configure_file("${out_dir}/pictures.h.new" "${out_dir}/pictures.h" COPYONLY)
  file(WRITE "${out_dir}/all_pictures.h.new" "${table}")
  configure_file("${out_dir}/all_pictures.h.new" "${out_dir}/all_pictures.h" COPYONLY)
  # The runs: the list sorted by name, as the program looks pictures up.
  list(SORT runs_list)
  list(JOIN runs_list "\n" runs_text)
  file(WRITE "${out_dir}/runs.list.new" "${runs_text}\n")
  configure_file("${out_dir}/runs.list.new" "${out_dir}/runs.list" COPYONLY)
  if(NOT TARGET picture-runs)
    add_executable(picture-runs "${PROJECT_SOURCE_DIR}/tools/assets/pictureruns.cpp")
    target_link_libraries(picture-runs PRIVATE Qt6::Gui)
  endif()
  add_custom_command(
    OUTPUT "${out_dir}/picture_runs.cpp"
    COMMAND picture-runs "${out_dir}/runs.list" "${out_dir}/picture_runs.cpp"
    DEPENDS picture-runs "${out_dir}/runs.list" ${outputs}
    COMMENT "Laying the pictures down as runs of one colour"
    VERBATIM)
  target_sources(${target} PRIVATE "${out_dir}/picture_runs.cpp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  # Re-run configure when a picture source appears or changes kind.
  file(GLOB sources CONFIGURE_DEPENDS "${src_dir}/*")
  add_library(${target}_sources STATIC "${PROJECT_SOURCE_DIR}/assets/picture_sources.cpp")
  target_link_libraries(${target}_sources PRIVATE Qt6::Core)
  qt_add_resources(${target}_sources "pictures" PREFIX "/pictures" FILES ${outputs} OUTPUT_TARGETS resource_targets)
  # In a static library the resources are an object library of their own that
  # every user of TARGET links, and Qt makes it hand Qt6::Core's include paths
  # and definitions on to them: Qt would reach each layer above the window
  # layer. Its users need QtCore's library at link time, nothing more.
  foreach(resources IN LISTS resource_targets)
    get_target_property(links ${resources} INTERFACE_LINK_LIBRARIES)
    list(TRANSFORM links REPLACE "^Qt6::Core$" "$<LINK_ONLY:Qt6::Core>")
    set_property(TARGET ${resources} PROPERTY INTERFACE_LINK_LIBRARIES "${links}")
  endforeach()
  target_include_directories(${target} PUBLIC "${out_dir}")
endfunction()
