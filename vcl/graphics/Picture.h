// TPicture: holds one graphic of any kind, loads it by file type or content,
// and streams it in forms.
#pragma once

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngImage.h"

#include <memory>

namespace vcl {

class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    // Copies another picture or a graphic; null empties the picture.
    void Assign(const TPersistent* Source) override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // A copy of Value, of Value's class; null empties the picture.
    void SetGraphic(const TGraphic* Value);
    // The graphic as a bitmap; a graphic of another kind is replaced by an empty bitmap.
    TBitmap* Bitmap();
    Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
    Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // BMP or PNG, told apart by their content. EInvalidGraphic names the
    // problem; the picture keeps what it had.
    void LoadFromData(const void* Data, std::size_t Size);
    void LoadFromFile(const String& FileName);
    void LoadFromStream(TStream& Stream);
    // Raises EInvalidGraphicOperation when the picture is empty.
    void SaveToFile(const String& FileName) const;
    void SaveToStream(TStream& Stream) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    // Streams as binary "Data": the graphic's class name (a length byte and
    // the name), then the graphic's file bytes.
    void DefineProperties(TFiler& Filer) override;

private:
    void Take(std::unique_ptr<TGraphic> Graphic);
    void Changed();
    void ReadData(TStream& Stream);
    void WriteData(TStream& Stream) const;

    std::unique_ptr<TGraphic> FGraphic;
    TNotifyEvent FOnChange;
};

} // namespace vcl
