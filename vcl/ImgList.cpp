/*
 * Keeps numbered pictures of one size as separate surfaces of straight-alpha pixels, so that
 * drawing, copying and streaming need no masks. Incoming bitmaps are converted first, then cut
 * into images of the list's size and appended; PNG pictures skip the conversion. An edit that
 * alters the images ends in Change, which tells the linked users and then OnChange. A link and its
 * list point at each other, so whichever goes first clears the other's pointer. Streaming packs
 * the images into one PNG grid and reads it back through a temporary list, so the live list
 * changes only after the data has been checked.
 */
#include "vcl/ImgList.h"

#include "vcl/classes/Filer.h"
#include "vcl/graphics/ImageCodecs.h"

#include <algorithm>
#include <cstring>

namespace vcl {

VCL_IMPLEMENT_CLASS(TChangeLink, "TChangeLink", )

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomImageList, "TCustomImageList",
    .Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).Default(16)
    .Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).Default(16)
    .Property("OnChange", &TCustomImageList::OnChange, &TCustomImageList::SetOnChange))
// clang-format on

VCL_IMPLEMENT_CLASS(TImageList, "TImageList", )

// ---------------------------------------------------------------- TChangeLink

TChangeLink::~TChangeLink() {
    if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (FOnChange) FOnChange(FSender);
}

// ---------------------------------------------------------------- pixels

namespace {

// The first four bytes of streamed data; ReadData refuses data that starts with anything else.
constexpr char StreamMagic[4] = {'V', 'I', 'L', '1'};
// WriteData and ReadData both work out an image's place in the grid from this number, so changing
// it breaks the reading of longer lists already stored.
constexpr Integer StreamColumns = 16;

// A bitmap's pixels with straight alpha, the transparent ones cleared.
TSurface FromBitmap(const TBitmap& Image, const TBitmap* Mask, bool UseKey, TPixel Key) {
    TSurface s(Image.Width(), Image.Height(), 0);
    // The stored alpha counts only in a 32-bit bitmap that does not ignore it; otherwise the top
    // byte is overwritten with 255 below.
    const bool alpha = Image.PixelFormat() == TPixelFormat::pf32bit &&
                       Image.AlphaFormat() != TAlphaFormat::afIgnored;
    const bool premultiplied = Image.AlphaFormat() == TAlphaFormat::afPremultiplied;
    // The bitmap's own transparent colour is a fallback: a mask or a key from the caller takes its
    // place.
    if (!UseKey && !Mask && Image.Transparent()) {
        UseKey = true;
        Key = ColorToPixel(Image.TransparentColor());
    }
    // Colours are compared without the top byte, because p carries its alpha there.
    Key &= 0xFFFFFF;
    for (Integer y = 0; y < Image.Height(); ++y) {
        const TPixel* in = Image.ScanLine(y);
        TPixel* out = s.Pixels() + static_cast<std::size_t>(y) * Image.Width();
        // A mask may be smaller than the image: pixels below or to the right of it count as
        // unmasked.
        const TPixel* mask = Mask && y < Mask->Height() ? Mask->ScanLine(y) : nullptr;
        for (Integer x = 0; x < Image.Width(); ++x) {
            TPixel p = in[x];
            if (!alpha) {
                p |= 0xFF000000u;
            } else if (premultiplied && (p >> 24) != 0 && (p >> 24) != 255) {
                // Undoes the premultiplication: with alpha 128, a stored 64 becomes 64 * 255 / 128
                // = 127. Alpha 0 would divide by zero and alpha 255 changes nothing, so both stay
                // out of this branch. The cap at 255 keeps a channel larger than its alpha from
                // spilling into the next one.
                const TPixel a = p >> 24;
                auto ch = [&](int Shift) {
                    return std::min<TPixel>(255, ((p >> Shift) & 0xFF) * 255 / a) << Shift;
                };
                p = (a << 24) | ch(16) | ch(8) | ch(0);
            }
            // Any mask colour other than black clears the pixel, not just white.
            if (mask && x < Mask->Width() && (mask[x] & 0xFFFFFF) != 0) p = 0;
            // Tested after the division above, so a premultiplied bitmap is matched by its
            // straight colours.
            if (UseKey && (p & 0xFFFFFF) == Key) p = 0;
            out[x] = p;
        }
    }
    return s;
}

// The view borrows the pixels of S, so S must outlive it. Rows follow each other without gaps,
// hence the width as the row step.
TSurfaceView ViewOf(const TSurface& S) {
    return {const_cast<TPixel*>(S.Pixels()), S.Width(), S.Height(), S.Width()};
}

// A greyed, lighter copy: grey by luminance, halfway to white.
TSurface Greyed(const TSurface& S) {
    TSurface g(S.Width(), S.Height(), 0);
    const TPixel* in = S.Pixels();
    TPixel* out = g.Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(S.Width()) * S.Height(); i < n; ++i) {
        const TPixel p = in[i];
        // The weights add up to 1000, so white stays 255 and the result fits a byte.
        const TPixel lum =
            (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
        // Halves the distance to white: 0 becomes 255 - 127 = 128, and 255 stays 255. Alpha is
        // kept, so transparent areas stay transparent.
        const TPixel v = 255 - (255 - lum) / 2;
        out[i] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
    }
    return g;
}

} // namespace

