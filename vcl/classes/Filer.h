// Filers: what a persistent object sees of the text form reader and writer when
// it streams data that is no published property (DefineProperties).
#pragma once

#include "vcl/classes/Streams.h"

#include <functional>

namespace vcl {

class TComponent;
class TReader;
class TWriter;

// The kind of the next value in a form.
enum class TValueType : std::uint8_t {
    vaNull,       // nothing more in this list
    vaList,       // ( ... )
    vaInteger,    // 12, -3, $FF
    vaExtended,   // 2.5
    vaString,     // 'text' #13#10
    vaIdent,      // clBtnFace
    vaFalse,
    vaTrue,
    vaBinary,     // { 0A1B }
    vaSet,        // [fsBold]
    vaCollection, // < item ... end >
    vaNil
};

using TReaderProc = std::function<void(TReader& Reader)>;
using TWriterProc = std::function<void(TWriter& Writer)>;
using TStreamProc = std::function<void(TStream& Stream)>;

class TFiler : public TObject {
    VCL_CLASS(TFiler, TObject)
public:
    // The component whose form is being read or written.
    virtual TComponent* Root() const = 0;
    // A property stored by the object's own code: the reader calls ReadData when
    // the form has it; the writer calls WriteData when HasData is true.
    virtual void DefineProperty(const String& Name, const TReaderProc& ReadData,
                                const TWriterProc& WriteData, bool HasData) = 0;
    // The same for binary data, written as hexadecimal between braces.
    virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                      const TStreamProc& WriteData, bool HasData) = 0;
};

// Reads the values of one defined property, in order.
class TReader : public TFiler {
    VCL_CLASS(TReader, TFiler)
public:
    virtual TValueType NextValue() = 0;
    // Each raises EReadError "FILE:LINE: Invalid property value" on a value of another kind.
    virtual Int64 ReadInteger() = 0;
    virtual double ReadFloat() = 0;
    virtual String ReadString() = 0;
    virtual String ReadIdent() = 0;
    virtual bool ReadBoolean() = 0;
    virtual void ReadListBegin() = 0;
    virtual bool EndOfList() = 0;
    virtual void ReadListEnd() = 0;
};

// Writes the values of one defined property, in order.
class TWriter : public TFiler {
    VCL_CLASS(TWriter, TFiler)
public:
    virtual void WriteInteger(Int64 Value) = 0;
    virtual void WriteFloat(double Value) = 0;
    virtual void WriteString(const String& Value) = 0;
    virtual void WriteIdent(const String& Value) = 0;
    virtual void WriteBoolean(bool Value) = 0;
    virtual void WriteListBegin() = 0;
    virtual void WriteListEnd() = 0;
};

// The folder of the form file being read on this thread; empty while none is. A
// component that names a file relative to its form (a database file) resolves it
// against this folder while the form loads. The code that reads a form file sets it
// for the read with a TFormFolderScope.
String CurrentFormFolder();

class TFormFolderScope {
public:
    explicit TFormFolderScope(String Folder);
    ~TFormFolderScope();
    TFormFolderScope(const TFormFolderScope&) = delete;
    TFormFolderScope& operator=(const TFormFolderScope&) = delete;

private:
    String FPrevious;
};

} // namespace vcl
