// TGraphic: the base of pictures a canvas can draw (bitmaps, PNG images).
#pragma once

#include "vcl/classes/Persistent.h"
#include "vcl/classes/Streams.h"
#include "vcl/graphics/Canvas.h"

#include <functional>

namespace vcl {

VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
VCL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

// The bytes from a stream's position to its end, and bytes written to a stream
// (EWriteError when it takes fewer).
std::vector<Byte> ReadStreamToEnd(TStream& Stream);
void WriteStreamBytes(TStream& Stream, const std::vector<Byte>& Bytes);

// Reads FileName whole and hands its bytes to Load; an EInvalidGraphic that
// Load raises names the file.
void LoadGraphicFile(const String& FileName,
                     const std::function<void(const void*, std::size_t)>& Load);

class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    virtual Integer Width() const = 0;
    virtual Integer Height() const = 0;
    virtual void SetWidth(Integer Value) { SetSize(Value, Height()); }
    virtual void SetHeight(Integer Value) { SetSize(Width(), Value); }
    // Raises EInvalidGraphicOperation for negative or too large sizes.
    virtual void SetSize(Integer AWidth, Integer AHeight) = 0;
    // Whether drawing leaves some pixels of the destination showing.
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value);

    // Decode the picture from the stream's current position to its end; broken
    // data raises EInvalidGraphic and leaves the picture as it was.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const { WriteStreamBytes(Stream, SaveToData()); }
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;
    // The same from and to bytes in memory.
    virtual void LoadFromData(const void* Data, std::size_t Size) = 0;
    virtual std::vector<Byte> SaveToData() const = 0;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    // Streams the picture in forms as binary "Data": its file bytes.
    void DefineProperties(TFiler& Filer) override;

protected:
    friend class TCanvas;
    // Draws the picture into Rect of Canvas, scaled to it.
    virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;
    virtual void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
    TNotifyEvent FOnChange;
};

} // namespace vcl
