/*
 * Arranges tool buttons in rows on a bar, paints them and lets the mouse or keyboard press them. A
 * button joins or leaves the bar through SetParent, which keeps its FToolBar pointer and the bar's
 * FButtons list in step; list order decides layout, groups and keyboard movement. Changes that
 * affect size or place go through ButtonsChanged, which realigns and repaints, while changes of
 * look alone just invalidate the button. The bar owns the keyboard focus and remembers a button
 * index in FFocus, since the buttons are graphic controls without a window. Clicks from either
 * source end in TToolButton::Click.
 */
#include "vcl/comctrls/ToolBar.h"

#include "vcl/ActnList.h"
#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator",
                  "tbsDivider")
VCL_ENUM_TYPEINFO(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")
VCL_SET_TYPEINFO(TEdgeBorders, TEdgeBorder)

// clang-format off
VCL_IMPLEMENT_CLASS(TToolButton, "TToolButton",
    .Publish("Width").Stored(&TToolButton::IsWidthStored)
    .Publish("Height").Stored(false)
    .Publish("Hint").Stored(&TToolButton::IsHintStored)
    .Property("Action", &TToolButton::Action, &TToolButton::SetAction)
    .Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false)
    .Publish("Caption").Stored(&TToolButton::IsCaptionStored)
    .Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false)
        .Stored(&TToolButton::IsDownStored)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Publish("Enabled").Stored(&TToolButton::IsEnabledStored)
    .Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false)
    .Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex,
              TypeInfo_TImageIndex())
        .Default(-1)
        .Stored(&TToolButton::IsImageIndexStored)
    .Publish({"ParentShowHint", "PopupMenu"})
    .Publish("ShowHint").Stored(&TToolButton::IsShowHintStored)
    .Property("Style", &TToolButton::Style, &TToolButton::SetStyle)
        .Default(TToolButtonStyle::tbsButton)
    .Publish("Visible").Stored(&TToolButton::IsVisibleStored)
    .Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false)
    .Publish({"OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))

VCL_IMPLEMENT_CLASS(TToolBar, "TToolBar",
    .Publish("Align").Default(TAlign::alTop)
    .Publish("Anchors")
    .Property("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize).Default(false)
    .Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22)
    .Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23)
    .Publish("Caption")
    .Publish("Color").Default(clBtnFace)
    .Publish("ParentColor").Default(false)
    .Publish({"Constraints", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor", "DragKind",
              "DragMode"})
    .Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders)
        .Default(TEdgeBorders{TEdgeBorder::ebTop})
    .Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(true)
    .Property("Images", &TToolBar::Images, &TToolBar::SetImages)
    .Property("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0)
    .Property("List", &TToolBar::List, &TToolBar::SetList).Default(false)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible"})
    .Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false)
    .Publish({"TabOrder", "TabStop"})
    .Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true)
    .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag", "OnResize"}))
// clang-format on

namespace {

constexpr Integer SeparatorWidth = 8;

} // namespace

// ---------------------------------------------------------------- TToolButton

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

TToolButton::~TToolButton() {
    // Takes the button out of the list, which would otherwise keep a dangling pointer.
    if (FToolBar) FToolBar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return FToolBar; }

// The button leaves the old bar before the parent changes and joins the new one afterwards, so
// InsertButton lays out a button that already has its parent. Under a parent that is not a toolbar
// FToolBar stays null, and Paint then draws the button flat, without image or caption.
void TToolButton::SetParent(TWinControl* AParent) {
    if (AParent == Parent()) return;
    if (FToolBar) FToolBar->RemoveButton(this);
    FToolBar = nullptr;
    inherited::SetParent(AParent);
    if (auto* bar = dynamic_cast<TToolBar*>(AParent)) {
        FToolBar = bar;
        bar->InsertButton(this);
    }
}

// For changes that can alter the layout. A button outside a bar is just repainted.
void TToolButton::Changed() {
    Invalidate();
    if (FToolBar) FToolBar->ButtonsChanged();
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (FStyle == Value) return;
    // Read before the style changes, so that going from separator to divider keeps the width
    // already set.
    const bool wasSeparator = IsSeparator();
    FStyle = Value;
    // A separator read from a form brings its width; a new one is 8 wide.
    if (IsSeparator() && !wasSeparator && !IsLoading()) SetWidth(SeparatorWidth);
    Changed();
}

