/*
 * Finds fonts through fontconfig, opens them with FreeType and keeps faces, scaled fonts and
 * rendered glyphs for reuse. Find turns a request into a face by way of Choose and Open, works out
 * a pixel size and builds a scaled font, which then renders each character when it is first looked
 * up. A character missing from the main face is sought in the fallback face and then in whatever
 * installed font covers it. Scaled fonts hold plain pointers to faces owned by the cache, so they
 * must be destroyed before the faces, and the faces before the FreeType library.
 */
#include "vcl/graphics/FontCache.h"

#include "vcl/SysUtils.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vcl::detail {

namespace {

constexpr const char* FallbackFamily = "DejaVu Sans";
constexpr const char* FixedFallbackFamily = "DejaVu Sans Mono";
// Used when Find is given a height of 0.
constexpr Integer DefaultPixelSize = 12;
// Sizes beyond this render nothing sensible and would cost a lot of memory.
constexpr Integer MaxPixelSize = 2048;

FT_Library Lib(void* P) { return static_cast<FT_Library>(P); }

Integer ScaleRound(long Units, Integer PixelSize, long UnitsPerEm) {
    // Converts design units to the nearest pixel: 1901 units at 12 pixels with 2048 units per em
    // is 11.14, so 11.
    return static_cast<Integer>(std::lround(static_cast<double>(Units) * PixelSize / UnitsPerEm));
}

// Decodes one code point of UTF-8; invalid bytes yield U+FFFD and skip one byte.
Char NextChar(std::string_view S, std::size_t& Pos) {
    // Pos must lie inside S. It moves forward by at least one byte on every path, which is what
    // ends the loop in TextWidth.
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(S[i]); };
    unsigned char c = b(Pos);
    if (c < 0x80) {
        ++Pos;
        return c;
    }
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // stray continuation byte gives -1.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, so the loop below stays within S.
    if (extra < 0 || Pos + static_cast<std::size_t>(extra) >= S.size()) {
        ++Pos;
        return 0xFFFD;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = b(Pos + static_cast<std::size_t>(k));
        if ((n & 0xC0) != 0x80) {
            ++Pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    Pos += static_cast<std::size_t>(extra) + 1;
    return static_cast<Char>(cp);
}

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// unchanged.
char Upper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C; }

} // namespace

// ---------------------------------------------------------------- faces

struct TFace {
    FT_Face Face = nullptr;
    // File and Index together identify a face; Open compares them to avoid loading it twice.
    String File;
    Integer Index = 0;
    String Family;
    long UnitsPerEm = 2048;
    long Ascent = 0;  // design units, above the baseline
    long Descent = 0; // design units, below the baseline
    // In design units relative to the baseline, negative when below it, as FreeType reports it.
    long UnderlinePos = 0;
    long UnderlineThickness = 0;
    long StrikeOutPos = 0;
    long StrikeOutSize = 0;

    // Needs the FreeType library still alive, hence the order in ~TFontCache.
    ~TFace() {
        if (Face) FT_Done_Face(Face);
    }
};

// ---------------------------------------------------------------- scaled fonts

