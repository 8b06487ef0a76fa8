// Resources: data that each library embeds at build time (velta_add_resources in
// cmake/VeltaResources.cmake) and registers under its own module handle.
//
//   vcl::TResourceStream form(vcl::HInstance(), "TMVDBADDRESS_FRAME", vcl::RT_RCDATA);
//   vcl::String caption = vcl::LoadResString(vcl::HInstance(), 65521);
//
// Every lookup looks only in the module it is given, so a same-named resource of
// another library never shadows a library's own. Names compare case-insensitively;
// a name is a string or a 16-bit id ("#12" is the id 12).
#pragma once

#include "vcl/classes/Streams.h"

#include <vector>

namespace vcl {

// A loaded module (a shared library or the program); 0 is no module.
using HMODULE = TModuleHandle;
using HINSTANCE = HMODULE;

// Resource types.
inline constexpr Word RT_CURSOR = 1;
inline constexpr Word RT_BITMAP = 2;
inline constexpr Word RT_STRING = 6;
inline constexpr Word RT_RCDATA = 10;
inline constexpr Word RT_GROUP_CURSOR = 12;

// US English, the language every embedded resource records.
inline constexpr Word LANG_EN_US = 1033;

namespace detail {

// One embedded resource, as velta-rc lays it out: a type, a name (Name, or Id
// when Name is null), and bytes followed by a NUL that Size does not count.
struct TResourceData {
    Word Type;
    Word Id;
    const char* Name;
    Word Language;
    const std::uint8_t* Data;
    Cardinal Size;
};

// Registers a module's table of resources while the module is loaded.
class TResourceRegistrar {
public:
    template <std::size_t N>
    explicit TResourceRegistrar(const TResourceData (&Table)[N]) : TResourceRegistrar(Table, N) {}
    TResourceRegistrar(const TResourceData* Table, std::size_t Count);
    ~TResourceRegistrar();
    TResourceRegistrar(const TResourceRegistrar&) = delete;
    TResourceRegistrar& operator=(const TResourceRegistrar&) = delete;

private:
    const TResourceData* FTable;
};

} // namespace detail

// The module the calling code belongs to: the library (or program) that compiled
// the call, found from the address of this function's copy in that module.
static inline HINSTANCE HInstance() {
    static const HINSTANCE Instance =
        detail::ModuleOfAddress(reinterpret_cast<const void*>(&HInstance));
    return Instance;
}

// The module that defines a class: where its form resource lives.
inline HINSTANCE FindClassHInstance(TClass AClass) { return AClass ? AClass->Module : 0; }

// A resource's name or type: a string or a 16-bit id.
class TResourceName {
public:
    TResourceName(Integer Id) : FId(Id) {}
    // "#12" names the id 12.
    TResourceName(const char* Name) : TResourceName(String(Name)) {}
    TResourceName(const String& Name);

    bool IsId() const { return FIsId; }
    Integer Id() const { return FId; }
    const String& Name() const { return FName; }
    // The name, or "#12" for an id.
    String ToString() const;

private:
    bool FIsId = true;
    Integer FId = 0;
    String FName;
};

// A found resource; its bytes live as long as its module.
using HRSRC = const detail::TResourceData*;

// The resource Name of type Type in Module; null when the module has none.
HRSRC FindResource(HMODULE Module, const TResourceName& Name, const TResourceName& Type);
// The resource's bytes (followed by a NUL that SizeofResource does not count).
const void* LoadResource(HMODULE Module, HRSRC ResInfo);
Cardinal SizeofResource(HMODULE Module, HRSRC ResInfo);
Word LanguageOfResource(HRSRC ResInfo);

// Every resource of Module, in the order its library lists them.
std::vector<HRSRC> EnumResources(HMODULE Module);

// The string-table entry Id of the module; empty when it has none.
String LoadResString(HINSTANCE Instance, Integer Id);

// One image of a group cursor: hot spot and size in pixels, and the image as the
// cursor file held it (a bitmap header with colours and a one-bit mask below
// them, the header's height counting both; or PNG data).
struct TCursorImage {
    Integer Width = 0;
    Integer Height = 0;
    TPoint HotSpot;
    Word BitCount = 0;
    const std::uint8_t* Bits = nullptr;
    Cardinal Size = 0;
};

// The images of the group cursor Name in Module, in file order; empty when the
// module has no such cursor.
std::vector<TCursorImage> FindCursorImages(HMODULE Module, const TResourceName& Name);

// A read-only stream over a resource of a module. Raises EResNotFound
// "Resource X not found" when the module has no such resource.
class TResourceStream : public TCustomMemoryStream {
    VCL_CLASS(TResourceStream, TCustomMemoryStream)
public:
    TResourceStream(HINSTANCE Instance, const TResourceName& ResName, const TResourceName& ResType);
};

} // namespace vcl
