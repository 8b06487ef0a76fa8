/*
 * Finds, loads and unloads the designer's packages and keeps the list of those loaded. A load goes
 * from the attributes in the file, through checks of kind, release and requirements, to dlopen and
 * the package's Register procedures; only a package that passes them all enters the list.
 * Unloading is refused while another package requires this one or a designed root holds its
 * components, and otherwise withdraws the registrations before the library closes. The list shares
 * one state with the designed roots, which designers add and remove as they come and go.
 */
#include "designide/DesignPackages.h"

#include "designide/DesignIntf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace vcl {

namespace fs = std::filesystem;

namespace {

// The loaded packages and the designed roots: the designer layer's one place
// for them, as the registry is.
struct TPackageState {
    // A list and not a vector: LoadDesignPackage hands out references and FindPackage pointers to
    // its elements, which must stay valid while other packages come and go.
    std::list<TDesignPackage> Packages;
    std::vector<TComponent*> Roots;
};

TPackageState& State() {
    static TPackageState s;
    return s;
}

[[noreturn]] void Refuse(const String& FileName, const String& Why) {
    throw EDesignPackageError("Cannot load design package " + FileName + ": " + Why);
}

String LibraryFileName(const String& Package) { return "lib" + Package + ".so"; }

// Whether the library of Package is mapped into the process.
bool IsLoadedLibrary(const String& Package) {
    struct TSearch {
        String Prefix;
        bool Found = false;
    } search{LibraryFileName(Package)};
    dl_iterate_phdr(
        [](dl_phdr_info* Info, std::size_t, void* Data) {
            auto& s = *static_cast<TSearch*>(Data);
            const String name = fs::path(Info->dlpi_name ? Info->dlpi_name : "").filename();
            // libvcl280.so, libvcl280.so.1, libvcl280.so.1.0.0
            if (name == s.Prefix || name.rfind(s.Prefix + ".", 0) == 0) s.Found = true;
            return s.Found ? 1 : 0;
        },
        &search);
    return search.Found;
}

// A required package is present when it is loaded already or its library is in
// one of Folders.
bool IsPresent(const String& Package, const std::vector<String>& Folders) {
    // The process is asked first, since a library loaded from elsewhere need not lie in these
    // folders. The folder test sees only that the file exists; whether it loads shows at dlopen.
    // An error while asking counts as not there.
    if (IsLoadedLibrary(Package)) return true;
    std::error_code ec;
    return std::any_of(Folders.begin(), Folders.end(), [&](const String& Folder) {
        return fs::exists(fs::path(Folder) / LibraryFileName(Package), ec);
    });
}

// Accepts a package name in any case, the file name exactly as it was loaded, or another spelling
// of the same path. The plain comparisons run over the whole list before the file system is asked.
// Null when nothing matches.
const TDesignPackage* FindPackage(const String& Package) {
    for (const TDesignPackage& p : State().Packages)
        if (SameText(p.Attributes.Name, Package) || p.FileName == Package) return &p;
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(fs::path(Package), ec);
    for (const TDesignPackage& p : State().Packages)
        if (!ec && fs::weakly_canonical(fs::path(p.FileName), ec) == wanted) return &p;
    return nullptr;
}

// A package's classes are those its library defines and those it put on the
// palette: most packages register classes of a run-time library they require.
bool ClassOfPackage(TClass C, const TDesignPackage& Package) {
    // Walks up the ancestors, so a class from elsewhere that descends from one of the package's
    // classes counts too: it would lose its base when the library closes.
    for (; C; C = C->Parent)
        if (C->Module == Package.Module ||
            SameText(DesignRegistry().PackageOf(C), Package.Attributes.Name))
            return true;
    return false;
}

// The first component of Root's owner tree (Root included) of a class of Package.
TComponent* HolderOf(TComponent* Root, const TDesignPackage& Package) {
    // Follows ownership, not parents, and so reaches components that are no controls. Root itself
    // is tested before what it owns.
    if (ClassOfPackage(Root->ClassType(), Package)) return Root;
    for (Integer i = 0; i < Root->ComponentCount(); ++i)
        if (TComponent* c = HolderOf(Root->Components(i), Package)) return c;
    return nullptr;
}

// The folder of the library this code is in.
fs::path OwnLibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&OwnLibraryFolder), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    return fs::canonical(fs::path(info.dli_fname), ec).parent_path();
}

} // namespace

String DesignerReleaseSuffix() { return VELTA_LIBSUFFIX; }