TScaledFont::TScaledFont(const TFaceChoice& Face, const TFaceChoice& Fallback, Integer PixelSize,
                         bool Bold, bool Italic)
    : FPixelSize(PixelSize), FBold(Bold), FItalic(Italic) {
    // Face must hold a face, since its metrics are read below; Fallback may be empty, and SetSize
    // then leaves it without a size.
    FMain.Choice = Face;
    FFallback.Choice = Fallback;
    SetSize(FMain, PixelSize);
    SetSize(FFallback, PixelSize);
    const TFace& f = *Face.Face;
    FAscent = ScaleRound(f.Ascent, PixelSize, f.UnitsPerEm);
    FDescent = ScaleRound(f.Descent, PixelSize, f.UnitsPerEm);
    FUnderlineThickness = std::max(1, ScaleRound(f.UnderlineThickness, PixelSize, f.UnitsPerEm));
    // The sign is turned so that the position counts pixels downwards from the baseline.
    FUnderlinePos = std::max(1, ScaleRound(-f.UnderlinePos, PixelSize, f.UnitsPerEm));
    // Keeps the line within the descent where there is room: with a descent of 3 and a thickness
    // of 1 the position is at most 2. It never rises above 1, even in tiny fonts.
    FUnderlinePos = std::min(FUnderlinePos, std::max(1, FDescent - FUnderlineThickness));
    FStrikeOutThickness = std::max(1, ScaleRound(f.StrikeOutSize, PixelSize, f.UnitsPerEm));
    FStrikeOutPos = ScaleRound(f.StrikeOutPos, PixelSize, f.UnitsPerEm);
    FGlyphs.reserve(128);
}

TScaledFont::~TScaledFont() {
    // FT_Done_Face frees the sizes of its face as well, so these calls are valid only while the
    // faces are still open.
    for (TSized* s : {&FMain, &FFallback})
        if (s->Size) FT_Done_Size(static_cast<FT_Size>(s->Size));
    for (TSized& s : FCovering)
        if (s.Size) FT_Done_Size(static_cast<FT_Size>(s.Size));
}

void TScaledFont::SetSize(TSized& S, Integer PixelSize) {
    if (!S.Choice.Face) return;
    FT_Size size = nullptr;
    FT_Face f = S.Choice.Face->Face;
    // On failure S.Size stays null, which RenderFrom takes as a font it cannot use.
    if (FT_New_Size(f, &size) != 0) return;
    // FT_Set_Pixel_Sizes changes the active size of the face, so the new one has to be activated
    // first; otherwise another font's size would be altered.
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(PixelSize));
    S.Size = size;
}

const String& TScaledFont::FamilyName() const { return FMain.Choice.Face->Family; }

// Sums whole-pixel advances without kerning. An invalid byte counts with the advance of U+FFFD.
Integer TScaledFont::TextWidth(std::string_view Text) {
    Integer w = 0;
    for (std::size_t i = 0; i < Text.size();)
        w += Glyph(NextChar(Text, i)).Advance;
    return w;
}

const TGlyph& TScaledFont::Lookup(Char C) {
    auto it = FGlyphs.find(C);
    if (it != FGlyphs.end()) return it->second.Glyph;
    TEntry e;
    // A failed attempt returns before it touches the entry, so the same one can be passed on from
    // font to font. The last, forced attempt accepts glyph 0 of the main face, its missing-glyph
    // shape. The result is stored whatever it is, so a character is rendered once per font.
    if (!RenderFrom(FMain, C, false, e) && !RenderFrom(FFallback, C, false, e) &&
        !RenderCovering(C, e))
        RenderFrom(FMain, C, true, e);
    auto& entry = FGlyphs.emplace(C, std::move(e)).first->second;
    // Taken from the stored entry, because the local one has been moved from.
    entry.Glyph.Coverage = entry.Coverage.data();
    if (C < 128) FAscii[C] = &entry.Glyph;
    ++FontCache().FStats.GlyphsRendered;
    return entry.Glyph;
}

bool TScaledFont::RenderCovering(Char C, TEntry& Entry) {
    TFaceChoice choice = FontCache().Covering(C, FBold, FItalic);
    if (!choice.Face) return false;
    // Each covering face gets one size object in this font, shared by the characters it supplies.
    auto it = std::find_if(FCovering.begin(), FCovering.end(),
                           [&](const TSized& s) { return s.Choice.Face == choice.Face; });
    if (it == FCovering.end()) {
        TSized sized;
        sized.Choice = choice;
        SetSize(sized, FPixelSize);
        it = FCovering.insert(FCovering.end(), sized);
    }
    return RenderFrom(*it, C, false, Entry);
}

