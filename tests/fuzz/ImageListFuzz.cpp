// Fuzz target of an image list's stored pictures, the binary Bitmap property of
// its form: any bytes either load or raise EInvalidGraphic and leave the list as
// it was; whatever loads stores and loads back the same pictures.
#include <vcl/ImgList.h>
#include <vcl/classes/Filer.h>

#include <cstddef>
#include <cstdint>

namespace {

// Hands the list's binary property to the caller, as the form reader would.
class TBinaryPropertyFiler : public vcl::TFiler {
public:
    vcl::TStreamProc Read, Write;
    vcl::TComponent* Root() const override { return nullptr; }
    void DefineProperty(const vcl::String&, const vcl::TReaderProc&, const vcl::TWriterProc&,
                        bool) override {}
    void DefineBinaryProperty(const vcl::String& Name, const vcl::TStreamProc& ReadData,
                              const vcl::TStreamProc& WriteData, bool) override {
        if (Name == "Bitmap") {
            Read = ReadData;
            Write = WriteData;
        }
    }
};

vcl::String Stored(vcl::TImageList& List) {
    TBinaryPropertyFiler filer;
    List.DefineProperties(filer);
    vcl::TStringStream out;
    filer.Write(out);
    return out.DataString();
}

void Load(vcl::TImageList& List, const vcl::String& Data) {
    TBinaryPropertyFiler filer;
    List.DefineProperties(filer);
    vcl::TStringStream in(Data);
    filer.Read(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    vcl::TImageList list(nullptr);
    list.SetWidth(3);
    list.SetHeight(2);
    try {
        Load(list, vcl::String(reinterpret_cast<const char*>(Data), Size));
    } catch (const vcl::EInvalidGraphic&) {
        if (list.Count() != 0 || list.Width() != 3 || list.Height() != 2) __builtin_trap();
        return 0;
    }
    // An empty list stores nothing (the form leaves the property out).
    if (list.Count() == 0) return 0;
    const vcl::String stored = Stored(list);
    vcl::TImageList again(nullptr);
    Load(again, stored);
    if (again.Count() != list.Count() || again.Width() != list.Width() ||
        again.Height() != list.Height() || Stored(again) != stored)
        __builtin_trap();
    return 0;
}
