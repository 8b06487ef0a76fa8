// TSchemeStyle: a style drawn from a small colour scheme. The built-in styles
// (Classic, System and our custom ones) are all of this kind.
#pragma once

#include "vcl/themes/StyleServices.h"

#include <array>

namespace vcl {

// Colours of one look per element state: normal, hot, pressed, disabled.
struct TSchemeLook {
    TColor Face = clNone;
    TColor Border = clNone;
    TColor Glyph = clNone; // arrows and text
};

struct TStyleScheme {
    String Name;
    bool Enabled = true;      // false: styling off (Classic)
    bool SystemStyle = false; // true: stands for the operating system's theme
    // Edit fields: normal, hot, focused, disabled.
    std::array<TSchemeLook, 4> Edit;
    // Arrow buttons: normal, hot, pressed, disabled.
    std::array<TSchemeLook, 4> Button;
};

class TSchemeStyle : public TCustomStyleServices {
public:
    explicit TSchemeStyle(TStyleScheme Scheme) : FScheme(std::move(Scheme)) {}

    const String& Name() const override { return FScheme.Name; }
    bool Enabled() const override { return FScheme.Enabled; }
    bool IsSystemStyle() const override { return FScheme.SystemStyle; }
    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* ClipRect = nullptr, Cardinal DPI = 0) override;
    TColor GetTextColor(const TThemedElementDetails& Details) const override;
    TColor GetSystemColor(TColor Color) const override;

    const TStyleScheme& Scheme() const { return FScheme; }

    // The schemes of the built-in styles, Classic and System first.
    static std::vector<TStyleScheme> BuiltInSchemes();

private:
    const TSchemeLook& LookOf(const TThemedElementDetails& Details) const;

    TStyleScheme FScheme;
};

} // namespace vcl