// Returns true when the character is settled, even if there is nothing to draw, and false when the
// next font should be tried.
bool TScaledFont::RenderFrom(const TSized& From, Char C, bool Force, TEntry& Entry) {
    if (!From.Choice.Face || !From.Size) return false;
    FT_Face face = From.Choice.Face->Face;
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(C));
    // Index 0 means the face has no glyph for the character.
    if (index == 0 && !Force) return false;
    // A face is shared by fonts of different sizes, so this font's size must be made active before
    // each load.
    FT_Activate_Size(static_cast<FT_Size>(From.Size));
    // When forced, a glyph that fails to load still counts as settled and leaves the entry as it
    // was, since no further font follows.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return Force;
    FT_GlyphSlot slot = face->glyph;
    // Done before the advance is read, because emboldening widens it too.
    if (From.Choice.FakeBold) FT_GlyphSlot_Embolden(slot);
    if (From.Choice.FakeItalic) FT_GlyphSlot_Oblique(slot);
    TGlyph& g = Entry.Glyph;
    // The advance is in 1/64 pixel and is rounded to the nearest whole one: 490 is 7.66 pixels,
    // and (490 + 32) >> 6 gives 8.
    g.Advance = static_cast<Integer>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
    const FT_Bitmap& bm = slot->bitmap;
    // A space ends here, with an advance but no coverage.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return true;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = static_cast<Integer>(bm.width);
    g.Height = static_cast<Integer>(bm.rows);
    Entry.Coverage.resize(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height));
    for (Integer y = 0; y < g.Height; ++y) {
        // Rows are copied one by one, top row first, because pitch may include padding that
        // Coverage leaves out. A negative pitch means the bottom row comes first in memory: with
        // 10 rows, y = 0 reads row 9.
        const unsigned char* src =
            bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                          : bm.buffer + static_cast<std::ptrdiff_t>(g.Height - 1 - y) * -bm.pitch;
        std::memcpy(Entry.Coverage.data() + static_cast<std::size_t>(y) * g.Width, src,
                    static_cast<std::size_t>(g.Width));
    }
    return true;
}

// ---------------------------------------------------------------- the cache

std::size_t TFontCache::THash::operator()(const TKeyView& K) const {
    // Folds case exactly as TEqual does. The two must change together, or equal keys would get
    // different hashes and a font would be built again.
    std::size_t h = 1469598103934665603ull;
    for (char c : K.Family)
        h = (h ^ static_cast<unsigned char>(Upper(c))) * 1099511628211ull;
    h ^= static_cast<std::size_t>(static_cast<std::uint32_t>(K.Height)) * 0x9E3779B97F4A7C15ull;
    return h ^ (K.Bold ? 0x51u : 0) ^ (K.Italic ? 0xA2u : 0) ^ (K.Fixed ? 0x1C4u : 0);
}

bool TFontCache::TEqual::Same(const TKeyView& A, const TKeyView& B) {
    // Comparing the lengths here lets the loop below index both names with one counter.
    if (A.Height != B.Height || A.Bold != B.Bold || A.Italic != B.Italic || A.Fixed != B.Fixed ||
        A.Family.size() != B.Family.size())
        return false;
    for (std::size_t i = 0; i < A.Family.size(); ++i)
        if (Upper(A.Family[i]) != Upper(B.Family[i])) return false;
    return true;
}

TFontCache::TFontCache() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw EOutOfResources("FreeType could not be initialised");
    FLibrary = lib;
    FConfig = FcInitLoadConfigAndFonts();
}

TFontCache::~TFontCache() {
    // The order matters: scaled fonts release their sizes through open faces, and faces need the
    // library.
    FFonts.clear();
    FFaces.clear();
    if (FConfig) FcConfigDestroy(static_cast<FcConfig*>(FConfig));
    FT_Done_FreeType(Lib(FLibrary));
}