// A group is an unbroken run of grouped check buttons in the bar's list. With such buttons at 0, 1
// and 3 and a separator at 2, button 0 gets {0, 1} and button 3 gets {3}. The result includes the
// button itself, and is empty for one that is not grouped, not a check button or not on a bar.
std::vector<TToolButton*> TToolButton::Group() const {
    std::vector<TToolButton*> group;
    if (!FToolBar || !FGrouped || FStyle != TToolButtonStyle::tbsCheck) return group;
    const auto& all = FToolBar->FButtons;
    const auto at = std::find(all.begin(), all.end(), this);
    auto member = [](const TToolButton* B) {
        return B->FGrouped && B->FStyle == TToolButtonStyle::tbsCheck;
    };
    auto first = at;
    // Walks back to the start of the run, from where the loop below collects forwards to its end.
    while (first != all.begin() && member(*(first - 1)))
        --first;
    for (auto it = first; it != all.end() && member(*it); ++it)
        group.push_back(*it);
    return group;
}

void TToolButton::SetDown(bool Value) {
    if (FDown == Value) return;
    FDown = Value;
    if (Value)
        for (TToolButton* other : Group())
            if (other != this && other->FDown) {
                // The flag is cleared directly, not through SetDown, as the group search has
                // already been done. Setting a button up never touches the others.
                other->FDown = false;
                other->Invalidate();
            }
    Invalidate();
}

void TToolButton::SetGrouped(bool Value) {
    if (FGrouped == Value) return;
    // Must be set before the search below, because Group returns nothing for a button that is not
    // grouped.
    FGrouped = Value;
    // A group keeps one button down: joining one that has it gives way.
    if (FDown)
        for (TToolButton* other : Group())
            if (other != this && other->FDown) {
                FDown = false;
                Invalidate();
                break;
            }
}

void TToolButton::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

void TToolButton::SetWrap(bool Value) {
    if (FWrap == Value) return;
    FWrap = Value;
    Changed();
}

void TToolButton::Click() {
    if (IsSeparator()) return;
    // An action with AutoCheck flips its own Checked state when it runs, and the link passes that
    // on to SetDown. Flipping Down here as well would undo it, so such buttons are left to the
    // action.
    const auto* action =
        FActionLink ? dynamic_cast<TCustomAction*>(FActionLink->Action()) : nullptr;
    // The down button of a group stays down unless the group allows all up.
    if (FStyle == TToolButtonStyle::tbsCheck && !(action && action->AutoCheck()) &&
        (!FDown || Group().empty() || FAllowAllUp))
        SetDown(!FDown);
    // Down has already changed by now, so a handler sees the new state. An OnClick handler takes
    // the inherited path, and the action is executed directly when there is none.
    if (OnClick() || !FActionLink)
        inherited::Click();
    else
        FActionLink->Execute();
}

TBasicAction* TToolButton::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TToolButton::SetAction(TBasicAction* Value) {
    if (!Value) {
        // Dropping the link ends the tie to the action, but the button keeps the caption, image
        // and other values it has.
        FActionLink.reset();
        return;
    }
    // The link is made once and reused for later actions. Its first function reads the button's
    // present values and the second applies the action's; both add ImageIndex and Checked, here
    // FDown, to what the shared helpers handle.
    if (!FActionLink)
        FActionLink = std::make_unique<TActionLink>(
            this,
            [this] {
                TActionValues v = ControlActionValues(*this);
                v.ImageIndex = FImageIndex;
                v.Checked = FDown;
                return v;
            },
            [this](const TActionValues& V) {
                ApplyControlActionValues(*this, V);
                SetImageIndex(V.ImageIndex);
                SetDown(V.Checked);
            });
    FActionLink->SetAction(Value);
}

// Without an action the caption is always stored. With one, the link decides from the button's
// current value, and the other Is...Stored methods follow the same pattern.
bool TToolButton::IsCaptionStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Caption, Caption());
}
bool TToolButton::IsEnabledStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Enabled, Enabled());
}
bool TToolButton::IsHintStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Hint, Hint());
}
bool TToolButton::IsImageIndexStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::ImageIndex, FImageIndex);
}
bool TToolButton::IsVisibleStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Visible, Visible());
}
bool TToolButton::IsDownStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Checked, FDown);
}

void TToolButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        FHot = Message.Msg == CM_MOUSEENTER;
        Invalidate();
        break;
    case CM_TEXTCHANGED:
    case CM_VISIBLECHANGED:
        // The base class handles the message first, then the bar lays out again, since caption
        // width and visibility both affect the rows. Returning here keeps the message from being
        // dispatched a second time below.
        inherited::Dispatch(Message);
        Changed();
        return;
    case CM_ENABLEDCHANGED:
        // Being enabled has no effect on size, so a repaint is enough.
        Invalidate();
        break;
    default:
        break;
    }
    inherited::Dispatch(Message);
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsSeparator() && !IsDesigning()) {
        // FPressed lasts until the left button is released, while FPressInside follows the mouse
        // in and out of the button meanwhile. Separators do not press, nor do buttons in the
        // designer.
        FPressed = FPressInside = true;
        Invalidate();
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FPressed) {
        const bool inside = PtInRect(ClientRect(), Point(X, Y));
        if (inside != FPressInside) {
            // Repaints as the mouse crosses the edge, not at each move.
            FPressInside = inside;
            Invalidate();
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && FPressed) {
        // Cleared before the base class runs, so an OnMouseUp handler finds the button released.
        FPressed = false;
        Invalidate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TToolButton::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect r = ClientRect();
    const bool flat = !FToolBar || FToolBar->Flat();
    if (IsSeparator()) {
        if (FStyle == TToolButtonStyle::tbsDivider || flat) {
            c.Brush()->SetColor(look.Line());
            const Integer x = r.Width() / 2;
            c.FillRect(Rect(x, 2, x + 1, r.Bottom - 2));
        }
        return;
    }
    const bool pressed = Pressed() || FDown;
    // Pressed comes first, so a disabled button that is down still looks down. Hot comes last, so
    // a disabled button does not light up.
    const TLookState state = pressed                  ? TLookState::Pressed
                             : !Enabled()             ? TLookState::Disabled
                             : FHot && !IsDesigning() ? TLookState::Hot
                                                      : TLookState::Normal;
    // On a flat bar a button gets its face only while hot, pressed or down; otherwise the bar's
    // background shows.
    if (!flat || state == TLookState::Pressed || state == TLookState::Hot)
        look.DrawButton(c, r, state, false);
    const TCustomImageList* images = FToolBar ? FToolBar->Images() : nullptr;
    const bool captions = FToolBar && FToolBar->ShowCaptions();
    const bool list = captions && FToolBar->List();
    // Follows the mouse press, not FDown, so a button that merely stays down does not shift its
    // face.
    const Integer shift = Pressed() ? 1 : 0; // the face moves in as it is pressed
    TRect text = r;
    if (images && FImageIndex >= 0) {
        const Integer iw = images->Width(), ih = images->Height();
        // In list mode the image stands at the left with the caption beside it; otherwise it is
        // centred, with any caption below. A 16 by 16 image on a 23 by 22 button without captions
        // lands at 3, 3.
        const Integer x = list ? 4 : (r.Width() - iw) / 2;
        const Integer y = captions && !list ? 3 : (r.Height() - ih) / 2;
        images->Draw(&c, x + shift, y + shift, FImageIndex, Enabled());
        if (list)
            text.Left = x + iw + 3;
        else
            text.Top = y + ih;
    }
    if (captions) {
        c.Font()->Assign(Font());
        // Here disabled is tested before pressed, so a disabled button that is down keeps its
        // pressed face but gets grey text.
        c.Font()->SetColor(!Enabled() ? look.DisabledText()
                           : pressed  ? look.Button(TLookState::Pressed).Glyph
                                      : look.FaceText());
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        OffsetRect(text, shift, shift);
        c.DrawText(Caption(), text,
                   DT_SINGLELINE | DT_VCENTER | (list ? DT_LEFT : DT_CENTER) | DT_END_ELLIPSIS);
    }
    if (FToolBar && FToolBar->FocusedButton() == this) {
        TRect f = r;
        InflateRect(f, -3, -3);
        TControlLook::DrawFocus(c, f);
    }
}

// ---------------------------------------------------------------- TToolBar

TToolBar::TToolBar(TComponent* AOwner)
    : TCustomControl(AOwner), FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csOpaque});
    FImageChangeLink->SetOnChange([this](TObject*) { ButtonsChanged(); });
    SetBounds(0, 0, 150, 29);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
    SetTabStop(false);
}

