// Image lists: numbered pictures of one size, drawn normally or greyed, with
// change links through which users learn of every change.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/classes/Component.h"

#include <vector>

namespace vcl {

class TCustomImageList;

// Tells its owner when the image list it is registered with changes. Freeing
// either side unlinks them.
class TChangeLink : public TObject {
    VCL_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    ~TChangeLink() override;

    // The image list this link is registered with, or null.
    TCustomImageList* Sender() const { return FSender; }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    // Calls OnChange with the image list as sender.
    virtual void Change();

private:
    friend class TCustomImageList;
    TCustomImageList* FSender = nullptr;
    TNotifyEvent FOnChange;
};

class TCustomImageList : public TComponent {
    VCL_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* AOwner);
    // Unlinks every registered change link.
    ~TCustomImageList() override;

    // The size of every image, 16 x 16 at first. Changing it clears the list.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value) { SetSize(Value, FHeight); }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value) { SetSize(FWidth, Value); }
    // Raises EInvalidOperation for sizes below 1 or above 32768.
    void SetSize(Integer AWidth, Integer AHeight);
    Integer Count() const { return static_cast<Integer>(FImages.size()); }

    // Adds the images of Image, one per Width columns (a strip adds several);
    // returns the index of the first. White pixels of Mask are transparent;
    // without a mask the bitmap's alpha (or its transparent colour) counts.
    Integer Add(const TBitmap* Image, const TBitmap* Mask);
    // The same, with pixels of MaskColor transparent (clDefault: the
    // bottom-left pixel's colour).
    Integer AddMasked(const TBitmap* Image, TColor MaskColor);
    // A bitmap or a PNG image with its alpha.
    Integer AddImage(const TGraphic* Image);
    // Decodes PNG data and adds it with its alpha.
    Integer AddPng(const void* Data, std::size_t Size);
    void Replace(Integer Index, const TBitmap* Image, const TBitmap* Mask);
    void Delete(Integer Index);
    void Clear();

    // Draws image Index with its top-left corner at (X, Y); disabled images
    // are drawn greyed and lighter. An index outside the list draws nothing.
    void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true) const;
    // Copies image Index into Image (32 bits with alpha); false outside the list.
    bool GetBitmap(Integer Index, TBitmap* Image) const;

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);
    // Points Images of the control Client at Value: Link and Client's free
    // notification leave the old list and join the new one.
    static void Relink(TCustomImageList*& Images, TCustomImageList* Value, TChangeLink* Link,
                       TComponent* Client);
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    void Assign(const TPersistent* Source) override;
    // Streams the images as binary "Bitmap" data.
    void DefineProperties(TFiler& Filer) override;

protected:
    // Tells every change link and OnChange.
    virtual void Change();

private:
    struct TImage {
        TSurface Normal;
        mutable TSurface Disabled; // made on the first disabled draw
    };
    // Raises EListError for an index outside the list.
    void CheckIndex(Integer Index) const;
    std::vector<TImage> Slice(const TSurfaceView& Pixels, Integer Columns) const;
    Integer Append(std::vector<TImage>&& Images);
    void ReadData(TStream& Stream);
    void WriteData(TStream& Stream) const;

    Integer FWidth = 16;
    Integer FHeight = 16;
    std::vector<TImage> FImages;
    std::vector<TChangeLink*> FLinks;
    TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
    VCL_CLASS(TImageList, TCustomImageList)
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
};

} // namespace vcl
