/*
 * Implements a button whose kind supplies its caption, Default and Cancel flags, modal result and
 * a drawn picture, the first four from one table. Changing the kind outside loading applies that
 * row at once. During loading the property writers only mark in FRead what the form gave, and
 * Loaded then fills in the rest. The stored checks compare against the same table. Painting draws
 * the button face and leaves the placing of picture and caption to the glyph object.
 */
#include "vcl/buttons/BitBtn.h"

#include "vcl/forms/CustomForm.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                  "bkAbort", "bkRetry", "bkIgnore", "bkAll")

// clang-format off
VCL_IMPLEMENT_CLASS(TBitBtn, "TBitBtn",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancelRead).Default(false)
        .Stored(&TBitBtn::IsCancelStored)
    .Publish("Caption").Stored(&TBitBtn::IsCaptionStored)
    .Property("Default", &TBitBtn::Default, &TBitBtn::SetDefaultRead).Default(false)
        .Stored(&TBitBtn::IsDefaultStored)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustomGlyph)
    .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(TBitBtnKind::bkCustom)
    .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout)
        .Default(TButtonLayout::blGlyphLeft)
    .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1)
    .Property("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResultRead).NoDefault()
        .Stored(&TBitBtn::IsModalResultStored)
    .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1)
    .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4)
    .Publish("Enabled")
    .Publish({"Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch"})
    .Publish("Visible")
    .Publish("TabOrder")
    .Publish("TabStop").Default(true)
    .Property("WordWrap", &TBitBtn::WordWrap, &TBitBtn::SetWordWrap).Default(false)
    .Publish({"OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop",
              "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("Click", &TBitBtn::Click))
// clang-format on

namespace {

struct TKindInfo {
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
};

// The rows stand in the order of TBitBtnKind and are indexed by its value, so a new kind needs its
// row at the same position. For example, bkCancel has the value 2 and gets the third row:
// "Cancel", mrCancel, Default false, Cancel true.
const TKindInfo& Info(TBitBtnKind Kind) {
    static const TKindInfo infos[] = {
        {"", mrNone, false, false},        {"OK", mrOk, true, false},
        {"Cancel", mrCancel, false, true}, {"&Help", mrNone, false, false},
        {"&Yes", mrYes, true, false},      {"&No", mrNo, false, true},
        {"&Close", mrNone, false, false},  {"Abort", mrAbort, false, false},
        {"&Retry", mrRetry, false, false}, {"&Ignore", mrIgnore, false, false},
        {"&All", mrAll, false, false},
    };
    return infos[static_cast<std::size_t>(Kind)];
}

// The kinds' pictures, drawn at 16 x 16: ticks, crosses, a door, a question mark,
// a turning arrow and a dash.
void DrawKindGlyph(TCanvas& C, const TRect& R, TBitBtnKind Kind, bool Enabled, TColor Disabled) {
    // Points are offsets from the top left corner of R and are not scaled, hence the fixed 16 x 16
    // size. A disabled button draws every stroke in the one disabled colour. The pen width goes
    // back to 1 so that later drawing on the same canvas is not thick.
    auto line = [&](std::initializer_list<TPoint> Points, TColor Colour) {
        C.Pen()->SetColor(Enabled ? Colour : Disabled);
        C.Pen()->SetWidth(2);
        std::vector<TPoint> p;
        for (TPoint q : Points)
            p.push_back(Point(R.Left + q.X, R.Top + q.Y));
        C.Polyline(p);
        C.Pen()->SetWidth(1);
    };
    const TColor green = RGB(0, 140, 0), red = RGB(200, 0, 0), blue = RGB(0, 90, 200);
    switch (Kind) {
    case TBitBtnKind::bkOK:
    case TBitBtnKind::bkYes:
        line({{2, 8}, {6, 12}, {14, 3}}, green);
        break;
    case TBitBtnKind::bkAll:
        line({{1, 8}, {4, 11}, {10, 3}}, green);
        line({{6, 9}, {8, 12}, {15, 3}}, green);
        break;
    case TBitBtnKind::bkCancel:
    case TBitBtnKind::bkNo:
    case TBitBtnKind::bkAbort:
        line({{3, 3}, {13, 13}}, red);
        line({{13, 3}, {3, 13}}, red);
        break;
    case TBitBtnKind::bkClose:
        line({{4, 2}, {12, 2}, {12, 14}, {4, 14}, {4, 2}}, RGB(128, 80, 0));
        line({{9, 8}, {10, 8}}, RGB(128, 80, 0));
        break;
    case TBitBtnKind::bkHelp:
        line({{4, 5}, {5, 2}, {11, 2}, {12, 5}, {8, 8}, {8, 11}}, blue);
        line({{8, 13}, {8, 15}}, blue);
        break;
    case TBitBtnKind::bkRetry:
        line({{12, 4}, {8, 2}, {3, 5}, {3, 11}, {8, 14}, {13, 11}}, green);
        line({{9, 4}, {13, 4}, {13, 0}}, green);
        break;
    case TBitBtnKind::bkIgnore:
        line({{3, 8}, {13, 8}}, blue);
        break;
    case TBitBtnKind::bkCustom:
        break;
    }
}

} // namespace

// The glyph object calls this back when its bitmap or image count changes, so those setters need
// no Invalidate of their own.
TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph([this] { Invalidate(); }) {}

TBitBtn::~TBitBtn() = default;

String TBitBtn::KindCaption(TBitBtnKind Kind) { return Info(Kind).Caption; }

TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind) { return Info(Kind).Result; }

// A custom button's caption always counts as stored, since no kind could supply it. A bkOK button
// captioned "OK" gives false, and one captioned "Save" gives true.
bool TBitBtn::IsCaptionStored() const {
    return FKind == TBitBtnKind::bkCustom || Caption() != KindCaption(FKind);
}

bool TBitBtn::IsDefaultStored() const { return Default() != Info(FKind).Default; }

bool TBitBtn::IsCancelStored() const { return Cancel() != Info(FKind).Cancel; }

void TBitBtn::SetKind(TBitBtnKind Value) {
    // Setting the same kind again does not reset anything: a bkOK button recaptioned "Save" keeps
    // that caption.
    if (FKind == Value) return;
    // Going back to bkCustom changes only the kind and so the picture; the caption, flags and
    // modal result of the former kind stay.
    FKind = Value;
    // While loading, Loaded applies the kind to what the form did not give.
    if (Value != TBitBtnKind::bkCustom && !IsLoading()) {
        // All four values are replaced, including ones the program set earlier. Going from bkOK to
        // bkCancel turns Default off and Cancel on.
        const TKindInfo& info = Info(Value);
        SetDefault(info.Default);
        SetCancel(info.Cancel);
        SetModalResult(info.Result);
        SetCaption(info.Caption);
    }
    Invalidate();
}

void TBitBtn::SetText(const String& Value) {
    // The mark records that a caption was given, not what it was, so a caption given as empty also
    // survives Loaded.
    if (IsLoading()) FRead |= rdCaption;
    inherited::SetText(Value);
}

// Registered as the property's writer, as are the two below. Because the kind is applied only in
// Loaded, it does not matter whether the form gives Kind before or after these properties.
void TBitBtn::SetDefaultRead(bool Value) {
    if (IsLoading()) FRead |= rdDefault;
    SetDefault(Value);
}

void TBitBtn::SetCancelRead(bool Value) {
    if (IsLoading()) FRead |= rdCancel;
    SetCancel(Value);
}

void TBitBtn::SetModalResultRead(Integer Value) {
    if (IsLoading()) FRead |= rdModalResult;
    SetModalResult(Value);
}

void TBitBtn::Loaded() {
    inherited::Loaded();
    if (FKind != TBitBtnKind::bkCustom) {
        const TKindInfo& info = Info(FKind);
        // A form giving Kind bkOK and Caption "Save" arrives with only rdCaption set: the caption
        // stays, while Default becomes true, Cancel false and the modal result mrOk.
        if (!(FRead & rdCaption)) SetCaption(info.Caption);
        if (!(FRead & rdDefault)) SetDefault(info.Default);
        if (!(FRead & rdCancel)) SetCancel(info.Cancel);
        if (!(FRead & rdModalResult)) SetModalResult(info.Result);
    }
    // Cleared so that marks from this load cannot hold back the kind's values in a later one.
    FRead = 0;
}

void TBitBtn::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TBitBtn::SetMargin(Integer Value) {
    // Every negative value becomes -1, the mark for centring. Clamping comes before the
    // comparison, so setting -5 on a centred button causes no repaint.
    Value = std::max(-1, Value);
    if (FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

void TBitBtn::SetSpacing(Integer Value) {
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TBitBtn::Click() {
    // A close button closes its form rather than giving a modal result.
    if (FKind == TBitBtnKind::bkClose) {
        // With no parent form to close, the click goes on to the inherited handling like that of
        // any other kind.
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            if (OnClick()) OnClick()(this);
            return;
        }
    }
    inherited::Click();
}

void TBitBtn::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TLookState state = LookState();
    const TRect client = ClientRect();
    look.DrawButton(c, client, state, Active());
    TRect inner = client;
    InflateRect(inner, -4, -2);
    // Only the content moves by a pixel when pressed; the face and the focus frame are based on
    // client and stay in place.
    if (state == TLookState::Pressed) OffsetRect(inner, 1, 1);
    TButtonGlyph::TContent content;
    content.Caption = Caption();
    content.Layout = FLayout;
    content.Margin = FMargin;
    content.Spacing = FSpacing;
    content.State = state == TLookState::Disabled  ? TButtonState::bsDisabled
                    : state == TLookState::Pressed ? TButtonState::bsDown
                                                   : TButtonState::bsUp;
    content.Font = Font();
    content.TextColor = TControlLook::Own(Font()->Color(), clWindowText, look.Button(state).Glyph);
    content.DisabledColor = look.DisabledText();
    if (FKind != TBitBtnKind::bkCustom) {
        content.StandInSize = {16, 16};
        const bool enabled = Enabled();
        // Holds look by reference, so it may run only during this Paint, as it does inside the
        // Draw call below.
        content.StandIn = [this, enabled, &look](TCanvas& C, const TRect& R) {
            DrawKindGlyph(C, R, FKind, enabled, look.DisabledText());
        };
    }
    FGlyph.Draw(c, inner, content);
    if (Focused() && !IsDesigning()) {
        // Drawn last, so that neither the face nor the glyph covers it.
        TRect focus = client;
        InflateRect(focus, -3, -3);
        TControlLook::DrawFocus(c, focus);
    }
}

} // namespace vcl