TToolBar::~TToolBar() {
    // The buttons may be destroyed after this body has run, and their destructor calls back into
    // the bar while FToolBar is set. Clearing the pointers first prevents that.
    for (TToolButton* b : FButtons)
        b->FToolBar = nullptr;
    FButtons.clear();
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

TToolButton* TToolBar::Buttons(Integer Index) const {
    if (Index < 0 || Index >= ButtonCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FButtons[static_cast<std::size_t>(Index)];
}

// New buttons go to the end of the list, so their order is the order of joining, whatever their
// position was.
void TToolBar::InsertButton(TToolButton* Button) {
    FButtons.push_back(Button);
    ButtonsChanged();
}

void TToolBar::RemoveButton(TToolButton* Button) {
    const auto it = std::find(FButtons.begin(), FButtons.end(), Button);
    if (it == FButtons.end()) return;
    const auto index = static_cast<Integer>(it - FButtons.begin());
    FButtons.erase(it);
    // Keeps FFocus on the same button when an earlier one goes: with focus 3, removing button 1
    // gives 2. If the focused button itself goes, the search starts at its old place, now held by
    // the next button, and gives -1 when no usable one follows.
    if (FFocus >= index) FFocus = FFocus == index ? NextFocus(index - 1, 1) : FFocus - 1;
    ButtonsChanged();
}

void TToolBar::ButtonsChanged() {
    // Buttons may still leave while the bar is being destroyed, and no layout is done then.
    if (IsDestroying()) return;
    Realign();
    Invalidate();
}

void TToolBar::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    TCustomImageList::Relink(FImages, Value, FImageChangeLink.get(), this);
    ButtonsChanged();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FImages) {
        // Cleared before ButtonsChanged, because the new layout measures the images through
        // ButtonSize.
        FImages = nullptr;
        ButtonsChanged();
    }
}

void TToolBar::SetButtonWidth(Integer Value) {
    if (FButtonWidth == Value) return;
    FButtonWidth = Value;
    ButtonsChanged();
}

void TToolBar::SetButtonHeight(Integer Value) {
    if (FButtonHeight == Value) return;
    FButtonHeight = Value;
    ButtonsChanged();
}

void TToolBar::SetShowCaptions(bool Value) {
    if (FShowCaptions == Value) return;
    FShowCaptions = Value;
    ButtonsChanged();
}

void TToolBar::SetList(bool Value) {
    if (FList == Value) return;
    FList = Value;
    ButtonsChanged();
}

void TToolBar::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    ButtonsChanged();
}

void TToolBar::SetIndent(Integer Value) {
    if (FIndent == Value) return;
    FIndent = Value;
    ButtonsChanged();
}

void TToolBar::SetWrapable(bool Value) {
    if (FWrapable == Value) return;
    FWrapable = Value;
    ButtonsChanged();
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
    if (FEdgeBorders == Value) return;
    FEdgeBorders = Value;
    Invalidate();
}

void TToolBar::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    ButtonsChanged();
}

// Gives one size for all the buttons, so a single long caption widens each of them. ButtonWidth
// and ButtonHeight act as minimums once captions are shown, and as the exact size without them.
TSize TToolBar::ButtonSize() {
    if (!FShowCaptions) return {FButtonWidth, FButtonHeight};
    TCanvas c;
    c.Font()->Assign(Font());
    Integer text = 0;
    // Hidden buttons count too, so showing one does not resize the rest. The hotkey mark is left
    // out of the width, as it is not drawn as a character.
    for (const TToolButton* b : FButtons)
        if (!b->IsSeparator()) text = std::max(text, c.TextWidth(StripHotkey(b->Caption())));
    const Integer th = c.TextHeight("Wg");
    const Integer iw = FImages ? FImages->Width() : 0, ih = FImages ? FImages->Height() : 0;
    // With an image 16 wide, text 40 wide and ButtonWidth 23, list mode gives 16 + 40 + 12 = 68.
    // Captions below the image give max(16, 40) + 8 = 48.
    if (FList)
        return {std::max(FButtonWidth, iw + text + 12),
                std::max(FButtonHeight, std::max(ih, th) + 6)};
    return {std::max(FButtonWidth, std::max(iw, text) + 8), std::max(FButtonHeight, ih + th + 8)};
}

