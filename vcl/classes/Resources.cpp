/*
 * Finds resources by module, type and name or id in tables that registrars enter on construction
 * and withdraw on destruction. A lookup turns name and type into a key and asks the module's
 * index, which yields a pointer to the table entry; the Load and Sizeof functions merely read that
 * entry. The string, cursor and stream helpers are built on the same lookup. Handles and data
 * pointers refer to the registered tables, so they must not be used after a table's module
 * unloads.
 */
#include "vcl/classes/Resources.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace vcl {

namespace {

// A resource's identity within its module: type, id, and the upper-case name
// (empty for an id).
using TResourceKey = std::tuple<Word, Integer, String>;

// A named entry becomes {type, 0, "MAIN"}, one with an id {type, 12, ""}. Upper-casing here and in
// the lookup's KeyOf makes names match regardless of case; both must build keys the same way.
TResourceKey KeyOf(const detail::TResourceData& R) {
    return {R.Type, R.Name ? 0 : R.Id, R.Name ? UpperCase(R.Name) : String()};
}

// The resources of every loaded module, by module. The platform's one place for
// them: modules enter when they load and leave when they unload.
class TResourceRegistry {
public:
    static TResourceRegistry& Instance() {
        // Made on first use, so a registrar constructed during static initialization can rely on
        // it. Its construction then ends before that registrar's does, so it is destroyed after
        // it.
        static TResourceRegistry registry;
        return registry;
    }

    // A module may register several tables; the index spans them all, and emplace leaves an
    // existing key alone.
    void Add(HMODULE Module, const detail::TResourceData* Table, std::size_t Count) {
        TModuleResources& m = FModules[Module];
        m.Tables.push_back({Table, Count});
        // A module's first entry of a name wins; velta-rc refuses duplicates anyway.
        for (std::size_t i = 0; i < Count; ++i)
            m.Index.emplace(KeyOf(Table[i]), &Table[i]);
    }

    void Remove(const detail::TResourceData* Table) {
        // Only the table is known here, not its module, so the modules are searched for it.
        for (auto it = FModules.begin(); it != FModules.end(); ++it) {
            auto& tables = it->second.Tables;
            auto t = std::find_if(tables.begin(), tables.end(),
                                  [Table](const TTable& x) { return x.Data == Table; });
            if (t == tables.end()) continue;
            tables.erase(t);
            // The index is rebuilt rather than stripped of the table's keys, because an entry that
            // went may have hidden one of the same key in a later table, which must now be found.
            // A module without tables is dropped altogether.
            if (tables.empty())
                FModules.erase(it);
            else
                Reindex(it->second);
            return;
        }
    }

    // Walks the tables instead of the index, so entries hidden by an earlier one of the same key
    // are listed too, in order of registration.
    std::vector<HRSRC> All(HMODULE Module) const {
        std::vector<HRSRC> all;
        auto m = FModules.find(Module);
        if (m == FModules.end()) return all;
        for (const TTable& t : m->second.Tables)
            for (std::size_t i = 0; i < t.Count; ++i)
                all.push_back(&t.Data[i]);
        return all;
    }

    HRSRC Find(HMODULE Module, const TResourceKey& Key) const {
        auto m = FModules.find(Module);
        if (m == FModules.end()) return nullptr;
        auto r = m->second.Index.find(Key);
        return r == m->second.Index.end() ? nullptr : r->second;
    }

private:
    struct TTable {
        const detail::TResourceData* Data;
        std::size_t Count;
    };
    struct TModuleResources {
        std::vector<TTable> Tables;
        std::map<TResourceKey, HRSRC> Index;
    };

    // Goes through the tables in their registration order, so the first entry of a key wins as it
    // does in Add.
    static void Reindex(TModuleResources& M) {
        M.Index.clear();
        for (const TTable& t : M.Tables)
            for (std::size_t i = 0; i < t.Count; ++i)
                M.Index.emplace(KeyOf(t.Data[i]), &t.Data[i]);
    }

