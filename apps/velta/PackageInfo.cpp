// velta package-info FILE: a library's package attributes and resources.
// velta resource FILE KIND NAME -o OUT: one resource's bytes.
#include "Commands.h"

#include <designide/DesignPackages.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iostream>

namespace velta {

using namespace vcl;

namespace {

struct TKindName {
    Word Kind;
    const char* Name;
};
// Read in both directions, by KindText for printing and by ParseKind for the command line, so a
// kind added here works in both commands.
constexpr TKindName KindNames[] = {{RT_CURSOR, "CURSOR"},
                                   {RT_BITMAP, "BITMAP"},
                                   {RT_STRING, "STRING"},
                                   {RT_RCDATA, "RCDATA"},
                                   {RT_GROUP_CURSOR, "GROUP_CURSOR"}};

std::string KindText(Word Kind) {
    for (const TKindName& k : KindNames)
        if (k.Kind == Kind) return k.Name;
    return "#" + std::to_string(Kind);
}

// Takes a name in either case or a number with or without "#", so what KindText prints, such as
// "#300", can be typed back. The number must fit a 16-bit Word, 0 to 65535. Kind is unchanged when
// the result is false.
bool ParseKind(const std::string& S, Word& Kind) {
    for (const TKindName& k : KindNames)
        if (SameText(S, k.Name)) {
            Kind = k.Kind;
            return true;
        }
    Integer n = 0;
    if (!TryStrToInt(S[0] == '#' ? S.substr(1) : S, n) || n < 0 || n > 0xFFFF) return false;
    Kind = static_cast<Word>(n);
    return true;
}

// The library opened for its resources (its units' initialization registers
// them); closed again at the end.
class TOpenedLibrary {
public:
    // RTLD_LOCAL keeps the library's symbols from being used to resolve those of libraries loaded
    // later. When the constructor throws, the destructor does not run, so dlclose never gets a
    // null handle.
    explicit TOpenedLibrary(const std::string& FileName)
        : FHandle(dlopen(FileName.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
        if (!FHandle) {
            // dlerror may return null, which must not be added to a string.
            const char* error = dlerror();
            throw EFOpenError("Cannot load " + FileName + ": " + (error ? error : "dlopen failed"));
        }
    }
    ~TOpenedLibrary() { dlclose(FHandle); }
    // A copy would close the same handle twice.
    TOpenedLibrary(const TOpenedLibrary&) = delete;
    TOpenedLibrary& operator=(const TOpenedLibrary&) = delete;
    HMODULE Module() const { return ModuleOfHandle(FHandle); }

private:
    void* FHandle;
};

std::string QuotedText(const std::string& S) {
    std::string r = "'";
    for (char c : S)
        r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// A bitmap resource holds no file header; a file needs one so viewers open it.
std::string BitmapFile(const std::uint8_t* Data, Cardinal Size) {
    // Reads four bytes, lowest first, and gives 0 for a field that would run past the data. The
    // top byte is cast to unsigned before its shift so that it does not land in the sign bit of an
    // int.
    auto u32 = [&](Cardinal At) -> std::uint32_t {
        return At + 4 <= Size ? Data[At] | Data[At + 1] << 8 | Data[At + 2] << 16 |
                                    static_cast<std::uint32_t>(Data[At + 3]) << 24
                              : 0;
    };
    const std::uint32_t headerSize = u32(0);
    const std::uint32_t bitCount = Size >= 16 ? Data[14] | Data[15] << 8 : 0;
    const std::uint32_t compression = u32(16);
    std::uint32_t colours = u32(32);
    // In a palette bitmap a count of 0 stands for the full palette: 16 entries at 4 bits, 256 at
    // 8.
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    // With this compression a 40-byte header is followed by three 4-byte colour masks; larger
    // headers hold the masks themselves.
    const std::uint32_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
    // Where the pixels start, counted from the start of the file. For 8 bits with a full palette
    // that is 14 + 40 + 0 + 256 * 4 = 1078; for 24 bits without a palette it is 54.
    const std::uint32_t offset = 14 + headerSize + masks + colours * 4;
    const std::uint32_t fileSize = 14 + Size;
    std::string file = "BM";
    // "BM" and these three values make up the 14 bytes of the file header. Writing byte by byte,
    // lowest first, gives the same file on any machine.
    for (std::uint32_t v : {fileSize, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((v >> (8 * i)) & 0xFF);
    file.append(reinterpret_cast<const char*>(Data), Size);
    return file;
}

} // namespace

int PackageInfoCommand(const TArgs& Args) {
    if (Args.size() != 1) {
        std::cerr << "velta package-info: usage: velta package-info FILE\n";
        return 2;
    }
    const std::string& file = Args[0];
    try {
        // The attributes are asked for before TOpenedLibrary, so for a file without them this
        // command never gets to run the library's initialization.
        const std::optional<TPackageAttributes> a = ReadPackageAttributes(file);
        if (!a) {
            std::cerr << "velta package-info: " << file << " carries no package attributes\n";
            return 2;
        }
        std::cout << "name " << a->Name << "\n"
                  << "description " << QuotedText(a->Description) << "\n"
                  << "kind " << PackageKindText(a->Kind) << "\n";
        if (!a->Requires.empty()) {
            std::string list;
            for (const String& r : a->Requires)
                list += (list.empty() ? "" : ", ") + r;
            std::cout << "requires " << list << "\n";
        }
        // std::endl flushes here, so the attributes are out before the library is opened below.
        std::cout << "implicit-build " << (a->ImplicitBuild ? "on" : "off") << std::endl;
        TOpenedLibrary library(file);
        for (HRSRC r : EnumResources(library.Module()))
            std::cout << "resource " << KindText(r->Type) << " "
                      << (r->Name ? std::string(r->Name) : "#" + std::to_string(r->Id)) << " "
                      << r->Language << " " << r->Size << "\n";
    } catch (const Exception& e) {
        std::cerr << "velta package-info: " << e.Message() << '\n';
        return 2;
    }
    return 0;
}

int ResourceCommand(const TArgs& Args) {
    std::vector<std::string> words;
    std::string output;
    // A last -o without a value becomes a plain word; unless an earlier -o set it, output stays
    // empty and the usage text follows.
    for (std::size_t i = 0; i < Args.size(); ++i)
        if (Args[i] == "-o" && i + 1 < Args.size())
            output = Args[++i];
        else
            words.push_back(Args[i]);
    Word kind = 0;
    if (words.size() != 3 || output.empty() || !ParseKind(words[1], kind)) {
        std::cerr << "velta resource: usage: velta resource FILE KIND NAME -o OUT\n";
        return 2;
    }
    try {
        // Stays open to the end of the try block, since the resource's data is read from the
        // loaded module.
        TOpenedLibrary library(words[0]);
        const HMODULE module = library.Module();
        HRSRC r = FindResource(module, TResourceName(words[2]), kind);
        if (!r)
            throw EResNotFound("Resource " + words[2] + " of kind " + words[1] + " not found in " +
                               words[0]);
        const auto* data = static_cast<const std::uint8_t*>(LoadResource(module, r));
        const Cardinal size = SizeofResource(module, r);
        // Only a bitmap is changed on its way out; the bytes of other kinds are written exactly as
        // stored.
        const std::string bytes = kind == RT_BITMAP
                                      ? BitmapFile(data, size)
                                      : std::string(reinterpret_cast<const char*>(data), size);
        std::ofstream out(output, std::ios::binary);
        out << bytes;
        // One check covers both a file that could not be opened and a failed write, as buffered
        // bytes may reach the file only at the flush.
        if (!out.flush()) throw EFCreateError("Cannot create file " + output);
    } catch (const Exception& e) {
        std::cerr << "velta resource: " << e.Message() << '\n';
        return 2;
    }
    return 0;
}

} // namespace velta