// ---------------------------------------------------------------- TCustomImageList

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

// Watchers unregister their change links from Notification: they are told while
// the list is whole.
TCustomImageList::~TCustomImageList() {
    Destroying();
    // Links that are still registered are cut loose here, or their destructors would call
    // UnRegisterChanges on a freed list.
    for (TChangeLink* link : FLinks)
        link->FSender = nullptr;
}

// The stored images have the old size, and Slice and WriteData count on FWidth x FHeight surfaces,
// so a real change of size empties the list. Setting the size it already has keeps the images and
// tells nobody.
void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
    if (AWidth < 1 || AHeight < 1 || AWidth > detail::MaxImageDimension ||
        AHeight > detail::MaxImageDimension)
        throw EInvalidOperation("Invalid image size " + IntToStr(AWidth) + " x " +
                                IntToStr(AHeight));
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    FImages.clear();
    Change();
}

void TCustomImageList::CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// Cuts Columns images from left to right, starting at the top row. Areas the source does not cover
// stay transparent: a picture 10 pixels wide in a list of width 16 fills the left 10 columns. The
// pixels are copied, so the source may go afterwards.
std::vector<TCustomImageList::TImage> TCustomImageList::Slice(const TSurfaceView& Pixels,
                                                              Integer Columns) const {
    std::vector<TImage> images;
    for (Integer c = 0; c < Columns; ++c) {
        TImage image;
        image.Normal.Resize(FWidth, FHeight, 0);
        const Integer left = c * FWidth;
        const Integer w = std::clamp(Pixels.Width - left, 0, FWidth),
                      h = std::min(Pixels.Height, FHeight);
        for (Integer y = 0; y < h; ++y)
            std::copy_n(Pixels.Row(y) + left, w,
                        image.Normal.Pixels() + static_cast<std::size_t>(y) * FWidth);
        images.push_back(std::move(image));
    }
    return images;
}

// Takes over the images and calls Change once for the whole strip. The first new index is the old
// count; an empty strip gives -1 and no change.
Integer TCustomImageList::Append(std::vector<TImage>&& Images) {
    const Integer first = Count();
    if (Images.empty()) return -1;
    for (TImage& i : Images)
        FImages.push_back(std::move(i));
    Change();
    return first;
}

Integer TCustomImageList::Add(const TBitmap* Image, const TBitmap* Mask) {
    if (!Image || Image->Empty()) return -1;
    const TSurface s = FromBitmap(*Image, Mask, false, 0);
    // Whole columns only: a bitmap 40 wide in a list of width 16 adds 40 / 16 = 2 images and drops
    // the last 8 pixel columns. One narrower than an image still adds one.
    return Append(Slice(ViewOf(s), std::max(1, Image->Width() / FWidth)));
}

Integer TCustomImageList::AddMasked(const TBitmap* Image, TColor MaskColor) {
    if (!Image || Image->Empty()) return -1;
    const TColor key =
        MaskColor == clDefault ? PixelToColor(Image->ScanLine(Image->Height() - 1)[0]) : MaskColor;
    // With a key given, the bitmap's own transparent colour is not looked at.
    const TSurface s = FromBitmap(*Image, nullptr, true, ColorToPixel(key));
    return Append(Slice(ViewOf(s), std::max(1, Image->Width() / FWidth)));
}

Integer TCustomImageList::AddImage(const TGraphic* Image) {
    // Bitmaps go through Add, so their alpha format and transparent colour count. PNG pixels are
    // sliced as they are. A null pointer or another kind of graphic fails both casts and gives -1.
    if (auto* bmp = dynamic_cast<const TBitmap*>(Image)) return Add(bmp, nullptr);
    auto* png = dynamic_cast<const TPngImage*>(Image);
    if (!png || png->Empty()) return -1;
    return Append(Slice(png->View(), std::max(1, png->Width() / FWidth)));
}

Integer TCustomImageList::AddPng(const void* Data, std::size_t Size) {
    TPngImage png;
    png.LoadFromData(Data, Size);
    return AddImage(&png);
}

