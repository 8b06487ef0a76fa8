# velta_add_resources(<target>
#     RCDATA <name> <file>        raw data: form text, anything
#     PNG    <name> <file.png>    raw data, checked to be a PNG image
#     BITMAP <name> <file.bmp>    a bitmap (held without the file header)
#     CURSOR <name> <file.cur>    a group cursor and its images
#     STRING <id>   <text>        a string-table entry, id 0..65535
#     ...)
#
# Embeds the resources in <target> and registers them under the target's own
# module handle while it is loaded; every entry records the language 1033 (US
# English). Names compare case-insensitively; a name of digits is an id. Relative
# files are found in the current source directory. The target must link vcl
# (directly or through another library): the generated source uses its registry.
#
# Call it as often as needed in the directory that creates the target; the
# entries of all calls go into one generated source, written by velta-rc.
function(velta_add_resources target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "velta_add_resources: no target named ${target}")
  endif()
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "velta_add_resources(${target}): call it in ${target_dir}, "
                        "the directory that creates the target")
  endif()

  set(manifest "")
  set(files "")
  # Arguments are read one by one (ARGV<n>), so texts keep their semicolons.
  set(i 1)
  while(i LESS ARGC)
    set(kind "${ARGV${i}}")
    math(EXPR name_at "${i} + 1")
    math(EXPR value_at "${i} + 2")
    if(NOT value_at LESS ARGC)
      message(FATAL_ERROR "velta_add_resources(${target}): ${kind} needs a name and a value")
    endif()
    set(name "${ARGV${name_at}}")
    set(value "${ARGV${value_at}}")
    if(name STREQUAL "" OR name MATCHES "[ \t\r\n;]")
      message(FATAL_ERROR "velta_add_resources(${target}): '${name}' is no resource name")
    endif()
    if(kind STREQUAL "STRING")
      string(LENGTH "${value}" bytes)
      string(APPEND manifest "STRING ${name} ${bytes}\n${value}\n")
    elseif(kind MATCHES "^(RCDATA|PNG|BITMAP|CURSOR)$")
      cmake_path(ABSOLUTE_PATH value BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                 OUTPUT_VARIABLE path)
      if(path MATCHES "[\n;]")
        message(FATAL_ERROR "velta_add_resources(${target}): file name '${path}' has a newline or ';'")
      endif()
      string(APPEND manifest "${kind} ${name} ${path}\n")
      list(APPEND files "${path}")
    else()
      message(FATAL_ERROR "velta_add_resources(${target}): unknown kind '${kind}' "
                          "(RCDATA, PNG, BITMAP, CURSOR or STRING)")
    endif()
    math(EXPR i "${i} + 3")
  endwhile()

  set_property(TARGET ${target} APPEND_STRING PROPERTY VELTA_RESOURCE_MANIFEST "${manifest}")
  set_property(TARGET ${target} APPEND PROPERTY VELTA_RESOURCE_FILES "${files}")
  get_target_property(scheduled ${target} VELTA_RESOURCES_SCHEDULED)
  if(NOT scheduled)
    set_property(TARGET ${target} PROPERTY VELTA_RESOURCES_SCHEDULED TRUE)
    # At the end of the directory, once every call has added its entries.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _velta_generate_resources [[${target}]])")
  endif()
endfunction()

function(_velta_generate_resources target)
  get_target_property(manifest ${target} VELTA_RESOURCE_MANIFEST)
  get_target_property(files ${target} VELTA_RESOURCE_FILES)
  if(NOT files) # only string-table entries: no files to depend on
    set(files "")
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  # Rewritten only when it changes, so an unchanged configure rebuilds nothing.
  file(WRITE "${base}.manifest.new" "${manifest}")
  file(COPY_FILE "${base}.manifest.new" "${base}.manifest" ONLY_IF_DIFFERENT)
  file(REMOVE "${base}.manifest.new")
  add_custom_command(
    OUTPUT "${base}.cpp"
    COMMAND "$<TARGET_FILE:Velta::velta-rc>" "${base}.manifest" "${base}.cpp"
    DEPENDS Velta::velta-rc "${base}.manifest" ${files}
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${base}.cpp")
endfunction()
