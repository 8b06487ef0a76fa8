# The installed package: a CMake package VeltaSamples with an imported target
# Velta::NAME for every library added with velta_add_library (and the resource
# compiler Velta::velta-rc with velta_add_resources), and a pkg-config file
# NAME<suffix>.pc per library. Included last, once every library is known.

get_property(velta_libraries GLOBAL PROPERTY VELTA_LIBRARIES)
get_property(velta_package_dependencies GLOBAL PROPERTY VELTA_PACKAGE_DEPENDENCIES)
list(REMOVE_DUPLICATES velta_package_dependencies)

set(VELTA_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VeltaSamples)
set(VELTA_FIND_DEPENDENCIES "")
foreach(package IN LISTS velta_package_dependencies)
  string(APPEND VELTA_FIND_DEPENDENCIES "find_dependency(${package})\n")
endforeach()
list(TRANSFORM velta_libraries PREPEND "Velta::" OUTPUT_VARIABLE VELTA_IMPORTED_LIBRARIES)

install(EXPORT VeltaSamplesTargets NAMESPACE Velta:: DESTINATION ${VELTA_CMAKE_INSTALL_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VeltaSamplesConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/VeltaSamplesConfig.cmake
  INSTALL_DESTINATION ${VELTA_CMAKE_INSTALL_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/VeltaSamplesConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/VeltaSamplesConfig.cmake
  ${PROJECT_BINARY_DIR}/package/VeltaSamplesConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VeltaResources.cmake
  DESTINATION ${VELTA_CMAKE_INSTALL_DIR})

# pkg-config files find the prefix from their own place, so a tree installed
# with `cmake --install --prefix` anywhere stays usable.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_to_prefix /prefix/${pc_dir} /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(VELTA_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
foreach(lib IN LISTS velta_libraries)
  set(VELTA_PC_NAME ${lib}${VELTA_LIBSUFFIX})
  get_target_property(VELTA_PC_DESCRIPTION ${lib} VELTA_DESCRIPTION)
  get_property(requires TARGET ${lib} PROPERTY VELTA_PC_REQUIRES)
  get_property(libs TARGET ${lib} PROPERTY VELTA_PC_LIBS)
  set(VELTA_PC_REQUIRES "")
  if(requires)
    list(JOIN requires " " requires)
    set(VELTA_PC_REQUIRES "Requires: ${requires}\n")
  endif()
  set(libs -l${VELTA_PC_NAME} ${libs})
  # A sanitized library needs the sanitizer runtime in the program too.
  if(VELTA_SANITIZE)
    list(APPEND libs ${VELTA_SANITIZE_FLAGS})
  endif()
  list(JOIN libs " " VELTA_PC_LIBS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/velta.pc.in ${PROJECT_BINARY_DIR}/package/${VELTA_PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/${VELTA_PC_NAME}.pc DESTINATION ${pc_dir})
endforeach()