void TCustomImageList::Replace(Integer Index, const TBitmap* Image, const TBitmap* Mask) {
    // The index is checked before the picture, so a bad index raises even when Image is null or
    // empty.
    CheckIndex(Index);
    if (!Image || Image->Empty()) return;
    const TSurface s = FromBitmap(*Image, Mask, false, 0);
    // One column is cut, so anything beyond the first image of a strip is ignored. The whole entry
    // is replaced, which also drops the old greyed copy.
    FImages[static_cast<std::size_t>(Index)] = std::move(Slice(ViewOf(s), 1).front());
    Change();
}

void TCustomImageList::Delete(Integer Index) {
    CheckIndex(Index);
    // Later images move down by one, so indexes that users hold past this one now mean other
    // images.
    FImages.erase(FImages.begin() + Index);
    Change();
}

void TCustomImageList::Clear() {
    if (FImages.empty()) return;
    FImages.clear();
    Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index,
                            bool Enabled) const {
    if (!Canvas || Index < 0 || Index >= Count()) return;
    const TImage& image = FImages[static_cast<std::size_t>(Index)];
    // Width 0 means the greyed copy has not been made yet. It cannot go stale, because a stored
    // image is replaced as a whole and its Normal pixels are not edited in place.
    if (!Enabled && image.Disabled.Width() == 0) image.Disabled = Greyed(image.Normal);
    Canvas->DrawPixels(Bounds(X, Y, FWidth, FHeight),
                       ViewOf(Enabled ? image.Normal : image.Disabled), TPixelCompose::Blend);
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) const {
    if (!Image || Index < 0 || Index >= Count()) return false;
    const TSurface& s = FImages[static_cast<std::size_t>(Index)].Normal;
    detail::TImageData data;
    data.Width = s.Width();
    data.Height = s.Height();
    data.Pixels.assign(s.Pixels(), s.Pixels() + static_cast<std::size_t>(s.Width()) * s.Height());
    data.HasAlpha = true;
    Image->SetImage(std::move(data));
    return true;
}

// A link belongs to one list at a time, so it leaves its old list first. Registering it again with
// the same list does nothing, which keeps FLinks free of duplicates.
void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value || Value->FSender == this) return;
    if (Value->FSender) Value->FSender->UnRegisterChanges(Value);
    Value->FSender = this;
    FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    if (!Value) return;
    const auto it = std::find(FLinks.begin(), FLinks.end(), Value);
    // A link registered elsewhere is left alone, and its FSender stays as it is.
    if (it == FLinks.end()) return;
    FLinks.erase(it);
    Value->FSender = nullptr;
}

// Images is the client's own pointer, passed by reference and updated here; either list may be
// null. The old list is left before the new one is joined, so passing the same list again ends
// with a single registration. No change is announced, so a repaint is up to the caller.
void TCustomImageList::Relink(TCustomImageList*& Images, TCustomImageList* Value,
                              TChangeLink* Link, TComponent* Client) {
    if (Images) {
        Images->UnRegisterChanges(Link);
        Images->RemoveFreeNotification(Client);
    }
    Images = Value;
    if (Images) {
        Images->RegisterChanges(Link);
        Images->FreeNotification(Client);
    }
}