std::vector<String> DesignPackageSearchPath() {
    std::vector<String> folders;
    if (const char* path = std::getenv("VELTA_PACKAGE_PATH"); path && *path) {
        String p = path;
        std::size_t pos = 0;
        // Empty entries are passed over: "a::b" gives "a" and "b". The last entry has no colon
        // behind it, so the end of the text stands in for one, and the step past it ends the loop.
        while (pos <= p.size()) {
            std::size_t colon = p.find(':', pos);
            if (colon == String::npos) colon = p.size();
            if (colon > pos) folders.push_back(p.substr(pos, colon - pos));
            pos = colon + 1;
        }
        return folders;
    }
    std::error_code ec;
    const fs::path installed = OwnLibraryFolder() / "velta" / "design";
    if (fs::is_directory(installed, ec)) return {installed.string()};
    return {VELTA_BUILD_DESIGN_PACKAGE_DIR};
}

std::vector<String> FindDesignPackages() {
    struct TFound {
        String File;
        TPackageAttributes Attributes;
    };
    std::vector<String> files;
    for (const String& folder : DesignPackageSearchPath()) {
        std::error_code ec;
        std::vector<String> here;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            const String name = e.path().filename();
            // The library itself, not its version links.
            if (name.rfind("lib", 0) == 0 && name.size() > 6 &&
                name.compare(name.size() - 3, 3, ".so") == 0)
                here.push_back(e.path().string());
        }
        // Directory order is not fixed. Sorting within each folder makes the list repeatable,
        // while the folders keep the order of the search path.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    // Required packages first, so each Register finds what it builds on; the
    // rest keep their order.
    std::vector<TFound> found;
    for (const String& f : files) {
        TFound x{f, {}};
        // A file that cannot be opened stays in the list with empty attributes, so that loading it
        // later reports the reason instead of the file just dropping out.
        try {
            if (auto a = ReadPackageAttributes(f)) x.Attributes = *a;
        } catch (const EFOpenError&) {
        }
        found.push_back(std::move(x));
    }
    std::vector<String> ordered;
    std::vector<bool> placed(found.size(), false);
    // Depth-first: a package is placed after those it requires. The depth limit ends circular
    // requirements. With A and B requiring each other, the calls go A, B, A, B at depths 0 to 3;
    // the last is over the limit of 2, so the inner A is placed, then B.
    auto place = [&](auto& self, std::size_t i, int depth) -> void {
        if (placed[i] || depth > static_cast<int>(found.size())) return;
        for (const String& r : found[i].Attributes.Requires)
            for (std::size_t j = 0; j < found.size(); ++j)
                if (j != i && SameText(found[j].Attributes.Name, r)) self(self, j, depth + 1);
        // A circular requirement may have placed this package during the loop above; without the
        // second test it would be listed twice.
        if (placed[i]) return;
        placed[i] = true;
        ordered.push_back(found[i].File);
    };
    for (std::size_t i = 0; i < found.size(); ++i)
        place(place, i, 0);
    return ordered;
}

