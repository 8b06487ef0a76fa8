/*
 * Implements a text edit control on top of an editing buffer, which holds text, selection and
 * caret, and a layout built on demand, which holds lines and x positions. Unused keys arrive
 * through DefaultHandler and go to EditKey or EditChar; the mouse handlers turn points into
 * positions. A user's edit calls RememberUndo, then the buffer, then UserEdit. TextChanged must
 * run before CaretMoved, because it drops the old layout that scrolling would otherwise measure.
 * Painting, caret placement and hit testing share the same offsets and must change together.
 */
#include "vcl/stdctrls/Edit.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

const TTypeInfo* TypeInfo_TBorderStyle() {
    static const TTypeInfo* info = MakeEnumType("TBorderStyle", {"bsNone", "bsSingle"});
    return info;
}

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomEdit, "TCustomEdit",
    .DeclareProperty("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .DeclareProperty("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Default(true)
    .DeclareProperty("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true)
    .DeclareProperty("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle,
                     TypeInfo_TBorderStyle()).Default(TBorderStyle::bsSingle)
    .DeclareProperty("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
        .Default(TEditCharCase::ecNormal)
    .DeclareProperty("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
        .Default(true)
    .DeclareProperty("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0)
    .DeclareProperty("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
        .Default(Char(0))
    .DeclareProperty("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false)
    .DeclareProperty("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange))

VCL_IMPLEMENT_CLASS(TEdit, "TEdit",
    .Publish({"Alignment", "Align", "Anchors", "Constraints", "AutoSelect", "AutoSize",
              "BorderStyle", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor",
              "DragKind", "DragMode", "HideSelection", "MaxLength", "PasswordChar", "ReadOnly",
              "ImeName", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
              "ShowHint", "Touch", "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish({"Text", "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown",
              "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
              "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("SelectAll", &TEdit::SelectAll)
    .Method("Clear", &TEdit::Clear)
    .Method("CopyToClipboard", &TEdit::CopyToClipboard)
    .Method("CutToClipboard", &TEdit::CutToClipboard)
    .Method("PasteFromClipboard", &TEdit::PasteFromClipboard)
    .Method("Undo", &TEdit::Undo))
// clang-format on

namespace {

// Between the border and the text.
constexpr Integer MarginX = 2;
constexpr Integer MarginY = 1;

} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner, false) {}

// The buffer is created before the calls in the body, so whatever they trigger finds FBuffer set.
TCustomEdit::TCustomEdit(TComponent* AOwner, bool MultiLine)
    : TCustomControl(AOwner), FBuffer(std::make_unique<TEditBuffer>(MultiLine)) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

// The timer's callback captures this, so it must not outlive the control.
TCustomEdit::~TCustomEdit() { StopBlink(); }

// ---------------------------------------------------------------- the caret's blink

namespace {

// The blink users know: on and off every 530 ms.
constexpr Cardinal CaretBlinkTime = 530;

} // namespace

// Stopping first keeps it to one timer and turns the caret on, so after each restart the caret
// stays visible for a full interval. A control being designed or without focus gets no timer.
void TCustomEdit::RestartBlink() {
    StopBlink();
    if (!Focused() || IsDesigning()) return;
    FBlinkTimer = Application->SetTimer(CaretBlinkTime, [this] {
        FCaretOn = !FCaretOn;
        InvalidateCaret();
    });
}

void TCustomEdit::StopBlink() {
    if (FBlinkTimer) Application->KillTimer(FBlinkTimer);
    // Zero means no timer is running, which makes a second call harmless.
    FBlinkTimer = 0;
    // A caret that shows again shows at once.
    if (!FCaretOn) {
        FCaretOn = true;
        // The destructor comes through here too, and a control being destroyed must not go on to
        // ask for its form and layout.
        if (!IsDestroying()) InvalidateCaret();
    }
}

void TCustomEdit::InvalidateCaret() {
    // Only the caret's pixels: a blink repaints no more than it changes.
    TCustomForm* form = GetParentForm(this);
    if (!form) return;
    TRect r = CaretRect();
    const TPoint o = WindowOrigin();
    // CaretRect is in the control's own coordinates while the form invalidates in window
    // coordinates, hence the shift. A caret that is scrolled or clipped out of sight has no
    // intersection and repaints nothing.
    OffsetRect(r, o.X, o.Y);
    if (IntersectRect(r, r, VisibleWindowRect())) form->InvalidateWindowRect(r);
}

TRect TCustomEdit::CaretRect() {
    const TPoint p = PointOf(FBuffer->Caret());
    return Rect(p.X, p.Y, p.X + 1, p.Y + Layout().LineHeight());
}

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base class handles the focus change first, since RestartBlink asks Focused() before
        // it sets a timer.
        inherited::Dispatch(Message);
        if (Message.Msg == WM_SETFOCUS)
            RestartBlink();
        else
            StopBlink();
        return;
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Added to the base class's answer rather than replacing it. The flags claim arrow keys
        // and characters that a dialog would otherwise use for navigation.
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        return;
    case CM_EXIT:
        CMExit(Message);
        return;
    case WM_SETCURSOR:
        // Text shows the I-beam unless the control or the screen names a cursor.
        if (Screen->Cursor() == crDefault && Cursor() == crDefault && !IsDesigning()) {
            ::vcl::SetCursor(Screen->Cursors(crIBeam));
            // A nonzero result tells the system that the cursor is set and ends further
            // processing.
            Message.Result = 1;
            return;
        }
        inherited::Dispatch(Message);
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        // The layout was measured in the old font. It must be dropped before AdjustHeight, which
        // takes the line height from it.
        InvalidateLayout();
        if (!IsLoading()) AdjustHeight();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
    // What the platform's edit window does with keys nobody used up.
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // The result of EditKey is ignored: a key it doesn't use ends here and is not passed to
        // the inherited handler.
        EditKey(static_cast<Word>(Message.WParam),
                KeyDataToShiftState(static_cast<Integer>(Message.LParam)));
        return;
    case WM_CHAR:
        EditChar(static_cast<Char>(Message.WParam));
        return;
    default:
        inherited::DefaultHandler(Message);
    }
}

// ---------------------------------------------------------------- properties

void TCustomEdit::SetText(const String& Value) {
    // When the buffer reports no change, scrolling, undo and OnChange are all left alone.
    if (!FBuffer->SetText(Value)) return;
    FTopLine = FScrollX = 0;
    // The remembered state belongs to the text just replaced, so text set by the program can't be
    // undone.
    FCanUndo = false;
    TextChanged();
    Perform(CM_TEXTCHANGED);
}

// The layout is dropped before Change runs, so an OnChange handler that asks for positions gets
// those of the new text. Loading raises no OnChange.
void TCustomEdit::TextChanged() {
    InvalidateLayout();
    Invalidate();
    if (!IsLoading()) Change();
}

void TCustomEdit::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (!IsLoading()) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
    // With a border, TextRect takes 4 of the 8 extra pixels and TextTop splits the rest above and
    // below the line. A line height of 13 gives 21, the height set in the constructor.
    if (FAutoSize && !FBuffer->MultiLine()) SetHeight(Layout().LineHeight() + 8);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    InvalidateLayout();
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FBuffer->SetCharCase(Value)) TextChanged();
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomEdit::SetPasswordChar(Char Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    // The layout is built with the password character, so changing it changes the measured widths.
    InvalidateLayout();
    Invalidate();
}

void TCustomEdit::SetReadOnly(bool Value) {
    FBuffer->SetReadOnly(Value);
    Invalidate();
}

// Alignment is not part of the layout; AlignOffset applies it whenever positions are read, so a
// repaint is enough.
void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// ---------------------------------------------------------------- selection

void TCustomEdit::SetSelStart(Integer Value) {
    // Moving without extending also drops the selection.
    FBuffer->MoveTo(Value, false);
    CaretMoved();
}

void TCustomEdit::SetSelLength(Integer Value) {
    FBuffer->Select(FBuffer->SelStart(), Value);
    CaretMoved();
}

void TCustomEdit::SetSelText(const String& Value) {
    if (FBuffer->ReplaceSelection(Value)) TextChanged();
    CaretMoved();
}

void TCustomEdit::SelectAll() {
    FBuffer->SelectAll();
    CaretMoved();
}

void TCustomEdit::ClearSelection() {
    // The Delete key makes the same buffer call with nothing selected, so this check keeps the
    // method from removing a character there.
    if (!FBuffer->HasSelection()) return;
    RememberUndo();
    UserEdit(FBuffer->Delete(false));
}

// ---------------------------------------------------------------- clipboard and undo

void TCustomEdit::CopyToClipboard() {
    // Masked text must not reach the clipboard in readable form.
    if (FPasswordChar || !FBuffer->HasSelection()) return;
    Application->WindowSystem().SetClipboardText(FBuffer->SelText());
}

void TCustomEdit::CutToClipboard() {
    if (FPasswordChar || !FBuffer->HasSelection()) return;
    String removed;
    RememberUndo();
    const TEditResult result = FBuffer->Cut(removed);
    // A refused cut leaves the clipboard as it was; UserEdit then beeps.
    if (result.Accepted) Application->WindowSystem().SetClipboardText(removed);
    UserEdit(result);
}

void TCustomEdit::PasteFromClipboard() {
    RememberUndo();
    UserEdit(FBuffer->Paste(Application->WindowSystem().ClipboardText()));
}

// Holds a single state, text and selection together. It has to be taken before the buffer is
// touched, or it would store the result of the edit.
void TCustomEdit::RememberUndo() {
    FUndoText = FBuffer->Text();
    FUndoStart = FBuffer->SelStart();
    FUndoLength = FBuffer->SelLength();
}

void TCustomEdit::Undo() {
    if (!FCanUndo || FBuffer->ReadOnly()) return;
    // Undoing twice redoes, as the platform's edit does.
    String text = FBuffer->Text();
    Integer start = FBuffer->SelStart(), length = FBuffer->SelLength();
    // The text goes back before the selection, because the remembered positions refer to the old
    // text. With "ab" remembered and "abc" in the control, one call shows "ab" and keeps "abc" for
    // the next.
    FBuffer->Replace(0, FBuffer->Length(), FUndoText);
    FBuffer->Select(FUndoStart, FUndoLength);
    FUndoText = std::move(text);
    FUndoStart = start;
    FUndoLength = length;
    TextChanged();
    CaretMoved();
}

// Accepted and Changed are judged separately: an edit that is accepted but changes nothing neither
// beeps, enables undo nor raises OnChange. CaretMoved runs in every case, so even a refused edit
// scrolls the caret into view.
void TCustomEdit::UserEdit(TEditResult Result) {
    if (!Result.Accepted) MessageBeep(0);
    if (Result.Changed) {
        FCanUndo = true;
        TextChanged();
    }
    CaretMoved();
}

// ---------------------------------------------------------------- keys

bool TCustomEdit::EditKey(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    // Alt combinations are reported as unused before any key is looked at.
    if (Shift.Contains(ssAlt)) return false;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    TEditBuffer& b = *FBuffer;
    // Returns true so that a case can move and report the key as used in one statement. Shift
    // extends the selection.
    auto move = [&](Integer Pos) {
        b.MoveTo(Pos, shift);
        CaretMoved();
        return true;
    };
    switch (Key) {
    case VK_LEFT:
        // A plain arrow collapses the selection to its near edge instead of stepping from the
        // caret: with 3 to 7 selected, Left goes to 3 and Right to 7.
        if (b.HasSelection() && !shift && !ctrl) return move(b.SelStart());
        return move(ctrl ? b.WordLeft(b.Caret()) : b.CharLeft(b.Caret()));
    case VK_RIGHT:
        if (b.HasSelection() && !shift && !ctrl) return move(b.SelEnd());
        return move(ctrl ? b.WordRight(b.Caret()) : b.CharRight(b.Caret()));
    case VK_HOME:
        // In a single-line control Home and End cover the whole text with or without Ctrl; a memo
        // uses the current line unless Ctrl is down.
        if (ctrl || !b.MultiLine()) return move(0);
        return move(Layout().Line(Layout().LineOf(b.Caret())).Start);
    case VK_END:
        if (ctrl || !b.MultiLine()) return move(b.Length());
        return move(Layout().Line(Layout().LineOf(b.Caret())).End);
    case VK_UP:
        return MoveLines(-1, shift);
    case VK_DOWN:
        return MoveLines(1, shift);
    case VK_PRIOR:
        // VisibleLines is at least 1, so a page key still moves in a very low control.
        return MoveLines(-VisibleLines(), shift);
    case VK_NEXT:
        return MoveLines(VisibleLines(), shift);
    case VK_DELETE:
        // Shift is tested before Ctrl, so Shift+Delete cuts even when Ctrl is held as well.
        if (shift) {
            CutToClipboard();
            return true;
        } else {
            RememberUndo();
            UserEdit(b.Delete(ctrl));
            return true;
        }
    case VK_BACK:
        // A plain Backspace arrives as a character; with Ctrl it deletes a word.
        if (ctrl) {
            RememberUndo();
            UserEdit(b.Backspace(true));
            return true;
        }
        return false;
    case VK_INSERT:
        // Ctrl wins when both are held. A plain Insert does nothing and is reported as unused.
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        return ctrl || shift;
    default:
        break;
    }
    // The virtual key codes of letters equal their capitals, so the comparisons below hold
    // whatever the Caps Lock state.
    if (!ctrl) return false;
    switch (Key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
        CopyToClipboard();
        return true;
    case 'X':
        CutToClipboard();
        return true;
    case 'V':
        PasteFromClipboard();
        return true;
    case 'Z':
        Undo();
        return true;
    default:
        return false;
    }
}

// Ctrl combinations that EditKey has already carried out also arrive here as control characters,
// such as 3 for Ctrl+C or 127 for Ctrl+Backspace. They must be dropped, or they would be typed
// into the text.
void TCustomEdit::EditChar(Char Key) {
    if (Key == 8) {
        RememberUndo();
        UserEdit(FBuffer->Backspace(false));
        return;
    }
    // Line breaks and tabs are the memo's to take; other control characters are nobody's.
    if (Key == '\r' || Key == '\n') {
        // An unwanted line break beeps, while an unwanted tab is dropped in silence.
        if (!WantReturn()) {
            MessageBeep(0);
            return;
        }
    } else if (Key == '\t') {
        if (!WantTab()) return;
    } else if (Key < ' ' || Key == 127)
        return;
    RememberUndo();
    UserEdit(FBuffer->Type(Key));
}

// ---------------------------------------------------------------- mouse and focus

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (!Focused() && CanFocus()) {
            // Set just around SetFocus, so that DoEnter can tell a click from other ways of
            // entering and doesn't select everything.
            FMouseFocusing = true;
            SetFocus();
            FMouseFocusing = false;
        }
        // Worked out after focusing, because code that runs on entering may change the text or
        // scroll it.
        const Integer pos = PosAtPoint(Point(X, Y));
        if (Shift.Contains(TShiftStateFlag::ssDouble)) {
            // A double click doesn't start a drag, so small mouse movements before the release
            // leave the chosen word selected.
            Integer start = 0, end = 0;
            FBuffer->WordAt(pos, start, end);
            FBuffer->SetSelection(start, end);
        } else {
            FBuffer->MoveTo(pos, Shift.Contains(TShiftStateFlag::ssShift));
            FMouseSelecting = true;
        }
        CaretMoved();
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // Both are needed: the flag says that the drag began in this text, and ssLeft that the button
    // is still down.
    if (FMouseSelecting && Shift.Contains(TShiftStateFlag::ssLeft)) {
        // A point above or below the text gives a neighbouring line, and CaretMoved scrolls to it,
        // so dragging past the edge scrolls as the mouse moves.
        FBuffer->MoveTo(PosAtPoint(Point(X, Y)), true);
        CaretMoved();
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) FMouseSelecting = false;
    inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomEdit::DoEnter() {
    // Runs before the inherited call, so an OnEnter handler can still choose another selection.
    if (FAutoSelect && !FMouseFocusing && !FBuffer->MultiLine()) SelectAll();
    inherited::DoEnter();
    Invalidate();
}

void TCustomEdit::DoExit() {
    FMouseSelecting = false;
    inherited::DoExit();
    Invalidate();
}

void TCustomEdit::CMExit(TMessage& Message) { inherited::Dispatch(Message); }

void TCustomEdit::Resize() {
    InvalidateLayout();
    inherited::Resize();
}

// ---------------------------------------------------------------- layout and scrolling

TRect TCustomEdit::TextRect() const {
    TRect r = ClientRect();
    const Integer border = FBorderStyle == TBorderStyle::bsSingle ? 1 : 0;
    // With a border the inset is 3 at the sides and 2 above and below: a client area of 121 by 21
    // leaves 115 by 17 for text.
    InflateRect(r, -(border + MarginX), -(border + MarginY));
    return r;
}

Integer TCustomEdit::TextTop() {
    const TRect r = TextRect();
    if (FBuffer->MultiLine()) return r.Top;
    // One line sits in the middle.
    return r.Top + std::max(0, (r.Height() - Layout().LineHeight()) / 2);
}

void TCustomEdit::InvalidateLayout() { FLayoutValid = false; }

// Rebuilds on demand, so callers may invalidate several times at the cost of one build. Width
// matters only while lines wrap. The reference is to the one FLayout, which a later call may
// refill, so lines taken from it must not be kept across a text change.
const TEditLayout& TCustomEdit::Layout() {
    const Integer width = TextRect().Width();
    if (!FLayoutValid || (WrapLines() && width != FLayoutWidth)) {
        FLayout.Build(FBuffer->Chars(), *Font(), FPasswordChar, WrapLines(), width);
        FLayoutValid = true;
        FLayoutWidth = width;
    }
    return FLayout;
}

Integer TCustomEdit::VisibleLines() {
    const Integer lh = Layout().LineHeight();
    // Lines that fit only in part don't count: a height of 50 with lines of 13 gives 3.
    return lh > 0 ? std::max(1, TextRect().Height() / lh) : 1;
}

Integer TCustomEdit::AlignOffset(const TEditLine& Line, Integer Width) const {
    const Integer room = Width - Line.Width;
    if (room <= 0) return 0;
    switch (FAlignment) {
    case TAlignment::taRightJustify:
        // One pixel stays free for the caret after the last character. A line of 40 in a width of
        // 115 starts at 74, which puts the caret at 114, the last column.
        return room - 1;
    case TAlignment::taCenter:
        return room / 2;
    default:
        return 0;
    }
}

// The result is in client coordinates and may lie outside the text area when the position is
// scrolled away. PosAtPoint undoes the same sum.
TPoint TCustomEdit::PointOf(Integer Pos) {
    const TEditLayout& l = Layout();
    const TRect r = TextRect();
    const Integer line = l.LineOf(Pos);
    return Point(r.Left - FScrollX + AlignOffset(l.Line(line), r.Width()) + l.XOf(Pos),
                 TextTop() + (line - FTopLine) * l.LineHeight());
}

Integer TCustomEdit::PosAtPoint(const TPoint& P) {
    const TEditLayout& l = Layout();
    const TRect r = TextRect();
    const Integer lh = std::max(1, l.LineHeight());
    const Integer dy = P.Y - TextTop();
    // The -1 is explicit because integer division would turn a small negative dy into 0 and never
    // reach the line above. The clamp needs at least one line in the layout, even for empty text.
    const Integer line = std::clamp(FTopLine + (dy < 0 ? -1 : dy / lh), 0, l.LineCount() - 1);
    return l.PosAt(line, P.X - r.Left + FScrollX - AlignOffset(l.Line(line), r.Width()));
}

bool TCustomEdit::MoveLines(Integer Lines, bool Extend) {
    // False lets EditKey report the key as unused in a single-line control.
    if (!FBuffer->MultiLine()) return false;
    const TEditLayout& l = Layout();
    const Integer caret = FBuffer->Caret();
    // The caret keeps its x over short lines, as long as it moves up and down.
    const Integer x = FDesiredX >= 0 ? FDesiredX : l.XOf(caret);
    const Integer target = std::clamp(l.LineOf(caret) + Lines, 0, l.LineCount() - 1);
    FBuffer->MoveTo(l.PosAt(target, x), Extend);
    CaretMoved();
    FDesiredX = x;
    return true;
}

void TCustomEdit::SetTopLine(Integer Value) {
    // The last page stays full: 10 lines with 4 visible allow a top line of at most 6.
    const Integer top = std::clamp(Value, 0, std::max(0, Layout().LineCount() - VisibleLines()));
    if (top == FTopLine) return;
    FTopLine = top;
    Invalidate();
}

void TCustomEdit::SetScrollX(Integer Value) {
    // The extra pixel is for a caret behind the widest line. A width of 200 in a view of 115
    // scrolls to at most 86, which shows that caret in the last column.
    const Integer x = std::clamp(Value, 0, std::max(0, Layout().Width() + 1 - TextRect().Width()));
    if (x == FScrollX) return;
    FScrollX = x;
    Invalidate();
}

void TCustomEdit::CaretMoved() {
    // Any other movement ends a run of vertical moves; MoveLines restores the value itself.
    FDesiredX = -1;
    const TEditLayout& l = Layout();
    const Integer caret = FBuffer->Caret();
    const Integer line = l.LineOf(caret);
    if (line < FTopLine)
        SetTopLine(line);
    else if (line >= FTopLine + VisibleLines())
        SetTopLine(line - VisibleLines() + 1);
    if (!WrapLines()) {
        const Integer w = TextRect().Width();
        const Integer x = l.XOf(caret) + AlignOffset(l.Line(line), w);
        if (x < FScrollX)
            SetScrollX(x);
        else if (x >= FScrollX + w)
            SetScrollX(x - w + 1);
        else
            SetScrollX(FScrollX); // text that got shorter scrolls back
    }
    // Typing and moving show the caret and start its blink afresh.
    if (FBlinkTimer) RestartBlink();
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomEdit::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TLookState state = !Enabled()                    ? TLookState::Disabled
                             : Focused() && !IsDesigning() ? TLookState::Focused
                                                           : TLookState::Normal;
    const TSchemeLook& field = look.Field(state);
    const TRect client = ClientRect();
    const TColor background = TControlLook::Own(Color(), clWindow, field.Face);
    if (FBorderStyle == TBorderStyle::bsSingle)
        look.DrawField(c, client, background, state);
    else {
        c.Brush()->SetColor(background);
        c.FillRect(client);
    }

    const TEditLayout& l = Layout();
    const TRect r = TextRect();
    // An empty clip leaves nothing to draw and returns before anything has to be popped; after
    // this point the PopClip at the end must be reached.
    if (!c.PushClip(r)) return;
    const TColor text = LookTextColor(look, Font()->Color(), clWindowText, field.Glyph, Enabled());
    c.Font()->Assign(Font());
    const TEditBuffer& b = *FBuffer;
    const bool focused = Focused() && !IsDesigning();
    // An unfocused control shows its selection only when HideSelection is off.
    const bool showSelection = b.HasSelection() && (focused || !FHideSelection);
    const Integer s = b.SelStart(), e = b.SelEnd();
    const Integer lh = l.LineHeight();
    const Integer top = TextTop();
    for (Integer i = FTopLine; i < l.LineCount(); ++i) {
        const Integer y = top + (i - FTopLine) * lh;
        // Tests the top of the line, so a last line that fits only in part is still drawn, cut off
        // by the clip.
        if (y >= r.Bottom) break;
        const TEditLine& line = l.Line(i);
        const Integer x0 = r.Left - FScrollX + AlignOffset(line, r.Width());
        const String shown = l.LineText(b.Chars(), i);
        // Set again for each line, because drawing a selection leaves the highlight's text colour
        // behind.
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.Font()->SetColor(text);
        c.TextOut(x0, y, shown);
        if (!showSelection) continue;
        // The selected part again in the highlight colours; a selected line
        // break shows as a little room after the line.
        const Integer a = std::max(s, line.Start), z = std::min(e, line.End);
        // Requires a real line feed at the line's end, so a line that merely wraps shows no extra
        // room. In "ab" and "cd" parted by a line feed, selecting 1 to 4 marks "b" with its break,
        // then "c".
        const bool breakSelected = e > line.End && s <= line.End && line.End < b.Length() &&
                                   b.Chars()[static_cast<std::size_t>(line.End)] == '\n';
        // Skips lines outside the selection, but keeps an empty line whose break is selected.
        if (a > z || (a == z && !breakSelected)) continue;
        // The end of a wrapped line can also be the start of the next one, where XOf may answer
        // for that line; the line's width is unambiguous.
        const Integer left = x0 + (a == line.End ? line.Width : l.XOf(a));
        const Integer right =
            x0 + (z == line.End ? line.Width : l.XOf(z)) + (breakSelected ? ScaleToScreen(4) : 0);
        if (!c.PushClip(Rect(left, y, right, y + lh))) continue;
        c.Brush()->SetColor(focused ? look.Highlight() : look.Line());
        c.FillRect(Rect(left, y, right, y + lh));
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.Font()->SetColor(look.HighlightText());
        // The whole line is drawn again from the same x0 and the clip cuts out the selected part,
        // so its characters land exactly on those drawn before.
        c.TextOut(x0, y, shown);
        c.PopClip();
    }
    // Drawn last so that it lies over the selection, and still inside the text clip, so it can't
    // touch the border.
    if (focused && FCaretOn) {
        c.Brush()->SetColor(text);
        c.FillRect(CaretRect());
    }
    c.PopClip();
}

} // namespace vcl