void TCustomImageList::Change() {
    // A link's handler may unregister links, so walk a copy and skip those gone.
    const std::vector<TChangeLink*> links = FLinks;
    // A link freed by an earlier handler has left FLinks through its destructor, so its pointer is
    // not followed. A link added during the walk is not in the copy and waits for the next change.
    for (TChangeLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->Change();
    if (FOnChange) FOnChange(this);
}

void TCustomImageList::Assign(const TPersistent* Source) {
    auto* list = dynamic_cast<const TCustomImageList*>(Source);
    if (!list) {
        inherited::Assign(Source);
        return;
    }
    // Without this, assigning a list to itself would clear the images before copying them.
    if (list == this) return;
    FWidth = list->FWidth;
    FHeight = list->FHeight;
    FImages.clear();
    for (const TImage& i : list->FImages) {
        TImage copy;
        // Only the normal pixels are copied; greyed copies are made again when needed. Links and
        // OnChange stay with this list.
        copy.Normal.Assign(
            i.Normal.Width(), i.Normal.Height(),
            std::vector<TPixel>(i.Normal.Pixels(),
                                i.Normal.Pixels() + static_cast<std::size_t>(i.Normal.Width()) *
                                                        i.Normal.Height()));
        FImages.push_back(std::move(copy));
    }
    Change();
}

// ---------------------------------------------------------------- streaming

// "VIL1", width, height and count as 32-bit little-endian numbers, then the
// images as one PNG picture, StreamColumns to a row.
void TCustomImageList::WriteData(TStream& Stream) const {
    // Twenty images of 16 x 16 make 16 columns and 2 rows, a picture of 256 x 32. Image 18 then
    // lies at left 2 * 16 = 32, top 1 * 16 = 16. Unused cells of the last row stay transparent.
    const Integer columns = std::min(Count(), StreamColumns);
    const Integer rows = (Count() + StreamColumns - 1) / StreamColumns;
    detail::TImageData grid;
    grid.Width = columns * FWidth;
    grid.Height = rows * FHeight;
    grid.Pixels.assign(static_cast<std::size_t>(grid.Width) * static_cast<std::size_t>(grid.Height),
                       0);
    for (Integer i = 0; i < Count(); ++i) {
        const TSurface& s = FImages[static_cast<std::size_t>(i)].Normal;
        const Integer left = (i % StreamColumns) * FWidth, top = (i / StreamColumns) * FHeight;
        for (Integer y = 0; y < FHeight; ++y)
            std::copy_n(s.Pixels() + static_cast<std::size_t>(y) * FWidth, FWidth,
                        grid.Pixels.data() + static_cast<std::size_t>(top + y) * grid.Width + left);
    }
    const std::vector<Byte> png = detail::EncodePng(grid);
    Byte header[16];
    std::memcpy(header, StreamMagic, 4);
    // Writes width at byte 4, height at 8 and count at 12, lowest byte first whatever the
    // machine's own byte order.
    for (int k = 0; k < 3; ++k) {
        const auto v = static_cast<std::uint32_t>(k == 0 ? FWidth : k == 1 ? FHeight : Count());
        for (int b = 0; b < 4; ++b)
            header[4 + 4 * k + b] = static_cast<Byte>(v >> (8 * b));
    }
    Stream.WriteBuffer(header, sizeof header);
    Stream.WriteBuffer(png.data(), static_cast<Int64>(png.size()));
}

// Everything is decoded into a staged list and moved over at the end, so data that raises leaves
// this list as it was. The change links stay, and they hear of one change.
void TCustomImageList::ReadData(TStream& Stream) {
    const std::vector<Byte> bytes = ReadStreamToEnd(Stream);
    auto fail = [](const String& What) -> void {
        throw EInvalidGraphic("Image list data is invalid: " + What);
    };
    // The length test comes before the reads below, which reach up to byte 15.
    if (bytes.size() < 16 || std::memcmp(bytes.data(), StreamMagic, 4) != 0) fail("unknown format");
    auto u32 = [&](std::size_t At) {
        return static_cast<std::uint32_t>(bytes[At]) |
               (static_cast<std::uint32_t>(bytes[At + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[At + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes[At + 3]) << 24);
    };
    const std::uint32_t width = u32(4), height = u32(8), count = u32(12);
    if (width < 1 || height < 1 || width > static_cast<std::uint32_t>(detail::MaxImageDimension) ||
        height > static_cast<std::uint32_t>(detail::MaxImageDimension))
        fail("image size " + IntToStr(width) + " x " + IntToStr(height));
    TImageList staged(nullptr);
    // The fields are set directly because the size has just been checked and the staged list has
    // no watchers.
    staged.FWidth = static_cast<Integer>(width);
    staged.FHeight = static_cast<Integer>(height);
    // With a count of 0, whatever follows the header is ignored.
    if (count > 0) {
        detail::TImageData grid = detail::DecodePng(bytes.data() + 16, bytes.size() - 16);
        // 64-bit arithmetic, since a count near the top of 32 bits would overflow in the rounding.
        const Int64 columns = std::min<Int64>(count, StreamColumns),
                    rows = (Int64{count} + StreamColumns - 1) / StreamColumns;
        // The picture must match exactly. This ties the count to pixels that were really decoded
        // and keeps the slices below inside the grid.
        if (grid.Width != columns * width || grid.Height != rows * height)
            fail("a picture of " + IntToStr(grid.Width) + " x " + IntToStr(grid.Height) +
                 " pixels for " + IntToStr(count) + " images of " + IntToStr(width) + " x " +
                 IntToStr(height));
        const TSurfaceView view{grid.Pixels.data(), grid.Width, grid.Height, grid.Width};
        for (Int64 i = 0; i < count; ++i) {
            // The division comes first on purpose: for image 18 of height 16, 18 / 16 * 16 = 16 is
            // the top of the second row of images.
            const TSurfaceView row{view.Row(static_cast<Integer>(i / StreamColumns * height)),
                                   grid.Width, static_cast<Integer>(height), grid.Width};
            // The view is one image wide but steps by the full grid width, so each line continues
            // in the same cell.
            auto one =
                staged.Slice({row.Pixels + (i % StreamColumns) * width, static_cast<Integer>(width),
                              static_cast<Integer>(height), grid.Width},
                             1);
            staged.FImages.push_back(std::move(one.front()));
        }
    }
    FWidth = staged.FWidth;
    FHeight = staged.FHeight;
    FImages = std::move(staged.FImages);
    Change();
}

void TCustomImageList::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Bitmap", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
        Count() > 0);
}

} // namespace vcl
