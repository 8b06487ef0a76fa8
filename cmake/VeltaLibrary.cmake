# velta_add_library(NAME [DESCRIPTION text] SOURCES... [PUBLIC_DEPENDS ...] [PRIVATE_DEPENDS ...]
#                   [REQUIRES package...] [RUN_ONLY | DESIGN_ONLY | DESIGN_PACKAGE]
#                   [NO_IMPLICIT_BUILD])
# A shared library of the project: release suffix in its file name, a version and
# SONAME, every symbol visible, headers installed at the paths users include, and
# its package attributes (velta_package_attributes below). REQUIRES defaults to
# the project's libraries among its dependencies. A DESIGN_PACKAGE is design-only
# and a plug-in of the designer: it is built into the build tree's design package
# folder (VELTA_DESIGN_PACKAGE_DIR) and installed into lib/velta/design/, where
# the designer looks for it.
# VeltaPackage.cmake turns every such library into an imported target Velta::NAME
# of the installed CMake package and a pkg-config file NAME<suffix>.pc.

# Where the build tree keeps design packages, as lib/velta/design/ when installed.
set(VELTA_DESIGN_PACKAGE_DIR ${PROJECT_BINARY_DIR}/lib/velta/design)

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
  cmake_parse_arguments(ARG "RUN_ONLY;DESIGN_ONLY;DESIGN_PACKAGE;NO_IMPLICIT_BUILD" "DESCRIPTION"
                        "SOURCES;PUBLIC_DEPENDS;PRIVATE_DEPENDS;REQUIRES" ${ARGN})
  if(ARG_DESIGN_PACKAGE)
    set(ARG_DESIGN_ONLY TRUE)
  endif()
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
  if(NOT DEFINED ARG_REQUIRES)
    set(ARG_REQUIRES "")
    foreach(dep IN LISTS ARG_PUBLIC_DEPENDS ARG_PRIVATE_DEPENDS)
      if(TARGET ${dep})
        get_target_property(is_velta ${dep} VELTA_LIBRARY)
        if(is_velta)
          list(APPEND ARG_REQUIRES ${dep})
        endif()
      endif()
    endforeach()
  endif()
  set(flags)
  foreach(flag RUN_ONLY DESIGN_ONLY NO_IMPLICIT_BUILD)
    if(ARG_${flag})
      list(APPEND flags ${flag})
    endif()
  endforeach()
  velta_package_attributes(${name} DESCRIPTION "${ARG_DESCRIPTION}" REQUIRES ${ARG_REQUIRES} ${flags})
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
  set(libdir ${CMAKE_INSTALL_LIBDIR})
  if(ARG_DESIGN_PACKAGE)
    set(libdir ${CMAKE_INSTALL_LIBDIR}/velta/design)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${VELTA_DESIGN_PACKAGE_DIR}
      INSTALL_RPATH "$ORIGIN:$ORIGIN/../..")
  endif()
  install(TARGETS ${name} EXPORT VeltaSamplesTargets
    LIBRARY DESTINATION ${libdir}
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

# velta_package_attributes(<target> [DESCRIPTION text] [REQUIRES package...]
#                          [RUN_ONLY | DESIGN_ONLY] [NO_IMPLICIT_BUILD]
#                          [NAME package] [SUFFIX release])
# Embeds a library's package attributes as an ELF note, so the designer and
# `velta package-info` read them from the file without loading it. The note is in
# the section .note.velta.package: owner "Velta", type 1, and a text of
# "key=value" lines:
#   name=VeltaSamplesVcl280          the package and its release suffix
#   description=Velta Sample VCL Controls
#   kind=run-only | design-only
#   requires=vcl280                  comma-separated, each with the suffix
#   implicit-build=off | on
# NAME defaults to the target, SUFFIX to VELTA_LIBSUFFIX; required packages take
# the same suffix. A library marked neither RUN_ONLY nor DESIGN_ONLY is run-only.
function(velta_package_attributes target)
  cmake_parse_arguments(ARG "RUN_ONLY;DESIGN_ONLY;NO_IMPLICIT_BUILD" "DESCRIPTION;NAME;SUFFIX"
                        "REQUIRES" ${ARGN})
  if(ARG_RUN_ONLY AND ARG_DESIGN_ONLY)
    message(FATAL_ERROR "velta_package_attributes(${target}): RUN_ONLY or DESIGN_ONLY, not both")
  endif()
  if(NOT ARG_NAME)
    set(ARG_NAME ${target})
  endif()
  if(NOT DEFINED ARG_SUFFIX)
    set(ARG_SUFFIX ${VELTA_LIBSUFFIX})
  endif()
  set(kind run-only)
  if(ARG_DESIGN_ONLY)
    set(kind design-only)
  endif()
  set(implicit on)
  if(ARG_NO_IMPLICIT_BUILD)
    set(implicit off)
  endif()
  set(requires ${ARG_REQUIRES})
  list(TRANSFORM requires APPEND ${ARG_SUFFIX})
  list(JOIN requires "," requires)
  foreach(value IN ITEMS "${ARG_NAME}" "${ARG_DESCRIPTION}" "${requires}")
    if(value MATCHES "[\r\n]")
      message(FATAL_ERROR "velta_package_attributes(${target}): '${value}' spans lines")
    endif()
  endforeach()
  set(text "name=${ARG_NAME}${ARG_SUFFIX}\ndescription=${ARG_DESCRIPTION}\nkind=${kind}\n")
  string(APPEND text "requires=${requires}\nimplicit-build=${implicit}\n")
  # As a C string literal.
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_package.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT [==[
// Package attributes of @target@, written by velta_package_attributes.
#include <cstdint>

namespace {
#define VELTA_PACKAGE_TEXT "@text@"
struct TPackageNote {
    std::uint32_t NameSize, DescSize, Type;
    char Name[8];
    char Desc[(sizeof(VELTA_PACKAGE_TEXT) + 3) / 4 * 4];
};
[[gnu::section(".note.velta.package"), gnu::used]] alignas(4) const TPackageNote PackageNote = {
    6, sizeof(VELTA_PACKAGE_TEXT), 1, "Velta", VELTA_PACKAGE_TEXT};
} // namespace
]==] @ONLY)
  target_sources(${target} PRIVATE "${source}")
endfunction()
