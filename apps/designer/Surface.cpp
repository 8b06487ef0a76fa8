/*
 * Shows the designed form inside a scroll box and turns mouse and key input over it into design
 * actions. The box puts the form and a sheet of the same bounds into one host; Follow lines them
 * up and has to run again when the form's bounds or caption change. Mouse messages reach the
 * sheet's Dispatch and then Forward, which drops a component, passes them to a control that keeps
 * its own clicks, or gives them to the designer. OnChanged fires after input that may have altered
 * the form.
 */
#include "Surface.h"

#include <vcl/Graphics.h>

#include <algorithm>

namespace designer {

namespace {

bool IsButtonMessage(Cardinal M) {
    return M == WM_LBUTTONDOWN || M == WM_LBUTTONUP || M == WM_LBUTTONDBLCLK ||
           M == WM_RBUTTONDOWN || M == WM_RBUTTONUP || M == WM_RBUTTONDBLCLK;
}

// Adds up Left and Top from Control to the form, whose own position is left out. A button at (10,
// 20) in a panel at (30, 40) gives (40, 60); the form itself gives (0, 0).
TPoint FormOrigin(const TControl* Control, const TCustomForm* Form) {
    TPoint at{0, 0};
    for (const TControl* c = Control; c && c != Form; c = c->Parent())
        at = {at.X + c->Left(), at.Y + c->Top()};
    return at;
}

// What holds the designed form. The form's Align and Anchors are for where it
// runs: here it keeps its own bounds, which the box follows.
class TFormHost : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    void AlignControls(TControl*, TRect&) override {}
};

} // namespace

TControl* DesignedControlAt(TCustomForm* Form, const TPoint& P, TPoint& Local) {
    TControl* hit = Form->ControlAtPos(P, true, true, true);
    if (!hit) hit = Form;
    const TPoint o = FormOrigin(hit, Form);
    Local = {P.X - o.X, P.Y - o.Y};
    return hit;
}

// ---------------------------------------------------------------- the box

VCL_IMPLEMENT_CLASS(TSurfaceBox, "TSurfaceBox", )

TSurfaceBox::TSurfaceBox(TComponent* AOwner) : TScrollBox(AOwner) {
    SetColor(clAppWorkSpace);
    // The box owns the host, but AOwner owns the sheet, which is only parented here.
    FHost = new TFormHost(this);
    FHost->SetParent(this);
    FSheet = new TDesignSurface(AOwner);
    FSheet->SetName("Surface");
    FSheet->SetParent(FHost);
}

TSurfaceBox::~TSurfaceBox() = default;

// The previous designer is still used here to take its form out of the host, so it must be alive:
// pass null before destroying it.
void TSurfaceBox::SetDesigner(TFormDesigner* Designer) {
    if (FDesigner && FDesigner->Form()->Parent() == FHost) FDesigner->Form()->SetParent(nullptr);
    FDesigner = Designer;
    FSheet->SetDesigner(Designer);
    if (Designer) {
        Designer->Form()->SetParent(FHost);
        // The sheet lies over the form.
        FSheet->BringToFront();
    }
    Follow();
}

void TSurfaceBox::Follow() {
    TCustomForm* form = FDesigner ? FDesigner->Form() : nullptr;
    if (!form) {
        FHost->SetBounds(0, 0, 0, 0);
        return;
    }
    // The form keeps its own Left and Top (they are saved with it): the host moves
    // so that the form shows at the margin, below the caption bar.
    const Integer l = form->Left(), t = form->Top(), w = form->Width(), h = form->Height();
    const Integer x = Margin - HorzScrollBar()->Position(),
                  y = Margin + CaptionHeight - VertScrollBar()->Position();
    // With the form at (100, 50), 400 x 300, and no scrolling, x is 12 and y is 34, so the host
    // goes to (-88, -16), and the form inside it shows at (12, 34). The host is 512 wide and ends
    // at 424, which leaves the margin free to the right of the form; the same holds below it.
    FHost->SetBounds(x - l, y - t, l + w + Margin, t + h + Margin);
    FSheet->SetBounds(l, t, w, h);
    Invalidate();
}

