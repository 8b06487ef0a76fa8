/*
 * Shows either one line of text or a row of panels, with an optional size grip in the corner. The
 * panels live in a collection that knows its bar: a panel setter calls Changed, and the
 * collection's Update then repaints the bar. No layout is stored; PanelRect works out a panel's
 * place from the widths before it whenever Paint or PanelAt asks. Paint goes from back to front:
 * face, top line, texts or panels, then the grip.
 */
#include "vcl/comctrls/StatusBar.h"

#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
VCL_ENUM_TYPEINFO(TStatusPanelStyle, "psText", "psOwnerDraw")

// clang-format off
VCL_IMPLEMENT_CLASS(TStatusPanel, "TStatusPanel",
    .Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel)
        .Default(TStatusPanelBevel::pbLowered)
    .Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle)
        .Default(TStatusPanelStyle::psText)
    .Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
    .Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).NoDefault())

VCL_IMPLEMENT_CLASS(TStatusPanels, "TStatusPanels", )

VCL_IMPLEMENT_CLASS(TStatusBar, "TStatusBar",
    .Publish("Align").Default(TAlign::alBottom)
    .Publish("Anchors")
    .Property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false)
    .Publish("Color").Default(clBtnFace)
    .Publish("ParentColor").Default(false)
    .Publish({"Constraints", "DragCursor", "DragKind", "DragMode"})
    .Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels)
    .Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
        .Default(false)
    .Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
    .Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "OnClick", "OnDblClick"})
    .Property("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::SetOnDrawPanel)
    .Publish({"OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag", "OnResize"}))
// clang-format on

// ---------------------------------------------------------------- TStatusPanel

TStatusPanel::TStatusPanel(TCollection* Collection) : inherited(Collection) {}

// A setter that finds the same value returns without a notice, so setting a text repeatedly causes
// no repaint. Changed(false) reports this one item, as the other panels keep their places.
#define VCL_PANEL_SETTER(Name, Type, Field)                                                        \
    void TStatusPanel::Set##Name(Type Value) {                                                     \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        Changed(false);                                                                            \
    }
VCL_PANEL_SETTER(Text, const String&, FText)
VCL_PANEL_SETTER(Alignment, TAlignment, FAlignment)
VCL_PANEL_SETTER(Bevel, TStatusPanelBevel, FBevel)
VCL_PANEL_SETTER(Style, TStatusPanelStyle, FStyle)
#undef VCL_PANEL_SETTER

void TStatusPanel::SetWidth(Integer Value) {
    // A negative width counts as 0. The change is reported for all items, because the panels to
    // the right move with it.
    Value = std::max(0, Value);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

void TStatusPanel::Assign(const TPersistent* Source) {
    // Copies through the setters, so that the bar hears of the values that differ. A source of
    // another class is left to the base class.
    if (auto* panel = dynamic_cast<const TStatusPanel*>(Source)) {
        SetText(panel->FText);
        SetWidth(panel->FWidth);
        SetAlignment(panel->FAlignment);
        SetBevel(panel->FBevel);
        SetStyle(panel->FStyle);
        return;
    }
    inherited::Assign(Source);
}

String TStatusPanel::GetDisplayName() const {
    // An empty text falls back on the name the base class gives.
    return FText.empty() ? inherited::GetDisplayName() : FText;
}

// ---------------------------------------------------------------- TStatusPanels

TStatusPanels::TStatusPanels(TStatusBar* AOwner)
    : inherited(ClassOf<TStatusPanel>()), FStatusBar(AOwner) {}

TPersistent* TStatusPanels::GetOwner() const { return FStatusBar; }

void TStatusPanels::Update(TCollectionItem*) {
    // Whichever item changed, the whole bar is repainted.
    if (FStatusBar) FStatusBar->Invalidate();
}

// ---------------------------------------------------------------- TStatusBar

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
    // The panels were created in the initialiser list with a pointer to this unfinished bar; their
    // constructor only stores it.
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque});
    SetAlign(TAlign::alBottom);
    SetBounds(0, 0, 185, 19);
    SetColor(clBtnFace);
    SetParentColor(false);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // Paint reads the enabled state, the font and the colour, so a change to one of them needs a
    // repaint once the base class has dealt with it.
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TStatusBar::SetSimplePanel(bool Value) {
    if (FSimplePanel == Value) return;
    FSimplePanel = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
    if (FSimpleText == Value) return;
    FSimpleText = Value;
    // A text set while the panels show needs no repaint; SetSimplePanel repaints when it switches,
    // and the text is drawn then.
    if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
    if (FSizeGrip == Value) return;
    FSizeGrip = Value;
    Invalidate();
}

