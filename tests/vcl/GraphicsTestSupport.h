// Helpers shared by the graphics tests.
#pragma once

#include <vcl/Classes.h>
#include <vcl/Graphics.h>

#include <algorithm>
#include <climits>

namespace vcl::test {

constexpr TPixel White = 0xFFFFFFFF;

// A surface filled with Background and a canvas on it.
struct TPad {
    TSurface Surface;
    TCanvas Canvas;
    TPixel Background;

    TPad(Integer W, Integer H, TPixel Back = White)
        : Surface(W, H, Back), Canvas(Surface.View()), Background(Back) {}

    // The bounding box of pixels other than Back within Area.
    TRect Ink(TPixel Back, TRect Area = Rect(0, 0, INT32_MAX, INT32_MAX)) const {
        TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (Integer y = std::max(0, Area.Top); y < std::min(Surface.Height(), Area.Bottom); ++y)
            for (Integer x = std::max(0, Area.Left); x < std::min(Surface.Width(), Area.Right); ++x)
                if (Surface.Pixel(x, y) != Back) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r;
    }
    TRect Ink() const { return Ink(Background); }
    bool Untouched() const { return Ink().Left == INT32_MAX; }
};

// Captures the binary property a persistent object defines, to replay it.
class TCaptureFiler : public TFiler {
public:
    TComponent* Root() const override { return nullptr; }
    void DefineProperty(const String&, const TReaderProc&, const TWriterProc&, bool) override {}
    void DefineBinaryProperty(const String& AName, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override {
        Name = AName;
        Read = ReadData;
        Write = WriteData;
        Has = HasData;
    }
    String Name;
    TStreamProc Read, Write;
    bool Has = false;
};

} // namespace vcl::test