void TSurfaceBox::Paint() {
    inherited::Paint();
    TCustomForm* form = FDesigner ? FDesigner->Form() : nullptr;
    if (!form) return;
    TCanvas& c = *Canvas();
    // Taken from the host's place, which Follow has already corrected for scrolling. For a form
    // 400 wide showing at (12, 34) the bar runs from (12, 12) to (412, 34).
    const TRect r{FHost->Left() + form->Left(), FHost->Top() + form->Top() - CaptionHeight,
                  FHost->Left() + form->Left() + form->Width(), FHost->Top() + form->Top()};
    c.Brush()->SetColor(clActiveCaption);
    c.FillRect(r);
    c.Font()->Assign(Font());
    c.Font()->SetColor(clCaptionText);
    c.Font()->SetStyle({TFontStyle::fsBold});
    // A clear brush lets the text go over the bar without filling behind it; the solid style is
    // put back afterwards for later painting on this canvas.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.TextRect(r, r.Left + 6, r.Top + (CaptionHeight - c.TextHeight("Wg")) / 2, form->Caption());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
}

// ---------------------------------------------------------------- the sheet

VCL_IMPLEMENT_CLASS(TDesignSurface, "TDesignSurface", )

TDesignSurface::TDesignSurface(TComponent* AOwner) : TCustomControl(AOwner) {
    // Nothing of its own to fill: the form shows through.
    TControlStyle style = ControlStyle();
    style.Include(TControlStyleFlag::csOpaque);
    SetControlStyle(style);
    SetTabStop(true);
}

void TDesignSurface::Dispatch(TMessage& Message) {
    const Cardinal m = Message.Msg;
    if (m == WM_GETDLGCODE) {
        inherited::Dispatch(Message);
        // Added after the inherited handling so that its own bits stay. Without these flags the
        // arrows, Tab and Enter could be taken for dialog navigation and not reach KeyDown.
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        return;
    }
    if (!FDesigner || m < WM_MOUSEFIRST || m > WM_MOUSELAST || m == WM_MOUSEWHEEL) {
        inherited::Dispatch(Message);
        return;
    }
    // The capture and the focus as any control gets them; the designer gets the rest.
    inherited::Dispatch(Message);
    // The focus is what brings later keys to KeyDown, and so to the designer.
    if ((m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) && CanFocus() && !Focused()) SetFocus();
    Forward(Message);
}

// Needs a designer, which Dispatch has checked. Positions arrive in the sheet's coordinates, which
// are also the form's, since Follow gives both the same bounds.
void TDesignSurface::Forward(TMessage& Message) {
    const Cardinal m = Message.Msg;
    TCustomForm* form = FDesigner->Form();
    const TPoint p = TWMMouse(Message).Pos();
    if (m == WM_LBUTTONDOWN) {
        // A drop uses up the press: the designer does not see it, and neither a band nor a drag
        // begins.
        if (TClass c = DropClass ? DropClass() : nullptr) {
            TComponent* made = FDesigner->DropComponent(c, p);
            if (OnDropped) OnDropped(made);
            Invalidate();
            if (OnChanged) OnChanged();
            return;
        }
    }
    // A press starts over: the last one's control may have kept its release.
    if (m == WM_LBUTTONDOWN) FForwarded = nullptr;
    TPoint local;
    TControl* hit = FForwarded;
    if (hit) {
        // Measured from the control even when the mouse has left it, so a drag past its left or
        // top edge gives negative coordinates.
        local = {p.X - FormOrigin(hit, form).X, p.Y - FormOrigin(hit, form).Y};
    } else {
        hit = DesignedControlAt(form, p, local);
        // What keeps its own clicks in the designer (tabs, scroll bars) gets them.
        if (m == WM_LBUTTONDOWN && hit != form &&
            hit->Perform(CM_DESIGNHITTEST, Message.WParam, PointToLParam(local)) != 0) {
            FForwarded = hit;
            // It may be deleted before the release.
            hit->FreeNotification(this);
        }
    }
    TMessage forwarded{m, Message.WParam, PointToLParam(local), 0};
    if (FForwarded) {
        FForwarded->Perform(m, Message.WParam, forwarded.LParam);
        // The moves and the release come to the sheet, which hands them on.
        if (m == WM_LBUTTONDOWN && FForwarded && !MouseCapture()) SetMouseCapture(true);
        if (m == WM_LBUTTONUP) FForwarded = nullptr;
    } else {
        if (m == WM_LBUTTONDOWN) {
            FPressed = true;
            // Only a press on the bare form starts a band; on a control the designer gets the
            // press without one.
            FBanding = hit == form;
            FBandStart = p;
            FBand = {};
        } else if (m == WM_MOUSEMOVE && FBanding) {
            // Sorted, since the drag may go any way: from (50, 60) to (20, 90) the band is 20, 60,
            // 50, 90.
            FBand = {std::min(p.X, FBandStart.X), std::min(p.Y, FBandStart.Y),
                     std::max(p.X, FBandStart.X), std::max(p.Y, FBandStart.Y)};
        } else if (m == WM_LBUTTONUP) {
            FPressed = false;
            FBanding = false;
            FBand = {};
        }
        FDesigner->IsDesignMsg(hit, forwarded);
    }
    if (m == WM_RBUTTONUP && OnContextMenu) {
        // Read after the designer has had the message, so a selection it changed counts. The first
        // selected component gets the menu, or the root if nothing is selected or the first item
        // is no component.
        const std::vector<TPersistent*> selection = FDesigner->Selection();
        auto* c = selection.empty() ? nullptr : dynamic_cast<TComponent*>(selection.front());
        OnContextMenu(c ? c : FDesigner->Root(), ClientToScreen(TWMMouse(Message).Pos()));
    }
    // Moves without the left button change nothing here, so they cause no repaint and no
    // OnChanged.
    if (IsButtonMessage(m) || (m == WM_MOUSEMOVE && (Message.WParam & MK_LBUTTON))) {
        Invalidate();
        if (OnChanged) OnChanged();
    }
}

