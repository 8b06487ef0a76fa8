// The platform's fonts: faces found through fontconfig, opened with FreeType at
// the sizes asked for, and their rendered glyphs, kept for the life of the
// process so that drawing the same text again allocates nothing.
#pragma once

#include "vcl/System.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vcl::detail {

// One rendered glyph: a coverage mask placed relative to the pen on the baseline.
struct TGlyph {
    Integer Left = 0; // from the pen position to the mask's first column
    Integer Top = 0;  // from the baseline up to the mask's first row
    Integer Width = 0;
    Integer Height = 0;
    Integer Advance = 0;            // whole pixels
    const Byte* Coverage = nullptr; // Width x Height, 0 transparent to 255 opaque
};

struct TFace;

// A face chosen for a request, with the styles the face has to fake.
struct TFaceChoice {
    TFace* Face = nullptr;
    bool FakeBold = false;
    bool FakeItalic = false;
};

// A face at one pixel size.
class TScaledFont {
public:
    TScaledFont(const TFaceChoice& Face, const TFaceChoice& Fallback, Integer PixelSize, bool Bold,
                bool Italic);
    ~TScaledFont();
    TScaledFont(const TScaledFont&) = delete;
    TScaledFont& operator=(const TScaledFont&) = delete;

    Integer Ascent() const { return FAscent; }
    Integer Descent() const { return FDescent; }
    // The line height: ascent plus descent, the same for every string.
    Integer LineHeight() const { return FAscent + FDescent; }
    Integer PixelSize() const { return FPixelSize; }
    // Distances from the baseline (underline below, strike-out above) and thicknesses.
    Integer UnderlinePosition() const { return FUnderlinePos; }
    Integer UnderlineThickness() const { return FUnderlineThickness; }
    Integer StrikeOutPosition() const { return FStrikeOutPos; }
    Integer StrikeOutThickness() const { return FStrikeOutThickness; }
    // The family actually drawn (the fallback's when the requested one is missing).
    const String& FamilyName() const;

    // The glyph of C: from this face, else from the fallback face, else from the
    // face fontconfig offers for that character, else this face's missing-glyph
    // box. Rendered once, then served from the cache.
    const TGlyph& Glyph(Char C) {
        if (C < 128 && FAscii[C]) return *FAscii[C];
        return Lookup(C);
    }
    // Sum of the advances of the UTF-8 text.
    Integer TextWidth(std::string_view Text);

private:
    struct TEntry {
        TGlyph Glyph;
        std::vector<Byte> Coverage;
    };
    struct TSized {
        TFaceChoice Choice;
        void* Size = nullptr; // FT_Size
    };
    const TGlyph& Lookup(Char C);
    bool RenderFrom(const TSized& From, Char C, bool Force, TEntry& Entry);
    bool RenderCovering(Char C, TEntry& Entry);
    static void SetSize(TSized& S, Integer PixelSize);

    TSized FMain;
    TSized FFallback;
    // Faces that supplied characters neither of the two above has, at this size.
    std::vector<TSized> FCovering;
    Integer FPixelSize;
    bool FBold;
    bool FItalic;
    Integer FAscent = 0;
    Integer FDescent = 0;
    Integer FUnderlinePos = 0;
    Integer FUnderlineThickness = 1;
    Integer FStrikeOutPos = 0;
    Integer FStrikeOutThickness = 1;
    std::array<const TGlyph*, 128> FAscii{};
    std::unordered_map<Char, TEntry> FGlyphs;
};

// Counters of the cache, for tests and benchmarks.
struct TFontCacheStats {
    std::size_t Faces = 0;
    std::size_t ScaledFonts = 0;
    std::size_t GlyphsRendered = 0;
};

class TFontCache {
public:
    TFontCache();
    ~TFontCache();
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    // The font for a family name (case-insensitive), a height as TFont has it
    // (< 0 character height, > 0 cell height, 0 the default) and a style. A
    // family that fontconfig does not have falls back to DejaVu Sans (DejaVu
    // Sans Mono when Fixed asks for a fixed pitch); raises EOutOfResources
    // when no face is installed at all.
    TScaledFont& Find(std::string_view Family, Integer Height, bool Bold, bool Italic,
                      bool Fixed = false);

    const TFontCacheStats& Stats() const { return FStats; }

private:
    friend class TScaledFont;
    struct TKey {
        String Family; // upper case
        Integer Height;
        bool Bold;
        bool Italic;
        bool Fixed;
    };
    struct TKeyView {
        std::string_view Family;
        Integer Height;
        bool Bold;
        bool Italic;
        bool Fixed;
    };
    static TKeyView View(const TKeyView& K) { return K; }
    static TKeyView View(const TKey& K) { return {K.Family, K.Height, K.Bold, K.Italic, K.Fixed}; }
    struct THash {
        using is_transparent = void;
        std::size_t operator()(const TKeyView& K) const;
        std::size_t operator()(const TKey& K) const { return (*this)(View(K)); }
    };
    struct TEqual {
        using is_transparent = void;
        static bool Same(const TKeyView& A, const TKeyView& B);
        template <class A, class B> bool operator()(const A& X, const B& Y) const {
            return Same(View(X), View(Y));
        }
    };

    TFaceChoice Choose(std::string_view Family, bool Bold, bool Italic, const char* Fallback);
    // A face that has a glyph for C, through fontconfig's coverage-based
    // matching; no face when none is installed. Asked once per character and style.
    TFaceChoice Covering(Char C, bool Bold, bool Italic);
    TFace* Open(const String& File, Integer Index);

    void* FLibrary = nullptr; // FT_Library
    void* FConfig = nullptr;  // FcConfig
    std::vector<std::unique_ptr<TFace>> FFaces;
    std::unordered_map<String, TFaceChoice> FChoices;
    std::unordered_map<std::uint64_t, TFaceChoice> FCovering;
    std::unordered_map<TKey, std::unique_ptr<TScaledFont>, THash, TEqual> FFonts;
    TFontCacheStats FStats;
};

// The platform's one font cache.
TFontCache& FontCache();

} // namespace vcl::detail
