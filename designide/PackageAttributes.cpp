/*
 * Finds the package note in an ELF library and turns its text into TPackageAttributes.
 * ReadPackageAttributes maps the file for ParsePackageAttributes, which checks the header and
 * section table, finds the note section by name and passes it to ParseNotes; the matching note's
 * text goes to ParseText. TElfView does not check ranges in Read or At, so the caller has to prove
 * them first. Bad content ends as nullopt, while trouble opening or mapping the file raises
 * EFOpenError.
 */
#include "designide/PackageAttributes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr char NoteSection[] = ".note.velta.package";
constexpr char NoteOwner[] = "Velta";
constexpr std::uint32_t NoteType = 1;
constexpr std::uint32_t SHT_NOTE_TYPE = 7;

// A bounds-checked view of the file's bytes in its own byte order.
class TElfView {
public:
    TElfView(const std::uint8_t* Data, std::size_t Size, bool Big)
        : FData(Data), FSize(Size), FBig(Big) {}
    // Comparing Count with the remaining bytes avoids the sum Offset + Count, which could wrap.
    // With FSize 100, Offset 90 and Count 20, the test 20 <= 10 fails.
    bool Has(std::uint64_t Offset, std::uint64_t Count) const {
        return Offset <= FSize && Count <= FSize - Offset;
    }
    // Builds the number from its most significant byte down, so little-endian data is read from
    // the last byte back: bytes 34 12 give 0x1234. The range is not checked here, and at most 8
    // Bytes fit the result.
    std::uint64_t Read(std::uint64_t Offset, unsigned Bytes) const {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < Bytes; ++i) {
            const std::uint8_t b = FData[Offset + (FBig ? i : Bytes - 1 - i)];
            v = (v << 8) | b;
        }
        return v;
    }
    const std::uint8_t* At(std::uint64_t Offset) const { return FData + Offset; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    bool FBig;
};

struct TSection {
    std::uint64_t Name, Type, Offset, Size;
};

std::optional<TPackageAttributes> ParseText(const char* Text, std::size_t Size) {
    TPackageAttributes a;
    bool named = false;
    std::size_t pos = 0;
    // strnlen ends the text at the first NUL, or at Size when there is none, so a terminator
    // counted in the note's size does not reach the last value.
    const String text(Text, strnlen(Text, Size));
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == String::npos) end = text.size();
        const String line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == String::npos) continue;
        const String key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "name") {
            a.Name = value;
            // A repeated name replaces the earlier one, and an empty last one makes the whole text
            // count as unnamed, hence nullopt.
            named = !value.empty();
        } else if (key == "description") {
            a.Description = value;
        } else if (key == "kind") {
            if (value == "design-only")
                a.Kind = TPackageKind::pkDesignOnly;
            else if (value == "run-only")
                a.Kind = TPackageKind::pkRunOnly;
            else
                return std::nullopt;
        } else if (key == "requires") {
            // Entries add up over several requires lines; blanks around them and empty entries
            // drop out, so "a, ,b" gives a and b.
            std::size_t p = 0;
            while (p < value.size()) {
                std::size_t comma = value.find(',', p);
                if (comma == String::npos) comma = value.size();
                const String r = Trim(value.substr(p, comma - p));
                if (!r.empty()) a.Requires.push_back(r);
                p = comma + 1;
            }
        } else if (key == "implicit-build") {
            a.ImplicitBuild = value != "off";
        }
        // Other keys are for later releases.
    }
    if (!named) return std::nullopt;
    return a;
}

// The notes of one SHT_NOTE section: the first of owner "Velta" and our type.
std::optional<TPackageAttributes> ParseNotes(const TElfView& V, const TSection& S) {
    std::uint64_t p = S.Offset;
    const std::uint64_t end = S.Offset + S.Size;
    // p never passes end, because next > end is rejected below; otherwise this unsigned difference
    // would wrap. The 12 bytes are the three words of a note header.
    while (end - p >= 12) {
        const std::uint64_t nameSize = V.Read(p, 4), descSize = V.Read(p + 4, 4);
        const std::uint64_t type = V.Read(p + 8, 4);
        const std::uint64_t name = p + 12;
        // Name and description are each padded to 4 bytes: a nameSize of 6 takes 8, so desc is p +
        // 20. The sums are 64-bit, so the 32-bit sizes cannot wrap them.
        const std::uint64_t desc = name + (nameSize + 3) / 4 * 4;
        const std::uint64_t next = desc + (descSize + 3) / 4 * 4;
        if (desc > end || next > end || next <= p) return std::nullopt;
        if (type == NoteType && nameSize == sizeof NoteOwner &&
            std::memcmp(V.At(name), NoteOwner, sizeof NoteOwner) == 0)
            return ParseText(reinterpret_cast<const char*>(V.At(desc)), descSize);
        p = next;
    }
    return std::nullopt;
}

} // namespace

