/*
 * Answers Windows-style calls from the one state object that Display() returns: system colours,
 * resolution, screen size, the pool of screen device contexts and the current cursor. A change
 * made through one call is therefore seen by the next call that reads it. Metrics are written as
 * lengths at 96 pixels per inch and go through ScaleToScreen when asked for; the cursor metric in
 * turn guides which image a loaded cursor uses. Screen contexts are lent by GetDC and come back
 * through ReleaseDC for reuse. Loaded cursors belong to the caller until DestroyCursor, standard
 * ones to the display state.
 */
#include "vcl/Windows.h"

#include "vcl/SysUtils.h"
#include "vcl/classes/Resources.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/Display.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/IdentMap.h"
#include "vcl/graphics/ImageCodecs.h"

#include <algorithm>
#include <utility>

namespace vcl {

using detail::Display;

// ---------------------------------------------------------------- colours

COLORREF GetSysColor(Integer Index) {
    const auto& t = Display().SysColors;
    // The test comes before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (Index < 0 || Index >= static_cast<Integer>(t.size())) return 0;
    return t[static_cast<std::size_t>(Index)];
}

bool SetSysColors(Integer Count, const Integer* Elements, const COLORREF* Values) {
    auto& t = Display().SysColors;
    bool ok = true;
    for (Integer i = 0; i < Count; ++i) {
        const Integer e = Elements[i];
        if (e < 0 || e >= static_cast<Integer>(t.size())) {
            // A bad number only marks the result. The pairs after it are still applied, so false
            // can mean a partly changed table.
            ok = false;
            continue;
        }
        // Only the three colour bytes are kept: 0x02FFFFFF is stored as 0xFFFFFF.
        t[static_cast<std::size_t>(e)] = Values[i] & 0xFFFFFF;
    }
    return ok;
}

void ResetSysColors() { Display().SysColors = detail::DefaultSysColors(); }

// ---------------------------------------------------------------- the screen

Integer ScreenPixelsPerInch() { return Display().PixelsPerInch; }

void SetScreenPixelsPerInch(Integer PixelsPerInch) {
    // Checked before the store, so a refused value leaves the old resolution in force.
    if (PixelsPerInch < 24 || PixelsPerInch > 960)
        throw EInvalidOperation("Screen resolution " + IntToStr(PixelsPerInch) +
                                " pixels per inch is outside 24..960");
    Display().PixelsPerInch = PixelsPerInch;
}

TSize ScreenSize() { return Display().ScreenSize; }

void SetScreenSize(const TSize& Size) {
    Display().ScreenSize = {std::max(0, Size.cx), std::max(0, Size.cy)};
}

Integer ScaleToScreen(Integer Value96) {
    // The product is formed in 64 bits so that a large length cannot overflow. Division truncates
    // towards zero, so half of 96 is first added away from zero to round to the nearest pixel: 17
    // at 144 pixels per inch gives (2448 + 48) / 96 = 26, and -17 gives -26.
    const Int64 v = Int64{Value96} * Display().PixelsPerInch;
    return static_cast<Integer>((v >= 0 ? v + 48 : v - 48) / 96);
}

Integer GetDeviceCaps(HDC DC, Integer Index) {
    switch (Index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return ScreenPixelsPerInch();
    case BITSPIXEL:
        return 32;
    case HORZRES:
        // A context with pixels reports its own surface; a null one, or one without pixels,
        // reports the screen.
        return DC && DC->Surface.Pixels ? DC->Surface.Width : ScreenSize().cx;
    case VERTRES:
        return DC && DC->Surface.Pixels ? DC->Surface.Height : ScreenSize().cy;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- system metrics

Integer GetSystemMetrics(Integer Index) {
    // Lengths at 96 pixels per inch.
    switch (Index) {
    // The screen size is already in pixels and must not be scaled.
    case SM_CXSCREEN:
        return ScreenSize().cx;
    case SM_CYSCREEN:
        return ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return ScaleToScreen(17);
    case SM_CYCAPTION:
        return ScaleToScreen(23);
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return ScaleToScreen(1);
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return ScaleToScreen(3);
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return ScaleToScreen(4);
    case SM_CXEDGE:
    case SM_CYEDGE:
        return ScaleToScreen(2);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return ScaleToScreen(32);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return ScaleToScreen(16);
    case SM_CYMENU:
        return ScaleToScreen(20);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- device contexts

Cardinal SetTextAlign(HDC DC, Cardinal Flags) {
    if (!DC) return GDI_ERROR;
    const Cardinal old = DC->TextAlign;
    // TA_RIGHT is a bit of TA_CENTER and TA_BOTTOM a bit of TA_BASELINE, so these three names
    // cover the alignments; other bits are dropped. For example, 0x12A is stored as 0x0A, right
    // and bottom.
    DC->TextAlign = Flags & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    return old;
}

Cardinal GetTextAlign(HDC DC) { return DC ? DC->TextAlign : GDI_ERROR; }

HDC GetDC(HWND Wnd) {
    if (Wnd) return nullptr;
    auto& d = Display();
    // ScreenDCs owns the contexts, while FreeScreenDCs only points at the idle ones. A new context
    // is made only when none is idle, so the pool grows to the largest number lent at the same
    // time.
    if (d.FreeScreenDCs.empty()) {
        d.ScreenDCs.push_back(std::make_unique<TDeviceContext>());
        d.FreeScreenDCs.push_back(d.ScreenDCs.back().get());
    }
    HDC dc = d.FreeScreenDCs.back();
    d.FreeScreenDCs.pop_back();
    // Back to a fresh state without giving up what it holds.
    dc->SetSurface({});
    dc->TextAlign = TA_LEFT | TA_TOP;
    dc->Canvas = nullptr;
    return dc;
}

Integer ReleaseDC(HWND Wnd, HDC DC) {
    auto& d = Display();
    if (Wnd || !DC) return 0;
    // Compares addresses only, so a foreign pointer is refused without being read. The second test
    // below refuses a repeated release, which would put the context on the free list twice and
    // lend it to two borrowers.
    const bool ours = std::any_of(d.ScreenDCs.begin(), d.ScreenDCs.end(),
                                  [&](const auto& p) { return p.get() == DC; });
    if (!ours ||
        std::find(d.FreeScreenDCs.begin(), d.FreeScreenDCs.end(), DC) != d.FreeScreenDCs.end())
        return 0;
    // A canvas still attached falls back to its own context.
    if (DC->Canvas) DC->Canvas->SetHandle(nullptr);
    d.FreeScreenDCs.push_back(DC);
    return 1;
}

Integer SaveDC(HDC DC) { return DC ? DC->Save() : 0; }

bool RestoreDC(HDC DC, Integer SavedDC) { return DC && DC->Restore(SavedDC); }

// ---------------------------------------------------------------- text drawing

Integer DrawText(HDC DC, const String& Text, TRect& R, Cardinal Format) {
    if (!DC) return 0;
    if (DC->Canvas) return DC->Canvas->DrawText(Text, R, Format);
    // With no canvas driving the context, a temporary one is attached for this call and detached
    // again before it is destroyed.
    TCanvas canvas;
    canvas.SetHandle(DC);
    const Integer h = canvas.DrawText(Text, R, Format);
    canvas.SetHandle(nullptr);
    return h;
}

// ---------------------------------------------------------------- cursors

namespace {

// Serves both directions, number to name and name to number. There is no entry for -5, so
// CursorToString gives the plain number for it.
constexpr detail::TIdentEntry CursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

} // namespace

bool CursorToIdent(Int64 Cursor, String& Ident) {
    return detail::IdentOfValue(CursorIdents, Cursor, Ident);
}

bool IdentToCursor(const String& Ident, Int64& Cursor) {
    return detail::ValueOfIdent(CursorIdents, Ident, Cursor);
}

String CursorToString(TCursor Cursor) {
    String s;
    return CursorToIdent(Cursor, s) ? s : IntToStr(Cursor);
}

TCursor StringToCursor(const String& S) {
    Int64 v = 0;
    if (IdentToCursor(S, v)) return static_cast<TCursor>(v);
    // The range test keeps the cast from changing the number: "40000" raises an error instead of
    // wrapping to -25536.
    if (TryStrToInt64(S, v) && v >= INT16_MIN && v <= INT16_MAX) return static_cast<TCursor>(v);
    throw EConvertError("'" + S + "' is not a valid cursor value");
}

const TTypeInfo* TypeInfo_TCursor() {
    static const TTypeInfo* info =
        MakeIntegerType("TCursor", INT16_MIN, INT16_MAX, &CursorToIdent, &IdentToCursor);
    return info;
}

HCURSOR GetStandardCursor(TCursor Cursor) {
    auto& d = Display();
    // Standard numbers run downwards from 0, so negating one gives its slot: crArrow, -2, uses
    // slot 2.
    const auto index = static_cast<std::size_t>(-Integer{Cursor});
    if (Cursor > 0 || index >= std::size(CursorIdents)) return nullptr;
    // Growing the table moves the owning pointers but not the shapes, so handles given out earlier
    // stay valid.
    if (d.StandardCursors.size() <= index) d.StandardCursors.resize(index + 1);
    auto& slot = d.StandardCursors[index];
    if (!slot) {
        slot = std::make_unique<TCursorShape>();
        slot->Standard = Cursor;
        slot->Width = slot->Height = GetSystemMetrics(SM_CXCURSOR);
    }
    return slot.get();
}

namespace {

HCURSOR MakeCursor(const String& Name, detail::TImageData&& Image, TPoint HotSpot) {
    auto c = std::make_unique<TCursorShape>();
    c->Loaded = true;
    c->Name = Name;
    c->Width = Image.Width;
    c->Height = Image.Height;
    // Pulls the hot spot into the picture: (40, -1) in a 32 x 32 image becomes (31, 0). The image
    // must be at least 1 x 1, as clamp needs an upper bound no lower than the lower one.
    c->HotSpot = {std::clamp(HotSpot.X, 0, Image.Width - 1),
                  std::clamp(HotSpot.Y, 0, Image.Height - 1)};
    c->Pixels = std::move(Image.Pixels);
    return c.release();
}

} // namespace

HCURSOR LoadCursor(HINSTANCE Module, const String& Name) {
    const std::vector<TCursorImage> images = FindCursorImages(Module, Name);
    if (images.empty()) return nullptr;
    const Integer want = GetSystemMetrics(SM_CXCURSOR);
    // Picks the image nearest in width, then the one with more bits per pixel; on a full tie the
    // earlier one stays. With 32 wanted, widths 24 and 40 are equally near, so the bit count
    // decides.
    const TCursorImage* best = &images.front();
    for (const TCursorImage& i : images) {
        const Integer d = std::abs(i.Width - want), bestD = std::abs(best->Width - want);
        if (d < bestD || (d == bestD && i.BitCount > best->BitCount)) best = &i;
    }
    // Only broken image data turns into null; other exceptions pass through.
    try {
        return MakeCursor(Name, detail::DecodeCursorImage(best->Bits, best->Size), best->HotSpot);
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
}

HCURSOR CreateCursorFromData(const String& Name, const void* Data, std::size_t Size) {
    detail::TCursorFileImage f = detail::DecodeCursorFile(static_cast<const Byte*>(Data), Size,
                                                          GetSystemMetrics(SM_CXCURSOR));
    return MakeCursor(Name, std::move(f.Image), f.HotSpot);
}

bool DestroyCursor(HCURSOR Cursor) {
    if (!Cursor) return true;
    if (Cursor->IsStandard()) return true;
    auto& d = Display();
    // The current cursor is replaced by none before it is deleted, so neither the display state
    // nor the hook is left with a dead handle. The pointer then stays hidden until another cursor
    // is set.
    if (d.Cursor == Cursor) SetCursor(nullptr);
    delete Cursor;
    return true;
}

HCURSOR SetCursor(HCURSOR Cursor) {
    auto& d = Display();
    // Read before the flag below changes, so the first call returns the default cursor and not
    // null.
    HCURSOR old = GetCursor();
    d.Cursor = Cursor;
    // Tells a null that was chosen, a hidden pointer, from no choice made yet.
    d.CursorChosen = true;
    // Runs after the state is stored, so a hook that calls GetCursor gets the new cursor.
    if (d.CursorHook) d.CursorHook(Cursor);
    return old;
}

HCURSOR GetCursor() {
    auto& d = Display();
    // Until something else is made current, the pointer is the default one.
    return d.CursorChosen ? d.Cursor : GetStandardCursor(crDefault);
}

String CursorHandleToString(HCURSOR Cursor) {
    if (!Cursor) return "nil";
    if (Cursor->IsStandard()) return CursorToString(Cursor->Standard);
    return "'" + Cursor->Name + "'";
}

TCursorHook SetCursorHook(TCursorHook Hook) {
    // The new hook is not called here; it first hears of a cursor at the next SetCursor.
    return std::exchange(Display().CursorHook, std::move(Hook));
}

} // namespace vcl
