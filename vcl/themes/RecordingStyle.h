// TRecordingStyle: a style that draws like another scheme and records every
// element and text it is asked to draw, so tests can check a control's choices
// without depending on looks.
#pragma once

#include "vcl/themes/SchemeStyle.h"

#include <vector>

namespace vcl {

struct TStyleDrawCall {
    enum class TKind : std::uint8_t { dcElement, dcText };
    TKind Kind = TKind::dcElement;
    TThemedElementDetails Details;
    TRect R;
    String Text;           // DrawText only
    TTextFormat Flags;     // DrawText only
    TColor Color = clNone; // DrawText only
    bool Clipped = false;  // DrawElement got a clip rectangle
    Cardinal DPI = 0;
    Integer GlowSize = 0;
};

class TRecordingStyle : public TSchemeStyle {
public:
    // Named Name, drawing as Scheme does (its Enabled and SystemStyle included).
    TRecordingStyle(const String& Name, TStyleScheme Scheme);

    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr, Cardinal DPI = 0) override;
    bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                  TTextFormat Flags, TColor Color = clNone, Integer GlowSize = 0) override;

    const std::vector<TStyleDrawCall>& Calls() const { return FCalls; }
    void Clear() { FCalls.clear(); }

private:
    std::vector<TStyleDrawCall> FCalls;
};

} // namespace vcl
