/*
 * Fills a tabbed palette with one tool button per registered class and finds or draws each
 * button's picture. Rebuild discards the old sheets, walks the form designer's palette pages and
 * records each class with its button in FButtons; Chosen, Release and Button then work from that
 * list alone. PaletteImage searches the modules in order for a bitmap resource, puts a file header
 * before its bytes so that the bitmap class can read them, and falls back to a drawn picture.
 */
#include "Palette.h"

#include <designide/DesignPackages.h>
#include <designide/FormDesigner.h>
#include <vcl/Graphics.h>

namespace designer {

namespace {

constexpr Integer ButtonSize = 28;

// A bitmap resource holds no file header; the bitmap reader wants one.
std::vector<Byte> WithFileHeader(const Byte* Dib, Cardinal Size) {
    // Reads a little-endian 32-bit value; a read past the end gives 0, so a truncated resource
    // does not lead outside the buffer.
    auto u32 = [&](Cardinal At) -> std::uint32_t {
        return At + 4 <= Size ? Dib[At] | Dib[At + 1] << 8 | Dib[At + 2] << 16 |
                                    static_cast<std::uint32_t>(Dib[At + 3]) << 24
                              : 0;
    };
    const std::uint32_t bits = Size >= 16 ? Dib[14] | Dib[15] << 8 : 0;
    std::uint32_t colours = u32(32);
    // A zero colour count means a full table at 8 bits or fewer: 8 bits give 1 << 8 = 256 entries.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // With a 40-byte header, compression 3 puts three 4-byte colour masks between header and
    // pixels, which the offset must skip.
    const std::uint32_t masks = u32(16) == 3 && u32(0) == 40 ? 12 : 0;
    // Where the pixels start, counted from the file's start. An 8-bit image with a 40-byte header
    // and no stated count gives 14 + 40 + 0 + 256 * 4 = 1078.
    const std::uint32_t offset = 14 + u32(0) + masks + colours * 4;
    std::vector<Byte> file{'B', 'M'};
    for (std::uint32_t v : {14 + Size, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<Byte>((v >> (8 * i)) & 0xFF));
    file.insert(file.end(), Dib, Dib + Size);
    return file;
}

// Package names are compared without regard to case; 0 means no loaded package matched, and
// PaletteImage skips such a module.
HMODULE PackageModule(TClass AClass) {
    const TPackageId package = DesignRegistry().PackageOf(AClass);
    for (const TDesignPackage* p : LoadedDesignPackages())
        if (SameText(p->Attributes.Name, package)) return p->Module;
    return 0;
}

std::unique_ptr<TBitmap> StandIn(TClass AClass, Integer Size) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(Size, Size);
    TCanvas& c = *b->Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect({0, 0, Size, Size});
    c.Pen()->SetColor(clBtnShadow);
    c.Brush()->SetColor(clWindow);
    c.Rectangle(2, 4, Size - 2, Size - 4);
    String name = AClass->Name;
    // Drops the leading T unless it is the whole name, so TButton is drawn as "But" at 24 pixels
    // and "Bu" at 16.
    if (name.size() > 1 && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
    c.Font()->SetSize(Size >= 24 ? 7 : 5);
    c.Font()->SetColor(clNavy);
    const String text = name.substr(0, Size >= 24 ? 3 : 2);
    c.TextOut((Size - c.TextWidth(text)) / 2, (Size - c.TextHeight(text)) / 2, text);
    return b;
}

} // namespace

std::unique_ptr<TBitmap> PaletteImage(TClass AClass, Integer Size) {
    // The 24-pixel picture has the bare name, other sizes append theirs: TBUTTON, but TBUTTON16.
    const String name = UpperCase(String(AClass->Name)) + (Size == 24 ? "" : IntToStr(Size));
    // The registering package's own pictures first, then the class's library, then
    // any other design package (one package may carry the pictures of another's
    // classes, as the plain package does for the data-aware ones).
    std::vector<HMODULE> modules{PackageModule(AClass), FindClassHInstance(AClass)};
    for (const TDesignPackage* p : LoadedDesignPackages())
        modules.push_back(p->Module);
    for (HMODULE module : modules) {
        if (!module) continue;
        if (HRSRC r = FindResource(module, name, RT_BITMAP)) {
            const std::vector<Byte> file = WithFileHeader(
                static_cast<const Byte*>(LoadResource(module, r)), SizeofResource(module, r));
            auto b = std::make_unique<TBitmap>();
            b->LoadFromData(file.data(), file.size());
            return b;
        }
    }
    return StandIn(AClass, Size);
}

VCL_IMPLEMENT_CLASS(TPalette, "TPalette", )

TPalette::TPalette(TComponent* AOwner) : TPageControl(AOwner) {}

void TPalette::Rebuild() {
    const String shown = ActivePage() ? ActivePage()->Caption() : String();
    // The list holds plain pointers to buttons on the sheets, so it is emptied before the sheets
    // are deleted.
    FButtons.clear();
    while (PageCount() > 0)
        delete Pages(PageCount() - 1);
    for (const TPalettePage& page : TFormDesigner::Palette()) {
        auto* sheet = new TTabSheet(Owner());
        sheet->SetCaption(page.Name);
        sheet->SetPageControl(this);
        Integer x = 4;
        for (TClass c : page.Classes) {
            auto* b = new TSpeedButton(Owner());
            b->SetName(c->Name);
            b->SetFlat(true);
            b->SetGroupIndex(1);
            b->SetAllowAllUp(true);
            b->SetHint(c->Name);
            b->SetShowHint(true);
            b->SetGlyph(PaletteImage(c).get());
            b->SetBounds(x, 2, ButtonSize, ButtonSize);
            b->SetParent(sheet);
            x += ButtonSize + 1;
            FButtons.emplace_back(c, b);
        }
    }
    // Returns to the page that was open before, found by caption because the sheets are new; if it
    // is gone, the first page opens.
    if (!ShowPage(shown) && PageCount() > 0) SetActivePageIndex(0);
}

TClass TPalette::Chosen() const {
    for (const auto& [c, b] : FButtons)
        if (b->Down()) return c;
    return nullptr;
}

void TPalette::Release() {
    for (const auto& [c, b] : FButtons)
        if (b->Down()) b->SetDown(false);
}

TSpeedButton* TPalette::Button(const String& ClassName) const {
    for (const auto& [c, b] : FButtons)
        if (SameText(c->Name, ClassName)) return b;
    return nullptr;
}

bool TPalette::ShowPage(const String& Name) {
    for (Integer i = 0; i < PageCount(); ++i)
        if (SameText(Pages(i)->Caption(), Name)) {
            SetActivePageIndex(i);
            return true;
        }
    return false;
}

} // namespace designer
