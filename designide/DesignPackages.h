// Design packages: shared libraries that the designer loads with dlopen and whose
// registration units' Register procedures fill the design registry.
//
// A design package names its registration units once, in one of its sources:
//
//   VELTA_REGISTRATION_UNITS({"VeltaSamplesVcl_Reg", &VeltaSamplesVcl_Reg::Register})
//
// which defines the exported C symbol VeltaRegistrationUnits, an array of
// {unit name, Register} ending in {nullptr, nullptr}. LoadDesignPackage calls each
// Register once, in that order, inside the registry's package bracket, so that
// every registration made belongs to the package and leaves with it. Every
// package defines the symbol, so it is protected: a package that links another
// design package keeps its own references bound to its own list.
#pragma once

#include "designide/PackageAttributes.h"
#include "vcl/classes/Resources.h"

#include <memory>

namespace vcl {

VCL_DECLARE_EXCEPTION(EDesignPackageError, Exception);

// One registration unit of a design package.
struct TRegistrationUnit {
    const char* Name;
    void (*Register)();
};

// The exported symbol a design package defines through VELTA_REGISTRATION_UNITS.
inline constexpr char RegistrationUnitsSymbol[] = "VeltaRegistrationUnits";

#define VELTA_REGISTRATION_UNITS(...)                                                              \
    extern "C" {                                                                                   \
    [[gnu::visibility(                                                                             \
        "protected")]] extern const ::vcl::TRegistrationUnit VeltaRegistrationUnits[];             \
    const ::vcl::TRegistrationUnit VeltaRegistrationUnits[] = {__VA_ARGS__, {nullptr, nullptr}};   \
    }

// A loaded design package.
struct TDesignPackage {
    String FileName;
    TPackageAttributes Attributes;
    void* Handle = nullptr; // of dlopen
    HMODULE Module = 0;     // where its classes' and resources' module handle points
};

// The designer's own palette pages, "Standard" and "Data", registered once and
// before those of any package.
void RegisterStandardPages();

// The release suffix of this designer ("280").
String DesignerReleaseSuffix();

// Folders the designer looks in for design packages: VELTA_PACKAGE_PATH
// (colon-separated) when set; else lib/velta/design/ beside the designer's own
// libraries when it exists; else the build tree's design package folder.
std::vector<String> DesignPackageSearchPath();

// The libraries (lib*.so) of the search path, those that others of them require
// first, then by name.
std::vector<String> FindDesignPackages();

// Loads the design package FileName and calls its Register procedures. Raises
// EDesignPackageError naming the file when the designer refuses it (missing or
// unreadable, no attributes, run-only, a required package missing or of another
// release, no Register, a Register that raises, loaded already); the designer is
// then as it was.
const TDesignPackage& LoadDesignPackage(const String& FileName);

// Withdraws the registrations of the package (by name, "Pkg280", or file name)
// and closes it. Raises EDesignPackageError when no such package is loaded, when a
// designed root holds components of its classes, or when another loaded package
// requires it; it then stays loaded.
void UnloadDesignPackage(const String& Package);

// The loaded design packages, in loading order.
std::vector<const TDesignPackage*> LoadedDesignPackages();

// The roots that designers hold; unloading a package asks them whether they
// hold components of its classes.
void AddDesignedRoot(TComponent* Root);
void RemoveDesignedRoot(TComponent* Root);

// The module handle of a library opened with dlopen.
HMODULE ModuleOfHandle(void* Handle);

} // namespace vcl
