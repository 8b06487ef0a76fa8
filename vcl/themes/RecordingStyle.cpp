/*
 * Notes each draw request in a list and then lets TSchemeStyle do the drawing and supply the
 * result. The list grows in call order until Clear empties it, with elements and texts mixed and
 * told apart by Kind.
 */
#include "vcl/themes/RecordingStyle.h"

namespace vcl {

namespace {

// The base class takes its scheme on construction, so the name has to be put in beforehand;
// working on a parameter passed by value leaves the caller's scheme alone.
TStyleScheme Renamed(TStyleScheme Scheme, const String& Name) {
    Scheme.Name = Name;
    return Scheme;
}

} // namespace

TRecordingStyle::TRecordingStyle(const String& Name, TStyleScheme Scheme)
    : TSchemeStyle(Renamed(std::move(Scheme), Name)) {}

bool TRecordingStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                  const TRect* ClipRect, Cardinal DPI) {
    // Kind keeps its default, dcElement. The call is noted before drawing, so it is on the list
    // even when the base draws nothing and returns false.
    TStyleDrawCall call;
    call.Details = Details;
    call.R = R;
    call.Clipped = ClipRect != nullptr;
    call.DPI = DPI;
    FCalls.push_back(std::move(call));
    return TSchemeStyle::DrawElement(DC, Details, R, ClipRect, DPI);
}

bool TRecordingStyle::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S,
                               TRect& R, TTextFormat Flags, TColor Color, Integer GlowSize) {
    TStyleDrawCall call;
    call.Kind = TStyleDrawCall::TKind::dcText;
    call.Details = Details;
    // Copied before the base call, which receives R by reference and may change it, so the record
    // holds the rectangle as it was asked for.
    call.R = R;
    call.Text = S;
    call.Flags = Flags;
    call.Color = Color;
    call.GlowSize = GlowSize;
    FCalls.push_back(std::move(call));
    return TSchemeStyle::DrawText(DC, Details, S, R, Flags, Color, GlowSize);
}

} // namespace vcl
