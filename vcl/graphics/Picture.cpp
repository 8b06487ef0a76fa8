/*
 * Holds one graphic through an owning pointer and sends each replacement of it through Take, which
 * ties the new graphic's change event to the picture's own and then reports the change. Loading
 * from a file or a stream ends in LoadFromData, which picks the class by the first bytes, while
 * form data names the class ahead of the bytes. A new graphic is built and filled before Take sees
 * it, so an exception on the way leaves the old one in place.
 */
#include "vcl/graphics/Picture.h"

#include "vcl/classes/Filer.h"
#include "vcl/graphics/ImageCodecs.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPicture, "TPicture", )

namespace {

// The graphic classes a picture knows, by name.
std::unique_ptr<TGraphic> NewGraphic(const String& ClassName) {
    if (SameText(ClassName, "TBitmap")) return std::make_unique<TBitmap>();
    if (SameText(ClassName, "TPngImage")) return std::make_unique<TPngImage>();
    throw EInvalidGraphic("Unknown picture type " + ClassName);
}

// The length is tested before the two BMP letters are read, so empty or one-byte data ends in the
// exception.
std::unique_ptr<TGraphic> Decode(const void* Data, std::size_t Size) {
    auto* bytes = static_cast<const Byte*>(Data);
    std::unique_ptr<TGraphic> g;
    if (detail::IsPng(bytes, Size))
        g = std::make_unique<TPngImage>();
    else if (Size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        g = std::make_unique<TBitmap>();
    else
        throw EInvalidGraphic("Unknown picture format: neither BMP nor PNG data");
    g->LoadFromData(Data, Size);
    return g;
}

} // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (FOnChange) FOnChange(this);
}

// The old graphic is destroyed here, so pointers got earlier from Graphic or Bitmap dangle. The
// handler captures this, which holds because the picture owns the graphic.
void TPicture::Take(std::unique_ptr<TGraphic> Graphic) {
    FGraphic = std::move(Graphic);
    if (FGraphic) FGraphic->SetOnChange([this](TObject*) { Changed(); });
    Changed();
}

void TPicture::Assign(const TPersistent* Source) {
    if (!Source) {
        Take(nullptr);
    } else if (auto* p = dynamic_cast<const TPicture*>(Source)) {
        if (p != this) SetGraphic(p->Graphic());
    } else if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(g);
    } else {
        inherited::Assign(Source);
    }
}

void TPicture::SetGraphic(const TGraphic* Value) {
    if (!Value) {
        Take(nullptr);
        return;
    }
    // Setting the picture's own graphic does nothing and fires no event.
    if (Value == FGraphic.get()) return;
    std::unique_ptr<TGraphic> copy = NewGraphic(Value->ClassName());
    copy->Assign(Value);
    Take(std::move(copy));
}

// On a PNG picture this call drops the PNG and fires the change event. The picture keeps ownership
// of the result.
TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromData(const void* Data, std::size_t Size) { Take(Decode(Data, Size)); }

void TPicture::LoadFromFile(const String& FileName) {
    LoadGraphicFile(FileName,
                    [this](const void* Data, std::size_t Size) { LoadFromData(Data, Size); });
}

void TPicture::LoadFromStream(TStream& Stream) {
    const std::vector<Byte> bytes = ReadStreamToEnd(Stream);
    LoadFromData(bytes.data(), bytes.size());
}

void TPicture::SaveToFile(const String& FileName) const {
    if (!FGraphic) throw EInvalidGraphicOperation("An empty picture cannot be saved");
    FGraphic->SaveToFile(FileName);
}

void TPicture::SaveToStream(TStream& Stream) const {
    if (!FGraphic) throw EInvalidGraphicOperation("An empty picture cannot be saved");
    FGraphic->SaveToStream(Stream);
}

void TPicture::ReadData(TStream& Stream) {
    Byte length = 0;
    // Data without even a length byte stands for an empty picture. For a bitmap the byte is 7,
    // followed by "TBitmap".
    if (Stream.Read(&length, 1) != 1) {
        Take(nullptr);
        return;
    }
    String name(length, '\0');
    Stream.ReadBuffer(name.data(), length);
    std::unique_ptr<TGraphic> g = NewGraphic(name);
    g->LoadFromStream(Stream);
    Take(std::move(g));
}

void TPicture::WriteData(TStream& Stream) const {
    const String name = FGraphic->ClassName();
    const auto length = static_cast<Byte>(name.size());
    Stream.WriteBuffer(&length, 1);
    Stream.WriteBuffer(name.data(), length);
    FGraphic->SaveToStream(Stream);
}

void TPicture::DefineProperties(TFiler& Filer) {
    // The last argument is false for a picture without a graphic, since WriteData needs one to
    // name.
    Filer.DefineBinaryProperty(
        "Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
        FGraphic && !FGraphic->Empty());
}

} // namespace vcl