TRect TStatusBar::PanelRect(Integer Index) const {
    // An index outside the panels gives an empty rectangle and raises nothing.
    if (!FPanels || Index < 0 || Index >= FPanels->Count()) return {};
    // Panels stand side by side from the left, two pixels apart; the last one
    // reaches the right edge.
    Integer x = 0;
    for (Integer i = 0; i < Index; ++i)
        x += FPanels->Items(i)->Width() + 2;
    // The last panel's own Width is ignored. With widths 50, 80 and 50 on a bar 185 wide, the
    // panels span 0..50, 52..132 and 134..185. On a bar 100 wide the last would end before it
    // starts, so the maximum below makes it empty at 134.
    const Integer right =
        Index == FPanels->Count() - 1 ? Width() : x + FPanels->Items(Index)->Width();
    return Rect(x, 2, std::max(x, right), Height());
}

Integer TStatusBar::PanelAt(Integer X, Integer Y) const {
    // In simple mode no panel is on view, so there is none to hit.
    if (FSimplePanel) return -1;
    // The gaps between panels and the two rows above them belong to no panel and give -1: after a
    // first panel of width 50, X values 50 and 51 hit nothing.
    for (Integer i = 0; i < FPanels->Count(); ++i)
        if (PtInRect(PanelRect(i), Point(X, Y))) return i;
    return -1;
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
    // Without a handler an owner-drawn panel shows just its face and frame.
    if (FOnDrawPanel) FOnDrawPanel(this, Panel, Rect);
}

void TStatusBar::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool enabled = Enabled();
    const TRect client = ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(client);
    // A line parts the bar from the form above.
    c.Brush()->SetColor(look.Line());
    c.FillRect(Rect(client.Left, client.Top, client.Right, client.Top + 1));
    const TColor text =
        LookTextColor(look, Font()->Color(), clWindowText, look.FaceText(), enabled);
    auto drawText = [&](const String& S, TRect R, TAlignment A) {
        // Font and brush are set again for each text, because an OnDrawPanel handler may have
        // drawn in between. The clear brush lets the panel's face show behind the letters.
        c.Font()->Assign(Font());
        c.Font()->SetColor(text);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        InflateRect(R, -ScaleToScreen(3), 0);
        const Cardinal align = A == TAlignment::taCenter         ? DT_CENTER
                               : A == TAlignment::taRightJustify ? DT_RIGHT
                                                                 : DT_LEFT;
        // DT_NOPREFIX shows an ampersand as it is, and a text too long for its panel ends in an
        // ellipsis.
        c.DrawText(S, R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
    };
    // The grip keeps a square free at the right, 17 pixels on a bar 19 high. Simple text and the
    // last panel end before it.
    const Integer grip = FSizeGrip ? Height() - 2 : 0;
    if (FSimplePanel) {
        drawText(FSimpleText, Rect(client.Left, client.Top + 2, client.Right - grip, client.Bottom),
                 TAlignment::taLeftJustify);
    } else {
        for (Integer i = 0; i < FPanels->Count(); ++i) {
            TStatusPanel* panel = FPanels->Items(i);
            TRect r = PanelRect(i);
            // Just the drawing is shortened; PanelAt still counts the grip's area as part of the
            // last panel.
            if (i == FPanels->Count() - 1) r.Right -= grip;
            // Skips panels of no width, and a last panel that the grip leaves no room for.
            if (IsRectEmpty(r)) continue;
            // A lowered panel is framed; a raised one gets the lighter face.
            if (panel->Bevel() == TStatusPanelBevel::pbRaised) {
                c.Brush()->SetColor(look.Button(TLookState::Hot).Face);
                c.FillRect(r);
            }
            // The frame comes after the raised face, which would cover it, and before the content,
            // so an owner-draw handler can paint over it.
            if (panel->Bevel() != TStatusPanelBevel::pbNone)
                TControlLook::DrawFrame(c, r, look.Line());
            if (panel->Style() == TStatusPanelStyle::psOwnerDraw)
                DrawPanel(panel, r);
            else
                drawText(panel->Text(), r, panel->Alignment());
        }
    }
    // Drawn last, so the dots lie on top of whatever the bar shows.
    if (FSizeGrip) {
        // Three diagonal rows of dots in the corner.
        c.Brush()->SetColor(enabled ? look.FaceText() : look.DisabledText());
        // The rows hold one, two and three dots, six in all, forming a triangle in the bottom
        // right corner. With a spacing of 3, the outermost row starts at 4, 7 and 10 pixels from
        // the right edge and 10, 7 and 4 from the bottom.
        const Integer s = ScaleToScreen(3);
        for (Integer row = 0; row < 3; ++row)
            for (Integer k = 0; k <= row; ++k) {
                const Integer x = client.Right - s * (k + 1) - 1;
                const Integer y = client.Bottom - s * (row - k + 1) - 1;
                c.FillRect(Rect(x, y, x + 2, y + 2));
            }
    }
}

} // namespace vcl
