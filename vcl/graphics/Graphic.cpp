/*
 * Moves pictures between files, streams and memory, leaving the format itself to LoadFromData and
 * SaveToData. Loading collects the source's bytes whole before decoding, and saving encodes the
 * whole picture before writing. SetTransparent and SetModified(true) go through Changed, which
 * marks the picture modified before it calls OnChange.
 */
#include "vcl/graphics/Graphic.h"

#include "vcl/classes/Filer.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphic, "TGraphic", )

void TGraphic::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::SetModified(bool Value) {
    // Setting true counts as a change and notifies; clearing the flag is silent.
    if (Value)
        Changed();
    else
        FModified = false;
}

void TGraphic::Changed() {
    FModified = true;
    if (FOnChange) FOnChange(this);
}

void LoadGraphicFile(const String& FileName,
                     const std::function<void(const void*, std::size_t)>& Load) {
    TMemoryStream s;
    // Stays outside the try, so a failure to read the file keeps its own message.
    s.LoadFromFile(FileName);
    try {
        Load(s.Memory(), static_cast<std::size_t>(s.Size()));
    } catch (EInvalidGraphic& e) {
        e.SetMessage(FileName + ": " + e.Message());
        throw;
    }
}

void TGraphic::LoadFromFile(const String& FileName) {
    LoadGraphicFile(FileName,
                    [this](const void* Data, std::size_t Size) { LoadFromData(Data, Size); });
}

void TGraphic::SaveToFile(const String& FileName) const {
    // Encoded before fmCreate empties the file, so a failing encoder leaves an existing file
    // intact.
    const std::vector<Byte> bytes = SaveToData();
    TFileStream f(FileName, fmCreate);
    f.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TGraphic::DefineProperties(TFiler& Filer) {
    Filer.DefineBinaryProperty(
        "Data", [this](TStream& S) { LoadFromStream(S); }, [this](TStream& S) { SaveToStream(S); },
        !Empty());
}

void TGraphic::LoadFromStream(TStream& Stream) {
    const std::vector<Byte> bytes = ReadStreamToEnd(Stream);
    LoadFromData(bytes.data(), bytes.size());
}

std::vector<Byte> ReadStreamToEnd(TStream& Stream) {
    std::vector<Byte> bytes;
    Byte buf[65536];
    // A short read does not end the loop, only a result of 0 or less.
    for (Int64 n; (n = Stream.Read(buf, sizeof buf)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    return bytes;
}

void WriteStreamBytes(TStream& Stream, const std::vector<Byte>& Bytes) {
    Stream.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

} // namespace vcl