void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
    // The base class places the aligned children first and leaves in Rect the space that remains
    // for the buttons.
    inherited::AlignControls(AControl, Rect);
    const TSize size = ButtonSize();
    const Integer left = Rect.Left + FIndent;
    Integer x = left, y = Rect.Top;
    bool any = false;
    for (TToolButton* b : FButtons) {
        // Hidden buttons take no room when the program runs but stay in place in the designer.
        if (!b->Visible() && !b->IsDesigning()) continue;
        const Integer w = b->IsSeparator() ? b->Width() : size.cx;
        // With 60 pixels of room and buttons 23 wide, the third would end at 69 and so starts a
        // new row. Testing x > left keeps a button wider than the bar from leaving an empty row,
        // and a separator never starts a row by running over.
        if (FWrapable && x > left && x + w > Rect.Right && !b->IsSeparator()) {
            x = left;
            y += size.cy;
        }
        b->SetBounds(x, y, w, size.cy);
        any = true;
        x += w;
        // Wrap breaks the row after this button, even when Wrapable is off.
        if (b->Wrap()) {
            x = left;
            y += size.cy;
        }
    }
    if (FAutoSize && !IsLoading()) {
        // If the last button had Wrap set, y has already moved past its row and must not be
        // counted twice. With two rows 22 high starting at 0, y is 22 and x is past left, giving
        // 44; after a final Wrap y is 44 by itself.
        const Integer rows = any && x > left ? y + size.cy : y;
        SetHeight(std::max(rows, 0) + (FEdgeBorders.Contains(TEdgeBorder::ebBottom) ? 2 : 0));
    }
}

// ---------------------------------------------------------------- keys

Integer TToolBar::NextFocus(Integer From, Integer Step) const {
    // From itself is not tested, so -1 with step 1 finds the first usable button and ButtonCount()
    // with step -1 the last. Separators and hidden or disabled buttons are passed over, and -1
    // means none was found.
    const auto n = static_cast<Integer>(FButtons.size());
    for (Integer i = From + Step; i >= 0 && i < n; i += Step) {
        const TToolButton* b = FButtons[static_cast<std::size_t>(i)];
        if (!b->IsSeparator() && b->Visible() && b->Enabled()) return i;
    }
    return -1;
}

// Null while the bar lacks the focus, although FFocus keeps its place for the next time.
TToolButton* TToolBar::FocusedButton() const {
    return Focused() && FFocus >= 0 && FFocus < ButtonCount()
               ? FButtons[static_cast<std::size_t>(FFocus)]
               : nullptr;
}

void TToolBar::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Asks for the arrow keys, which a dialog would otherwise use to move between controls.
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    inherited::Dispatch(Message);
}

void TToolBar::DoEnter() {
    // Returns to the button used last if it is still enabled, else to the first usable one.
    // Buttons throws on an index out of range, so this relies on RemoveButton keeping FFocus
    // valid.
    if (FFocus < 0 || !Buttons(FFocus)->Enabled()) FFocus = NextFocus(-1, 1);
    Invalidate();
    inherited::DoEnter();
}

void TToolBar::DoExit() {
    Invalidate();
    inherited::DoExit();
}

void TToolBar::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    Integer next = -2;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        next = NextFocus(FFocus, -1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        next = NextFocus(FFocus, 1);
        break;
    case VK_HOME:
        next = NextFocus(-1, 1);
        break;
    case VK_END:
        next = NextFocus(ButtonCount(), -1);
        break;
    case VK_SPACE:
        if (TToolButton* b = FocusedButton()) b->Click();
        // The space key is consumed even when there is no focused button to click.
        Key = 0;
        return;
    default:
        return;
    }
    // NextFocus gives -1 past either end, so the focus stays where it is and does not wrap round.
    if (next >= 0 && next != FFocus) {
        FFocus = next;
        Invalidate();
    }
    Key = 0;
}

// ---------------------------------------------------------------- painting

void TToolBar::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect r = ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    // The bar declares itself opaque, so it has to fill its whole client area before the edge
    // lines go on top.
    c.FillRect(r);
    c.Brush()->SetColor(look.Line());
    using enum TEdgeBorder;
    if (FEdgeBorders.Contains(ebTop)) c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
    if (FEdgeBorders.Contains(ebBottom)) c.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    if (FEdgeBorders.Contains(ebLeft)) c.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
    if (FEdgeBorders.Contains(ebRight)) c.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

} // namespace vcl
