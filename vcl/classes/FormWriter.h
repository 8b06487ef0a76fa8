// TFormWriter: writes components in the text form format, storing only what
// differs from the defaults, in the canonical layout (two-space indents).
#pragma once

#include "vcl/classes/Filer.h"

#include <string_view>
#include <vector>

namespace vcl {

class TCollection;
class TPersistent;
class TStrings;
struct TKeptState;

class TFormWriter : public TWriter {
    VCL_CLASS(TFormWriter, TWriter)
public:
    // Appends to Output. OneLine writes lists, collections and binary data on one
    // line, as property text shows them.
    explicit TFormWriter(String& Output, bool OneLine = false);

    // Characters above 127 as #NNN codes, for tools that expect ASCII files.
    bool Ascii() const { return FAscii; }
    void SetAscii(bool Value) { FAscii = Value; }

    // The root, its properties and its children, recursively.
    void WriteRootComponent(TComponent* Root);
    // The value of the property Name of Instance (a published property or one that
    // Instance defines), whether or not it differs from its default; component
    // references are named as seen from Root. False when there is no such property.
    bool WriteValueText(TObject* Instance, std::string_view Name, TComponent* Root);

    TComponent* Root() const override { return FRoot; }
    void DefineProperty(const String& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    void WriteInteger(Int64 Value) override;
    void WriteFloat(double Value) override;
    void WriteString(const String& Value) override;
    void WriteIdent(const String& Value) override;
    void WriteBoolean(bool Value) override;
    void WriteListBegin() override;
    void WriteListEnd() override;

private:
    // ChildRoot: the root whose components are the children to write.
    void WriteComponent(TComponent* Component, TComponent* ChildRoot);
    void WriteProperties(TObject* Instance, TComponent* Context);
    void WriteKeptProperties(const TKeptState& Kept);
    // The name a defined property of the object being written was read under.
    std::string_view DefinedName(std::string_view Name) const;
    void WriteStrings(const TStrings& Strings);
    void WriteProperty(TObject* Instance, const TPropInfo& Prop, TComponent* Context);
    void WriteObjectProperty(TObject* Instance, const TPropInfo& Prop, TComponent* Context);
    void WriteCollection(TCollection* Collection, TComponent* Context);
    void WriteBinary(const std::uint8_t* Data, std::size_t Size);
    // The value alone, as the property's type writes it.
    void WriteValue(TObject* Instance, const TPropInfo& Prop);
    void WriteOrdinal(PTypeInfo Type, Int64 Value);
    void WriteSet(PTypeInfo Type, Int64 Bits);
    String ReferenceName(const TComponent* Component) const;

    void Indent(Integer Level);
    void BeginProperty(std::string_view Name);
    void EndProperty();
    void BeginValue();
    bool WantsDefined(const String& Name, bool HasData);

    String& FOut;
    bool FOneLine;
    bool FAscii = false;
    TComponent* FRoot = nullptr;
    Integer FLevel = 0;
    // "Font." while the properties of a sub-object are written.
    String FPrefix;
    // The object whose DefineProperties is running.
    const TPersistent* FDefining = nullptr;
    // Persistent sub-objects being written, to stop at a cycle.
    std::vector<const TObject*> FPath;
    // Where the next value goes: first after "=", or inside a list.
    Integer FListDepth = 0;
    bool FFirstValue = true;
    // WriteValueText: the defined property to write, and whether it was found.
    std::string_view FSeekName;
    bool FSeeking = false;
    bool FFound = false;
};

// 'it''s'#13#10: the form literal of a string. Ascii writes characters above 127
// as #NNN codes of their UTF-16 code units: 'caf'#233. Bytes that are not UTF-8
// are written as U+FFFD, so that the file stays UTF-8.
void AppendQuotedString(String& Out, std::string_view Value, bool Ascii = false);
// 2.5, 2.0, 1e-05: the form literal of a float, always read back as a float.
void AppendFloatLiteral(String& Out, double Value);
// {0A1B...}: binary data, 32 bytes a line at indent Level + 1, or all on one line.
void AppendBinaryLiteral(String& Out, const std::uint8_t* Data, std::size_t Size, Integer Level,
                         bool OneLine);

} // namespace vcl
