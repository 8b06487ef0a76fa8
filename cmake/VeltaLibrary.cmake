# velta_add_library(NAME [DESCRIPTION text] SOURCES... [PUBLIC_DEPENDS ...] [PRIVATE_DEPENDS ...])
# A shared library of the project: release suffix in its file name, a version and
# SONAME, every symbol visible, headers installed at the paths users include.
# VeltaPackage.cmake turns every such library into an imported target Velta::NAME
# of the installed CMake package and a pkg-config file NAME<suffix>.pc.

# Installed libraries and programs find the project's libraries in lib/.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

# Imported targets an installed library may link publicly: target, CMake package
# (found again by the installed package's config) and pkg-config module.
set(VELTA_KNOWN_DEPENDENCIES
  "Freetype::Freetype|Freetype|freetype2"
  "Fontconfig::Fontconfig|Fontconfig|fontconfig"
  "PNG::PNG|PNG|libpng"
  "SDL2::SDL2|SDL2|sdl2"
  "SQLite::SQLite3|SQLite3|sqlite3")

function(velta_add_library name)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "SOURCES;PUBLIC_DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(Velta::${name} ALIAS ${name})
  if(NOT ARG_DESCRIPTION)
    set(ARG_DESCRIPTION "Velta Samples library ${name}")
  endif()
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME "${name}${VELTA_LIBSUFFIX}"
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET default
    VELTA_LIBRARY TRUE
    VELTA_DESCRIPTION "${ARG_DESCRIPTION}")
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  # Calls inside a library bind to its own functions: the compiler may inline
  # them and the linker skips the PLT. Nobody interposes the library's symbols.
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  # A sanitized library needs the sanitizer runtime in every program that links it.
  if(VELTA_SANITIZE)
    target_link_options(${name} INTERFACE ${VELTA_SANITIZE_FLAGS})
  endif()
  if(ARG_PUBLIC_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPENDS})
  endif()
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
  foreach(dep IN LISTS ARG_PUBLIC_DEPENDS)
    _velta_public_dependency(${name} "${dep}")
  endforeach()

  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(TARGETS ${name} EXPORT VeltaSamplesTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${rel}
    FILES_MATCHING PATTERN "*.h")
  set_property(GLOBAL APPEND PROPERTY VELTA_LIBRARIES ${name})
endfunction()

# Records what the installed package needs for a public dependency of a library:
# another of the project's libraries, an imported target of the table above, or
# a plain system library such as dl. Imported targets are only visible here, in
# the directory that found them, so this runs when the library is added.
function(_velta_public_dependency name dep)
  if(TARGET ${dep})
    get_target_property(real ${dep} ALIASED_TARGET)
    if(NOT real)
      set(real ${dep})
    endif()
    get_target_property(is_velta ${real} VELTA_LIBRARY)
    if(is_velta)
      set_property(TARGET ${name} APPEND PROPERTY VELTA_PC_REQUIRES "${real}${VELTA_LIBSUFFIX}")
      return()
    endif()
    foreach(entry IN LISTS VELTA_KNOWN_DEPENDENCIES)
      string(REPLACE "|" ";" fields "${entry}")
      list(GET fields 0 known_target)
      if(dep STREQUAL known_target)
        list(GET fields 1 package)
        list(GET fields 2 module)
        set_property(GLOBAL APPEND PROPERTY VELTA_PACKAGE_DEPENDENCIES ${package})
        set_property(TARGET ${name} APPEND PROPERTY VELTA_PC_REQUIRES ${module})
        return()
      endif()
    endforeach()
    message(FATAL_ERROR "${name}: public dependency ${dep} is not one the installed package "
                        "can find; link it privately or add it to VELTA_KNOWN_DEPENDENCIES")
  endif()
  if(dep MATCHES "^-")
    set_property(TARGET ${name} APPEND PROPERTY VELTA_PC_LIBS "${dep}")
  else()
    set_property(TARGET ${name} APPEND PROPERTY VELTA_PC_LIBS "-l${dep}")
  endif()
endfunction()
