/*
 * Turns component trees into form text and back, from strings, files or module resources, and
 * reads or writes a single property as text. Whole forms go through a TFormText and a TFormReader,
 * or a TFormWriter on the way out. The property functions first let WalkPath reduce a dotted path
 * to the object that holds the last property, then hand that object and the name to a reader or
 * writer.
 */
#include "vcl/classes/TextForm.h"

#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/Filer.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/Streams.h"
#include "vcl/classes/Strings.h"

#include <charconv>
#include <filesystem>

namespace vcl {

namespace {

// The object that holds the last property of Path, and that property's name.
struct TPathTarget {
    TObject* Object;
    // A view into the Path given to WalkPath, so it is valid only while that string lives.
    std::string_view Name;
};

// Follows all but the last segment of Path and leaves the last one unresolved. For
// Chart1.Bars[0].Value it finds the component Chart1, its property Bars and item 0 in turn, and
// returns that item with the name Value.
TPathTarget WalkPath(TObject* Instance, const String& Path) {
    auto unknown = [&]() -> TPathTarget {
        throw EPropertyError("Unknown property: '" + Path + "'");
    };
    TObject* obj = Instance;
    std::string_view rest(Path);
    for (;;) {
        std::size_t dot = rest.find('.');
        std::string_view name = rest.substr(0, dot);
        // Bars[2]: an item of a collection.
        Integer index = -1;
        if (std::size_t open = name.find('['); open != std::string_view::npos) {
            // For Bars[2] the length is 7 - 4 - 2 = 1, the text between the brackets.
            std::string_view digits = name.substr(open + 1, name.size() - open - 2);
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole text must be a number, so 2x fails. A number too large for Integer leaves
            // index at -1 and fails too.
            if (name.back() != ']' || digits.empty() || r.ptr != digits.data() + digits.size() ||
                index < 0)
                return unknown();
            name = name.substr(0, open);
        }
        if (name.empty()) return unknown();
        if (dot == std::string_view::npos) {
            if (index >= 0) return unknown();
            return {obj, name};
        }
        TObject* next = nullptr;
        // A published property hides an owned component of the same name; one that is not an
        // object ends the walk as unknown.
        PPropInfo p = FindPropInfo(obj->ClassType(), name);
        if (p && p->PropType->Kind == TTypeKind::tkClass) {
            next = std::get<TObject*>(p->Get(obj));
            if (!next) throw EPropertyError("Property " + String(name) + " is nil");
        } else if (auto* c = dynamic_cast<TComponent*>(obj); c && !p) {
            next = c->FindComponent(String(name));
        }
        if (next && index >= 0) {
            auto* collection = dynamic_cast<TCollection*>(next);
            next = collection ? collection->Items(index) : nullptr;
        }
        if (!next) return unknown();
        obj = next;
        rest = rest.substr(dot + 1);
    }
}

TComponent* DefaultRoot(TObject* Instance, TComponent* Root) {
    return Root ? Root : dynamic_cast<TComponent*>(Instance);
}

} // namespace

// ---------------------------------------------------------------- forms

TComponent* ReadComponentText(const String& Text, const String& FileName, TComponent* Owner,
                              TFormReadMode Mode) {
    TFormText text(Text);
    TFormReader reader(text.Text(), FileName, Mode);
    return reader.ReadRootComponent(nullptr, Owner);
}

void ReadComponentText(TComponent* Root, const String& Text, const String& FileName,
                       TFormReadMode Mode) {
    TFormText text(Text);
    TFormReader reader(text.Text(), FileName, Mode);
    reader.ReadRootComponent(Root);
}

TComponent* ReadComponentFile(const String& FileName, TComponent* Owner, TFormReadMode Mode) {
    // Opened before the folder scope begins, so a missing file raises first. The scope lasts until
    // the read is done.
    TFileStream file(FileName, fmOpenRead);
    // Files the form names relative to itself are found beside it.
    const TFormFolderScope folder(std::filesystem::absolute(FileName).parent_path().string());
    return ReadComponentText(file.ReadAll(), FileName, Owner, Mode);
}

String WriteComponentText(TComponent* Root, bool Ascii) {
    String text;
    TFormWriter writer(text);
    writer.SetAscii(Ascii);
    writer.WriteRootComponent(Root);
    return text;
}

void WriteComponentFile(const String& FileName, TComponent* Root) {
    // The text is complete before the file is created, so a component that fails to write leaves
    // an existing file alone.
    String text = WriteComponentText(Root);
    TFileStream file(FileName, fmCreate);
    file.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

// ---------------------------------------------------------------- form resources

namespace {

// False means only that the resource is missing; errors while reading it pass on as exceptions.
bool ReadFormResource(HINSTANCE Module, const String& ResName, TComponent* Instance) {
    HRSRC res = FindResource(Module, ResName, RT_RCDATA);
    if (!res) return false;
    TFormText text(std::string_view(static_cast<const char*>(LoadResource(Module, res)),
                                    SizeofResource(Module, res)));
    TFormReader reader(text.Text(), ResName);
    reader.ReadRootComponent(Instance);
    return true;
}

} // namespace

void ReadComponentRes(HINSTANCE Module, const String& ResName, TComponent* Instance) {
    if (!ReadFormResource(Module, ResName, Instance))
        throw EResNotFound("Resource " + ResName + " not found");
}

bool InitComponentRes(TComponent* Instance, TClass AClass) {
    return ReadFormResource(FindClassHInstance(AClass), UpperCase(AClass->Name), Instance);
}

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
    std::vector<TClass> chain;
    // Collected from the class upwards, without RootAncestor and TComponent, then walked backwards
    // so that ancestors load first.
    for (TClass c = Instance->ClassType(); c && c != RootAncestor && c != ClassOf<TComponent>();
         c = c->Parent)
        chain.push_back(c);
    bool any = false;
    // The call stands left of the || so that it runs for each class, even after one has succeeded.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        any = InitComponentRes(Instance, *it) || any;
    return any;
}

// ---------------------------------------------------------------- property text

String GetPropText(TObject* Instance, const String& Path, TComponent* Root) {
    TPathTarget target = WalkPath(Instance, Path);
    String text;
    TFormWriter writer(text, true);
    // The writer goes first, so a published Count wins over the line or item count below.
    if (writer.WriteValueText(target.Object, target.Name, DefaultRoot(Instance, Root))) return text;
    // The number of lines of a list or items of a collection, which publish no Count.
    if (SameText(String(target.Name), "Count")) {
        if (auto* strings = dynamic_cast<TStrings*>(target.Object))
            return IntToStr(strings->Count());
        if (auto* collection = dynamic_cast<TCollection*>(target.Object))
            return IntToStr(collection->Count());
    }
    throw EPropertyError("Unknown property: '" + Path + "'");
}

void SetPropText(TObject* Instance, const String& Path, const String& Text, TComponent* Root) {
    TPathTarget target = WalkPath(Instance, Path);
    bool found;
    // Reader and parser errors become EPropertyError with the same message, so callers have one
    // type to catch. A name the reader does not find is reported separately, through found.
    try {
        TFormReader reader(Text, {});
        found = reader.ReadValueText(target.Object, target.Name, Path, DefaultRoot(Instance, Root));
    } catch (const EFilerError& e) {
        throw EPropertyError(e.Message());
    } catch (const EParserError& e) {
        throw EPropertyError(e.Message());
    }
    if (!found) throw EPropertyError("Unknown property: '" + Path + "'");
}

} // namespace vcl