    std::unordered_map<HMODULE, TModuleResources> FModules;
};

TResourceKey KeyOf(const TResourceName& Name, const TResourceName& Type) {
    // Types are ids; a named type finds nothing.
    if (!Type.IsId() || Type.Id() < 0 || Type.Id() > 0xFFFF) return {0, -1, {}};
    const Word type = static_cast<Word>(Type.Id());
    if (Name.IsId()) return {type, Name.Id(), {}};
    return {type, 0, UpperCase(Name.Name())};
}

// Little-endian, put together byte by byte: 34 12 gives 0x1234. The data therefore needs no
// alignment and the host's byte order does not matter.
std::uint16_t ReadU16(const std::uint8_t* P) {
    return static_cast<std::uint16_t>(P[0] | (P[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* P) {
    return ReadU16(P) | (std::uint32_t{ReadU16(P + 2)} << 16);
}

} // namespace

namespace detail {

TResourceRegistrar::TResourceRegistrar(const TResourceData* Table, std::size_t Count)
    : FTable(Table) {
    // The table lies in the module that defines it, so its address tells which module to file it
    // under.
    TResourceRegistry::Instance().Add(ModuleOfAddress(Table), Table, Count);
}

TResourceRegistrar::~TResourceRegistrar() { TResourceRegistry::Instance().Remove(FTable); }

} // namespace detail

TResourceName::TResourceName(const String& Name) {
    // "#12" is the id 12, as resource scripts write it.
    Integer id = 0;
    // "#", "#-1" and "#1x" fail the digit test and stay names, as does a number that TryStrToInt
    // refuses.
    if (Name.size() > 1 && Name[0] == '#' &&
        std::all_of(Name.begin() + 1, Name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        TryStrToInt(Name.substr(1), id)) {
        FId = id;
        return;
    }
    FIsId = false;
    FName = Name;
}

String TResourceName::ToString() const { return IsId() ? "#" + IntToStr(FId) : FName; }

HRSRC FindResource(HMODULE Module, const TResourceName& Name, const TResourceName& Type) {
    return TResourceRegistry::Instance().Find(Module, KeyOf(Name, Type));
}

std::vector<HRSRC> EnumResources(HMODULE Module) {
    return TResourceRegistry::Instance().All(Module);
}

// The module is not needed, since ResInfo already points at the entry itself. A null handle gives
// null here and 0 for the size, so a failed FindResource can be passed straight on.
const void* LoadResource(HMODULE, HRSRC ResInfo) { return ResInfo ? ResInfo->Data : nullptr; }

Cardinal SizeofResource(HMODULE, HRSRC ResInfo) { return ResInfo ? ResInfo->Size : 0; }

Word LanguageOfResource(HRSRC ResInfo) { return ResInfo ? ResInfo->Language : 0; }

String LoadResString(HINSTANCE Instance, Integer Id) {
    HRSRC r = FindResource(Instance, Id, RT_STRING);
    // The length comes from the entry, so the data needs no terminating zero. A missing string
    // reads as empty.
    return r ? String(reinterpret_cast<const char*>(r->Data), r->Size) : String();
}

std::vector<TCursorImage> FindCursorImages(HMODULE Module, const TResourceName& Name) {
    // The group directory: a 6-byte header (0, 2, count), then 14 bytes per image:
    // width, height with the mask, planes, bit count, size and the image's id.
    HRSRC group = FindResource(Module, Name, RT_GROUP_CURSOR);
    if (!group || group->Size < 6) return {};
    const std::uint8_t* p = group->Data;
    const std::uint16_t count = ReadU16(p + 4);
    // The directory must hold all the images it announces before any is read: 2 images need 6 + 28
    // = 34 bytes.
    if (group->Size < 6 + 14u * count) return {};
    std::vector<TCursorImage> images;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t* e = p + 6 + 14 * i;
        // Each image resource starts with the hot spot, then holds the image.
        HRSRC image = FindResource(Module, ReadU16(e + 12), RT_CURSOR);
        // The size in the directory must equal that of the image resource, and 4 bytes are needed
        // for the hot spot. One image that fails this discards the whole cursor, not just itself.
        if (!image || image->Size < 4 || image->Size != ReadU32(e + 8)) return {};
        TCursorImage c;
        c.Width = ReadU16(e);
        // The stored height counts image and mask together, so 64 stands for a cursor 32 high.
        c.Height = ReadU16(e + 2) / 2;
        c.BitCount = ReadU16(e + 6);
        c.HotSpot = Point(ReadU16(image->Data), ReadU16(image->Data + 2));
        // Bits points into the resource data behind the 4 bytes of the hot spot, and Size is
        // reduced to match. The caller does not own it.
        c.Bits = image->Data + 4;
        c.Size = image->Size - 4;
        images.push_back(c);
    }
    return images;
}

// ---------------------------------------------------------------- TResourceStream

VCL_IMPLEMENT_CLASS(TResourceStream, "TResourceStream", )

TResourceStream::TResourceStream(HINSTANCE Instance, const TResourceName& ResName,
                                 const TResourceName& ResType) {
    HRSRC r = FindResource(Instance, ResName, ResType);
    // Raised before the stream gets any data; a resource asked for by id is named as "#12" in the
    // message.
    if (!r) throw EResNotFound("Resource " + ResName.ToString() + " not found");
    SetPointer(LoadResource(Instance, r), SizeofResource(Instance, r));
}

} // namespace vcl