void TDesignSurface::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The other half of FreeNotification in Forward: without it the release would go to a deleted
    // control.
    if (Operation == TOperation::opRemove && AComponent == FForwarded) FForwarded = nullptr;
}

void TDesignSurface::KeyDown(Word& Key, TShiftState Shift) {
    if (FDesigner && FDesigner->KeyDown(Key, Shift)) {
        // Zero marks the key as used, so that nothing after this handles it again.
        Key = 0;
        Invalidate();
        if (OnChanged) OnChanged();
        return;
    }
    inherited::KeyDown(Key, Shift);
}

// The order is the stacking: grid, then handles, then the band on top. The root gets no handles,
// though it counts when deciding whether the selection is single.
void TDesignSurface::Paint() {
    if (!FDesigner) return;
    TCanvas& c = *Canvas();
    PaintGrid(c);
    const std::vector<TPersistent*> selection = FDesigner->Selection();
    for (TPersistent* p : selection)
        if (auto* control = dynamic_cast<TControl*>(p); control && control != FDesigner->Root())
            PaintHandles(c, control, selection.size() == 1);
    if (!IsRectEmpty(FBand)) c.DrawFocusRect(FBand);
}

void TDesignSurface::PaintGrid(TCanvas& C) {
    TCustomForm* form = FDesigner->Form();
    const Integer g = FDesigner->GridSize();
    // Finer grids would cover the form with dots, and a step of zero would never end the loops
    // below.
    if (g < 4) return;
    // Dots only where the form's own background shows.
    std::vector<TRect> children;
    for (Integer i = 0; i < form->ControlCount(); ++i)
        if (TControl* child = form->Controls(i); child->Showing())
            children.push_back(child->BoundsRect());
    const TColor dot = ColorToRGB(form->Color()) == ColorToRGB(clBlack) ? clWhite : clBlack;
    std::vector<const TRect*> row;
    for (Integer y = 0; y < Height(); y += g) {
        row.clear();
        // Keeps just the children that cross this line, so the inner loop tests few rectangles.
        // With a grid of 8, a child from 10 to 30 hides the dots at 16 and 24; those at 8 and 32
        // stay.
        for (const TRect& r : children)
            if (y >= r.Top && y < r.Bottom) row.push_back(&r);
        for (Integer x = 0; x < Width(); x += g) {
            const bool covered = std::any_of(row.begin(), row.end(), [x](const TRect* r) {
                return x >= r->Left && x < r->Right;
            });
            if (!covered) C.SetPixels(x, y, dot);
        }
    }
}

void TDesignSurface::PaintHandles(TCanvas& C, TControl* Control, bool Single) {
    const TPoint o = FormOrigin(Control, FDesigner->Form());
    const Integer l = o.X, t = o.Y, r = o.X + Control->Width(), b = o.Y + Control->Height();
    constexpr Integer s = 5;
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetColor(Single ? clBlack : clGray);
    // Corners and edge middles. With s = 5 a handle at x = 100 fills 97 up to but not including
    // 102, five pixels; black for a single selection, gray for several.
    for (const TPoint& h :
         {TPoint{l, t}, TPoint{(l + r) / 2, t}, TPoint{r, t}, TPoint{l, (t + b) / 2},
          TPoint{r, (t + b) / 2}, TPoint{l, b}, TPoint{(l + r) / 2, b}, TPoint{r, b}})
        C.FillRect({h.X - s / 2 - 1, h.Y - s / 2 - 1, h.X + s / 2, h.Y + s / 2});
}

} // namespace designer
