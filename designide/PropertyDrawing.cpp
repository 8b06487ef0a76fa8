/*
 * Draws property names and values as plain cell text, all through DrawCellText. The list entry
 * sets its own colours, while the name and value drawings use the canvas colours as they find
 * them.
 */
#include "designide/DesignIntf.h"

#include "vcl/Graphics.h"

namespace vcl {

namespace {

// Text left-aligned and vertically centred, two pixels in, clipped to R.
void DrawCellText(TCanvas* ACanvas, const TRect& R, const String& Text) {
    // In a cell 20 high, text 13 high starts at Top + 3.
    const Integer y = R.Top + (R.Bottom - R.Top - ACanvas->TextHeight(Text)) / 2;
    ACanvas->TextRect(R, R.Left + 2, y, Text);
}

} // namespace

void DefaultPropertyListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                                  bool ASelected, Integer) {
    // The canvas belongs to the caller, so both colours are saved here and put back after drawing.
    const TColor oldBrush = ACanvas->Brush()->Color(), oldFont = ACanvas->Font()->Color();
    ACanvas->Brush()->SetColor(ASelected ? clHighlight : clWindow);
    ACanvas->Font()->SetColor(ASelected ? clHighlightText : clWindowText);
    DrawCellText(ACanvas, ARect, Value);
    ACanvas->Brush()->SetColor(oldBrush);
    ACanvas->Font()->SetColor(oldFont);
}

void DefaultPropertyDrawName(IProperty& Prop, TCanvas* ACanvas, const TRect& ARect) {
    DrawCellText(ACanvas, ARect, Prop.GetName());
}

void DefaultPropertyDrawValue(IProperty& Prop, TCanvas* ACanvas, const TRect& ARect) {
    DrawCellText(ACanvas, ARect, Prop.GetValue());
}

} // namespace vcl