TFace* TFontCache::Open(const String& File, Integer Index) {
    // One TFace per file and index, so comparing pointers is enough to tell whether two choices
    // share a face. The cache owns the result; null means the file could not be opened or has no
    // scalable outlines.
    for (auto& f : FFaces)
        if (f->File == File && f->Index == Index) return f.get();
    FT_Face face = nullptr;
    if (FT_New_Face(Lib(FLibrary), File.c_str(), Index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto f = std::make_unique<TFace>();
    f->Face = face;
    f->File = File;
    f->Index = Index;
    f->Family = face->family_name ? face->family_name : "";
    f->UnitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    f->Ascent = face->ascender;
    // FreeType gives the descender as negative below the baseline; it is stored as a positive
    // distance.
    f->Descent = -face->descender;
    f->UnderlinePos = face->underline_position;
    f->UnderlineThickness = face->underline_thickness;
    // A stand-by of three tenths of the em, 614 of 2048 units, for faces whose OS/2 table gives no
    // strikeout size.
    f->StrikeOutPos = f->UnitsPerEm * 3 / 10;
    f->StrikeOutSize = face->underline_thickness;
    // Line metrics follow the face's Windows ascent and descent, as the
    // platform's text measurement does.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
        // If both values are zero, the ascender and descender set above remain.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            f->Ascent = os2->usWinAscent;
            f->Descent = os2->usWinDescent;
        }
        if (os2->yStrikeoutSize > 0) {
            f->StrikeOutPos = os2->yStrikeoutPosition;
            f->StrikeOutSize = os2->yStrikeoutSize;
        }
    }
    ++FStats.Faces;
    FFaces.push_back(std::move(f));
    return FFaces.back().get();
}

TFaceChoice TFontCache::Choose(std::string_view Family, bool Bold, bool Italic,
                               const char* Fallback) {
    // The key joins name, style and fallback: Arial in bold italic becomes "ARIAL|BI|DejaVu Sans".
    // The fallback belongs in it because the same missing family may resolve to a proportional or
    // a fixed face.
    String request(Family);
    for (char& c : request)
        c = Upper(c);
    request += Bold ? "|B" : "|";
    request += Italic ? "I|" : "|";
    request += Fallback;
    if (auto it = FChoices.find(request); it != FChoices.end()) return it->second;

    auto* config = static_cast<FcConfig*>(FConfig);
    // Matches Name; with Exact, only a face of that very family will do.
    auto match = [&](const String& Name, bool Exact) -> TFaceChoice {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(Name.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pat, &result);
        FcPatternDestroy(pat);
        TFaceChoice choice;
        if (!found) return choice;
        // Fontconfig answers with its nearest font even when the family is not installed, so an
        // exact match must find the name among the families of the font returned.
        bool same = !Exact;
        FcChar8* fam = nullptr;
        for (int i = 0; !same && FcPatternGetString(found, FC_FAMILY, i, &fam) == FcResultMatch;
             ++i)
            same = SameText(reinterpret_cast<const char*>(fam), Name);
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (same && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(found, FC_SLANT, 0, &slant);
            choice.Face = Open(reinterpret_cast<const char*>(file), index);
            // Styles the face lacks are imitated when rendering: bold if it is lighter than
            // demibold, italic if it is upright.
            choice.FakeBold = Bold && weight < FC_WEIGHT_DEMIBOLD;
            choice.FakeItalic = Italic && slant == FC_SLANT_ROMAN;
        }
        // The file name belongs to this pattern, so the pattern is released only after Open has
        // used it.
        FcPatternDestroy(found);
        return choice;
    };

    // Tries the requested family, the caller's fallback and the general fallback by exact name,
    // and only then takes the nearest font of any name. The result therefore always has a face, or
    // the exception is thrown and nothing is stored.
    TFaceChoice choice = Family.empty() ? TFaceChoice{} : match(String(Family), true);
    if (!choice.Face) choice = match(Fallback, true);
    if (!choice.Face) choice = match(FallbackFamily, true);
    if (!choice.Face)
        choice = match(Family.empty() ? String(FallbackFamily) : String(Family), false);
    if (!choice.Face)
        throw EOutOfResources("No font face found for '" + String(Family) +
                              "'; install the fallback face DejaVu Sans (fonts-dejavu-core)");
    FChoices.emplace(std::move(request), choice);
    return choice;
}