String PackageKindText(TPackageKind Kind) {
    return Kind == TPackageKind::pkDesignOnly ? "design-only" : "run-only";
}

// Walks back over trailing digits: for "vcl280" i stops at 3; with no digits it stays at the size
// and substr gives an empty string.
String ReleaseSuffix(const String& PackageName) {
    std::size_t i = PackageName.size();
    while (i > 0 && PackageName[i - 1] >= '0' && PackageName[i - 1] <= '9')
        --i;
    return PackageName.substr(i);
}

std::optional<TPackageAttributes> ParsePackageAttributes(const std::uint8_t* Data,
                                                         std::size_t Size) {
    if (!Data || Size < 16 ||
        std::memcmp(Data,
                    "\x7F"
                    "ELF",
                    4) != 0)
        return std::nullopt;
    const std::uint8_t cls = Data[4], order = Data[5];
    if ((cls != 1 && cls != 2) || (order != 1 && order != 2)) return std::nullopt;
    const bool wide = cls == 2;
    const TElfView v(Data, Size, order == 2);
    // Header fields of ELF32 / ELF64.
    const std::uint64_t headerSize = wide ? 64 : 52;
    if (!v.Has(0, headerSize)) return std::nullopt;
    const std::uint64_t shoff = wide ? v.Read(0x28, 8) : v.Read(0x20, 4);
    const std::uint64_t shentsize = v.Read(wide ? 0x3A : 0x2E, 2);
    const std::uint64_t shnum = v.Read(wide ? 0x3C : 0x30, 2);
    const std::uint64_t shstrndx = v.Read(wide ? 0x3E : 0x32, 2);
    const std::uint64_t entryMin = wide ? 64 : 40;
    if (shnum == 0 || shentsize < entryMin || shstrndx >= shnum) return std::nullopt;
    // shentsize is at least 40 here, so the division is defined. Once the whole table is known to
    // fit, section may read any entry with i < shnum.
    if (shnum > Size / shentsize || !v.Has(shoff, shnum * shentsize)) return std::nullopt;
    auto section = [&](std::uint64_t i) {
        const std::uint64_t e = shoff + i * shentsize;
        if (wide)
            return TSection{v.Read(e, 4), v.Read(e + 4, 4), v.Read(e + 0x18, 8),
                            v.Read(e + 0x20, 8)};
        return TSection{v.Read(e, 4), v.Read(e + 4, 4), v.Read(e + 0x10, 4), v.Read(e + 0x14, 4)};
    };
    const TSection names = section(shstrndx);
    if (!v.Has(names.Offset, names.Size)) return std::nullopt;
    for (std::uint64_t i = 0; i < shnum; ++i) {
        const TSection s = section(i);
        if (s.Type != SHT_NOTE_TYPE || s.Name >= names.Size || !v.Has(s.Offset, s.Size)) continue;
        const char* name = reinterpret_cast<const char*>(v.At(names.Offset + s.Name));
        const std::size_t room = names.Size - s.Name;
        if (strnlen(name, room) == sizeof NoteSection - 1 &&
            std::memcmp(name, NoteSection, sizeof NoteSection - 1) == 0)
            return ParseNotes(v, s);
    }
    return std::nullopt;
}

std::optional<TPackageAttributes> ReadPackageAttributes(const String& FileName) {
    // Does not return, and the code below relies on that: after fail a bad fd or map is not used.
    auto fail = [&](int Error) {
        throw EFOpenError("Cannot open file " + FileName + ": " + std::strerror(Error));
    };
    // Mapped, not read: only the headers and the note are touched of a library
    // that may hold megabytes of code and debug information.
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // errno is taken before close, which may overwrite it.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        fail(error ? error : EINVAL);
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of 0, so an empty file is answered here as one without attributes
    // rather than as an error.
    if (size == 0) {
        ::close(fd);
        return std::nullopt;
    }
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int error = errno;
    ::close(fd);
    if (map == MAP_FAILED) fail(error);
    std::optional<TPackageAttributes> a;
    try {
        a = ParsePackageAttributes(static_cast<const std::uint8_t*>(map), size);
    } catch (...) {
        ::munmap(map, size);
        throw;
    }
    ::munmap(map, size);
    return a;
}

} // namespace vcl
