// Package attributes: what a library says of itself as a package (its name with
// the release suffix, description, required packages, run-only or design-only,
// implicit build), read from the file without loading it.
//
// velta_package_attributes (cmake/VeltaLibrary.cmake) embeds them as an ELF note
// in the section .note.velta.package: owner "Velta", type 1, a text of
// "key=value" lines (name, description, kind, requires, implicit-build).
#pragma once

#include "vcl/SysUtils.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vcl {

enum class TPackageKind : std::uint8_t { pkRunOnly, pkDesignOnly };

struct TPackageAttributes {
    String Name; // with the release suffix: "VeltaSamplesVcl280"
    String Description;
    TPackageKind Kind = TPackageKind::pkRunOnly;
    std::vector<String> Requires; // each with its release suffix
    bool ImplicitBuild = true;
};

// "run-only" or "design-only".
String PackageKindText(TPackageKind Kind);
// The release suffix a package name ends with ("280" of "vcl280"); empty when none.
String ReleaseSuffix(const String& PackageName);

// The attributes of the ELF image Data; nullopt when it carries none (or is no
// ELF image). Every offset of the image is checked against Size, so a broken or
// hostile file yields nullopt, never a read outside Data.
std::optional<TPackageAttributes> ParsePackageAttributes(const std::uint8_t* Data,
                                                         std::size_t Size);

// The attributes of the library FileName; nullopt when it carries none. Raises
// EFOpenError "Cannot open file FILE: reason" when the file cannot be read.
std::optional<TPackageAttributes> ReadPackageAttributes(const String& FileName);

} // namespace vcl