TFaceChoice TFontCache::Covering(Char C, bool Bold, bool Italic) {
    // The character fills the low 32 bits, with bold in bit 32 and italic in bit 33: a bold 'A' is
    // 0x100000041.
    const std::uint64_t key =
        static_cast<std::uint64_t>(C) | (Bold ? 1ull << 32 : 0) | (Italic ? 1ull << 33 : 0);
    if (auto it = FCovering.find(key); it != FCovering.end()) return it->second;

    auto* config = static_cast<FcConfig*>(FConfig);
    FcPattern* pat = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(C));
    FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours can be released at once.
    FcCharSetDestroy(wanted);
    FcPatternAddInteger(pat, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // The fonts in order of preference; the first that really has the character wins.
    FcFontSet* fonts = FcFontSort(config, pat, FcFalse, nullptr, &result);
    FcPatternDestroy(pat);
    TFaceChoice choice;
    for (int i = 0; fonts && i < fonts->nfont && !choice.Face; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, static_cast<FcChar32>(C)) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        TFace* face = Open(reinterpret_cast<const char*>(file), index);
        // Asks the opened face itself, as RenderFrom will, so a font whose listed coverage does
        // not hold up is passed over.
        if (!face || FT_Get_Char_Index(face->Face, static_cast<FT_ULong>(C)) == 0) continue;
        choice = {face, Bold && weight < FC_WEIGHT_DEMIBOLD, Italic && slant == FC_SLANT_ROMAN};
    }
    if (fonts) FcFontSetDestroy(fonts);
    // An empty choice is stored too, so a character that no font has costs one sort per style and
    // not one per lookup.
    FCovering.emplace(key, choice);
    return choice;
}

TScaledFont& TFontCache::Find(std::string_view Family, Integer Height, bool Bold, bool Italic,
                              bool Fixed) {
    if (auto it = FFonts.find(TKeyView{Family, Height, Bold, Italic, Fixed}); it != FFonts.end())
        return *it->second;
    TFaceChoice face = Choose(Family, Bold, Italic, Fixed ? FixedFallbackFamily : FallbackFamily);
    TFaceChoice fallback = Choose(FallbackFamily, Bold, Italic, FallbackFamily);
    // Without this, a character missing from the main face would be looked up in that same face a
    // second time.
    if (fallback.Face == face.Face) fallback = {};
    const TFace& f = *face.Face;
    Integer px = DefaultPixelSize;
    // A negative height is the em size in pixels; a positive one is the whole line, ascent plus
    // descent. For 16 with 2048 units per em and 2384 units of line, the em is 13.7, so 14 pixels.
    // INT32_MIN is handled apart because negating it would overflow.
    if (Height < 0)
        px = Height == INT32_MIN ? MaxPixelSize : -Height;
    else if (Height > 0)
        px = static_cast<Integer>(std::lround(static_cast<double>(Height) * f.UnitsPerEm /
                                              std::max(1L, f.Ascent + f.Descent)));
    px = std::clamp(px, 1, MaxPixelSize);
    auto font = std::make_unique<TScaledFont>(face, fallback, px, Bold, Italic);
    // The key stored needs its own copy of the name, since Family only views the caller's text.
    TKey key{String(Family), Height, Bold, Italic, Fixed};
    for (char& c : key.Family)
        c = Upper(c);
    ++FStats.ScaledFonts;
    // The map holds a pointer to the font, so the reference returned stays valid when the map
    // grows, for as long as the cache lives.
    return *FFonts.emplace(std::move(key), std::move(font)).first->second;
}

} // namespace vcl::detail