HMODULE ModuleOfHandle(void* Handle) {
    link_map* map = nullptr;
    if (!Handle || dlinfo(Handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return 0;
    // The same start that class information records (see ModuleOfAddress): the
    // lowest loaded page of the object.
    struct TSearch {
        const char* Name;
        ElfW(Addr) Base;
        HMODULE Found = 0;
    } search{map->l_name, map->l_addr};
    dl_iterate_phdr(
        [](dl_phdr_info* Info, std::size_t, void* Data) {
            auto& s = *static_cast<TSearch*>(Data);
            if (Info->dlpi_addr != s.Base || !Info->dlpi_name ||
                std::strcmp(Info->dlpi_name, s.Name) != 0)
                return 0;
            // Rounds a segment's address down to its page: with pages of 4096 bytes, 0x1234
            // becomes 0x1000. The lowest result over the loadable segments is the start.
            const auto mask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
            std::uintptr_t start = UINTPTR_MAX;
            for (ElfW(Half) i = 0; i < Info->dlpi_phnum; ++i)
                if (Info->dlpi_phdr[i].p_type == PT_LOAD)
                    start = std::min(start, Info->dlpi_addr + (Info->dlpi_phdr[i].p_vaddr & mask));
            s.Found = start;
            return 1;
        },
        &search);
    return search.Found;
}

// What the attributes can tell is checked before dlopen, because opening the library already runs
// its static initialisers. Once a handle exists, each refusal closes it first. The reference
// returned stays valid until the package is unloaded.
const TDesignPackage& LoadDesignPackage(const String& FileName) {
    // The designer's pages come first on the palette, whatever loads first.
    RegisterStandardPages();
    std::optional<TPackageAttributes> attributes;
    try {
        attributes = ReadPackageAttributes(FileName);
    } catch (const EFOpenError& e) {
        Refuse(FileName, e.Message());
    }
    if (!attributes) Refuse(FileName, "the file carries no package attributes");
    const TPackageAttributes& a = *attributes;
    if (a.Kind == TPackageKind::pkRunOnly) Refuse(FileName, a.Name + " is a run-only package");
    const String suffix = DesignerReleaseSuffix();
    if (ReleaseSuffix(a.Name) != suffix)
        Refuse(FileName, a.Name + " is built for release " + ReleaseSuffix(a.Name) +
                             "; this designer is release " + suffix);
    if (const TDesignPackage* p = FindPackage(a.Name))
        Refuse(FileName, a.Name + " is loaded already (from " + p->FileName + ")");
    std::vector<String> folders = DesignPackageSearchPath();
    folders.push_back(fs::path(FileName).parent_path().string());
    for (const String& r : a.Requires) {
        if (ReleaseSuffix(r) != suffix)
            Refuse(FileName, "it requires " + r + ", of release " + ReleaseSuffix(r) +
                                 "; this designer is release " + suffix);
        if (!IsPresent(r, folders)) Refuse(FileName, "it requires " + r + ", which is not present");
    }

    // A name without a folder would send dlopen to the system's library path.
    void* handle = dlopen(fs::absolute(FileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a Register. dlerror
    // clears its message when read, hence the one call.
    if (!handle) {
        const char* error = dlerror();
        Refuse(FileName, error ? error : "dlopen failed");
    }
    const HMODULE module = ModuleOfHandle(handle);
    // dlsym also searches the package's dependencies: only its own list counts.
    const auto* units =
        static_cast<const TRegistrationUnit*>(dlsym(handle, RegistrationUnitsSymbol));
    if (!units || detail::ModuleOfAddress(units) != module || !units[0].Register) {
        dlclose(handle);
        Refuse(FileName, a.Name + " has no Register");
    }
    TDesignRegistry& registry = DesignRegistry();
    registry.BeginPackageRegistration(a.Name);
    // The texts are copied out before the library closes: the exception and the
    // unit's name live in it.
    std::optional<String> failure;
    for (const TRegistrationUnit* unit = units; unit->Register && !failure; ++unit) {
        const String unitName = unit->Name ? unit->Name : "?";
        try {
            unit->Register();
        } catch (const std::exception& e) {
            failure = "Register of " + unitName + " raised " + e.what();
        } catch (...) {
            failure = "Register of " + unitName + " raised an exception";
        }
    }
    // The bracket closes first, then the registrations made so far are withdrawn, and the library
    // goes last, because they may refer to classes and code inside it.
    if (failure) {
        registry.EndPackageRegistration();
        registry.WithdrawRegistrations(a.Name);
        dlclose(handle);
        Refuse(FileName, *failure);
    }
    registry.EndPackageRegistration();
    State().Packages.push_back({FileName, a, handle, module});
    return State().Packages.back();
}

void UnloadDesignPackage(const String& Package) {
    const TDesignPackage* p = FindPackage(Package);
    if (!p)
        throw EDesignPackageError("Cannot unload " + Package +
                                  ": no such design package is loaded");
    // Package may be a file name, while requirements and registrations go by the package's own
    // name.
    const String name = p->Attributes.Name;
    for (const TDesignPackage& other : State().Packages)
        for (const String& r : other.Attributes.Requires)
            if (&other != p && SameText(r, name))
                throw EDesignPackageError("Cannot unload " + name + ": " + other.Attributes.Name +
                                          " requires it");
    // A component whose class lives in the library would be left with its methods and class
    // information unmapped.
    for (TComponent* root : State().Roots)
        if (TComponent* c = HolderOf(root, *p))
            throw EDesignPackageError("Cannot unload " + name + ": the designed " + root->Name() +
                                      " holds " + (c == root ? String() : c->Name() + " ") +
                                      "of class " + c->ClassName() + " from it");
    DesignRegistry().WithdrawRegistrations(name);
    // Kept aside because p dies with its list element in the next statement.
    void* handle = p->Handle;
    State().Packages.remove_if([p](const TDesignPackage& x) { return &x == p; });
    dlclose(handle);
}

std::vector<const TDesignPackage*> LoadedDesignPackages() {
    std::vector<const TDesignPackage*> v;
    for (const TDesignPackage& p : State().Packages)
        v.push_back(&p);
    return v;
}

void AddDesignedRoot(TComponent* Root) {
    if (Root) State().Roots.push_back(Root);
}

void RemoveDesignedRoot(TComponent* Root) { std::erase(State().Roots, Root); }

} // namespace vcl
