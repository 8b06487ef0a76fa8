/*
 * Runs a form's main menu as a bar: it measures the top-level items into slots, tracks the hot one
 * and opens its list below it. FMode moves between Idle, Selected (keyboard on the bar, no list
 * open) and Dropped (a list is open), and FHot is the slot index all three share, or -1. Mouse and
 * keyboard input ends up in Open, Select or Leave, and an open list reports back through the
 * callbacks Open sets. FSwitching is raised while the bar closes a list itself, so ListClosed does
 * not take that for the end of the menu.
 */
#include "vcl/menus/MenuBar.h"

#include "vcl/Forms.h"
#include "vcl/stdctrls/ControlLook.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMenuBar, "TMenuBar", )

namespace {

Integer ItemPadding() { return ScaleToScreen(8); }

} // namespace

TMenuBar::TMenuBar(TComponent* AOwner, TMainMenu* Menu) : TCustomControl(AOwner), FMenu(Menu) {
    // Lists it opens hold the mouse; the bar itself only takes presses.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csCaptureMouse,
                                                   TControlStyleFlag::csClickEvents,
                                                   TControlStyleFlag::csAcceptsControls});
    SetTabStop(false);
    if (FMenu) {
        // The old bar goes first: its destructor clears FBar and the change handler, and would
        // wipe out the new bar's registration if it ran after the next two lines.
        delete FMenu->FBar;
        FMenu->FBar = this;
        FMenu->SetOnChange([this] { MenuChanged(); });
    }
}

TMenuBar::~TMenuBar() {
    if (FMenu) {
        // Unhooked before anything else is torn down, so a menu change cannot reach a bar that is
        // half gone.
        FMenu->SetOnChange(nullptr);
        FMenu->FBar = nullptr;
    }
    Grab(false);
    // The lists are the bar's own; they must not call back into a bar that is going.
    for (TMenuPopup* list : {FList, FRetired})
        if (list) {
            list->OnClose = nullptr;
            delete list;
        }
}

// The bar owns the lists it makes, and one may be destroyed elsewhere. Dropping the pointer here
// keeps Open and the destructor from deleting it a second time.
void TMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FList) FList = nullptr;
    if (AComponent == FRetired) FRetired = nullptr;
}

// ---------------------------------------------------------------- layout

void TMenuBar::MenuChanged() {
    const Integer before = FHeight;
    FMeasured = false;
    // Measured at once rather than at the next paint, because the check below compares FHot with
    // the new slot count. That count is cast to signed since FHot may be -1.
    Measure();
    // An open list may show items that are gone: the menu closes, as a popup menu does.
    if (FMode == TMode::Dropped || FHot >= static_cast<Integer>(FSlots.size())) Leave();
    Invalidate();
    if (FHeight != before)
        if (auto* form = dynamic_cast<TCustomForm*>(Parent())) form->MenuBarChanged();
}

// Lays out the slots once and then returns early until MenuChanged clears FMeasured. Slots hold
// plain item pointers, so a change to the items has to come through MenuChanged before they are
// used again. Without a menu or a visible item the height stays 0.
void TMenuBar::Measure() {
    if (FMeasured) return;
    FMeasured = true;
    FSlots.clear();
    FHeight = 0;
    if (!FMenu) return;
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    Integer x = ScaleToScreen(2);
    const TMenuItem* root = FMenu->Items();
    for (Integer i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        // Hidden items and separators get no slot, so a slot index is not an index into the menu's
        // items.
        if (!item->Visible() || item->IsLine()) continue;
        // Unscaled, a caption 30 pixels wide gives 30 + 2 * 8 = 46, so the first slot covers 2 to
        // 47 and the next starts at 48.
        const Integer w = c.TextWidth(StripHotkey(item->Caption())) + 2 * ItemPadding();
        FSlots.push_back({item, x, w});
        x += w;
    }
    // One pixel more for the line that parts the bar from the client area.
    if (!FSlots.empty()) FHeight = c.TextHeight("Wg") + ScaleToScreen(8) + 1;
}

Integer TMenuBar::BarHeight() {
    Measure();
    return FHeight;
}

Integer TMenuBar::SlotOf(const TMenuItem* Item) {
    Measure();
    for (std::size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].Item == Item) return static_cast<Integer>(i);
    return -1;
}

// The right edge is exclusive, so neighbouring slots never both match. The parting line at the
// bottom still counts as a hit, though ItemRect leaves it out.
Integer TMenuBar::SlotAt(Integer X, Integer Y) {
    Measure();
    if (Y < 0 || Y >= FHeight) return -1;
    for (std::size_t i = 0; i < FSlots.size(); ++i)
        if (X >= FSlots[i].Left && X < FSlots[i].Left + FSlots[i].Width)
            return static_cast<Integer>(i);
    return -1;
}

TRect TMenuBar::ItemRect(const TMenuItem* Item) {
    const Integer i = SlotOf(Item);
    if (i < 0) return {};
    const TSlot& s = FSlots[static_cast<std::size_t>(i)];
    return Rect(s.Left, 0, s.Left + s.Width, FHeight - 1);
}

TMenuItem* TMenuBar::ItemAt(Integer X, Integer Y) {
    const Integer i = SlotAt(X, Y);
    return i < 0 ? nullptr : FSlots[static_cast<std::size_t>(i)].Item;
}

// Walks from Slot in the direction of Step, wrapping round and skipping disabled items. The start
// slot is tried last, so a sole enabled item returns itself; -1 means there is none.
Integer TMenuBar::NextSlot(Integer Slot, Integer Step) {
    Measure();
    const auto n = static_cast<Integer>(FSlots.size());
    // With nothing selected, a forward walk starts at -1 and tries slot 0 first, a backward one
    // starts at n and tries n - 1.
    const Integer start = Slot >= 0 ? Slot : (Step > 0 ? -1 : n);
    for (Integer i = 1; i <= n; ++i) {
        // The remainder can be negative, hence the second step: from slot 0 of 3 going back, -1 %
        // 3 is -1, plus 3 is 2.
        const Integer s = ((start + Step * i) % n + n) % n;
        if (FSlots[static_cast<std::size_t>(s)].Item->Enabled()) return s;
    }
    return -1;
}

// ---------------------------------------------------------------- state

TMenuItem* TMenuBar::SelectedItem() const {
    // While Idle, FHot is mere mouse highlighting and does not count as a selection.
    return FMode != TMode::Idle && FHot >= 0 ? FSlots[static_cast<std::size_t>(FHot)].Item
                                             : nullptr;
}

// A closed list stays in FList until the next Open, so the pointer alone does not mean that one is
// showing.
TMenuPopup* TMenuBar::DropDown() const { return FList && FList->IsOpen() ? FList : nullptr; }

void TMenuBar::SetHot(Integer Slot) {
    if (FHot == Slot) return;
    FHot = Slot;
    Invalidate();
}

// Capture is taken only while the bar is showing, but can be given up at any time.
void TMenuBar::Grab(bool Value) {
    // The selected bar takes the keyboard as an open menu does: by holding the mouse.
    if (Value != MouseCapture() && (!Value || Showing())) SetMouseCapture(Value);
}

void TMenuBar::ListClosed() {
    if (FSwitching) return;
    // Closed by a choice or a press outside: the menu is done.
    FMode = TMode::Idle;
    FKeyboard = false;
    SetHot(-1);
    Invalidate();
}

// Opens the list of a slot in place of the current one. A negative slot, as NextSlot returns when
// nothing is enabled, and a disabled item leave everything as it was.
void TMenuBar::Open(Integer Slot) {
    if (Slot < 0) return;
    TMenuItem* item = FSlots[static_cast<std::size_t>(Slot)].Item;
    if (!item->Enabled()) return;
    {
        // The former value is put back rather than false, so a nested switch does not end the
        // outer one early.
        const bool was = std::exchange(FSwitching, true);
        Grab(false);
        if (FList) {
            FList->Close();
            // This may be running inside a callback of the very list being closed, as with ListKey
            // and TrackOutside. That list is therefore parked in FRetired and deleted at a later
            // Open, when its call has returned.
            delete FRetired;
            FRetired = std::exchange(FList, nullptr);
        }
        FSwitching = was;
    }
    if (item->Count() == 0) {
        // An item of the bar without a list is chosen as it is pressed.
        Leave();
        // Clicked after Leave, so the handler finds the bar idle with the mouse released.
        item->Click();
        return;
    }
    FMode = TMode::Dropped;
    SetHot(Slot);
    FList = new TMenuPopup(this, item);
    FList->OnChoose = [](TMenuItem* Chosen) { Chosen->Click(); };
    FList->OnClose = [this] { ListClosed(); };
    FList->OnBarKey = [this](Word Key) { return ListKey(Key); };
    FList->OnTrackOutside = [this](const TPoint& P) { TrackOutside(P); };
    const TSlot& s = FSlots[static_cast<std::size_t>(Slot)];
    // Below the bar, at the top of the client area, where the form shows its popups.
    FList->OpenAt(this, ClientToScreen(Point(s.Left, FHeight)));
    // A list opened by mouse starts with nothing selected.
    if (FKeyboard) FList->SelectFirstItem();
    Invalidate();
}

// Selects an item from the keyboard, or the first enabled one when Item is null. FKeyboard is set
// before Open, which reads it to decide whether to select the list's first item.
void TMenuBar::Select(TMenuItem* Item, bool Drop) {
    const Integer slot = Item ? SlotOf(Item) : NextSlot(-1, 1);
    if (slot < 0 || !FSlots[static_cast<std::size_t>(slot)].Item->Enabled()) return;
    FKeyboard = true;
    if (Drop) {
        Open(slot);
        return;
    }
    {
        const bool was = std::exchange(FSwitching, true);
        if (FList) FList->Close();
        FSwitching = was;
    }
    FMode = TMode::Selected;
    SetHot(slot);
    Grab(true);
    Invalidate();
}

void TMenuBar::Leave() {
    {
        const bool was = std::exchange(FSwitching, true);
        // The list is closed but not deleted, since Leave can be called from that list's own key
        // callback.
        if (FList) FList->Close();
        FSwitching = was;
    }
    Grab(false);
    FMode = TMode::Idle;
    FKeyboard = false;
    FAltDown = false;
    SetHot(-1);
    Invalidate();
}

bool TMenuBar::Accelerator(Char Key) {
    Measure();
    const Char wanted = LowerChar(Key);
    for (const TSlot& s : FSlots)
        if (s.Item->Enabled() && GetHotkey(s.Item->Caption()) == wanted) {
            // The search must end with this call: opening an item without a list clicks it, and
            // its handler may change the menu and rebuild FSlots under the loop.
            Select(s.Item, true);
            return true;
        }
    return false;
}

// Receives keys from the open list; true means the bar has used the key.
bool TMenuBar::ListKey(Word Key) {
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
        FKeyboard = true;
        Open(NextSlot(FHot, Key == VK_RIGHT ? 1 : -1));
        return true;
    // Escape takes two steps: here it closes the list and keeps the item selected, then KeyDown
    // handles the next one by leaving the bar.
    case VK_ESCAPE:
        // Back to the bar with the item still selected.
        Select(SelectedItem(), false);
        return true;
    case VK_MENU:
    case VK_F10:
        Leave();
        return true;
    default:
        return false;
    }
}

// An open list has the mouse, so moves over the bar arrive here in screen coordinates. Comparing
// with FHot keeps the same list from being reopened at every move.
void TMenuBar::TrackOutside(const TPoint& Screen) {
    if (FMode != TMode::Dropped) return;
    const TPoint p = ScreenToClient(Screen);
    const Integer slot = SlotAt(p.X, p.Y);
    if (slot >= 0 && slot != FHot && FSlots[static_cast<std::size_t>(slot)].Item->Enabled())
        Open(slot);
}

// ---------------------------------------------------------------- input

void TMenuBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Claims arrows, Enter and Escape, which dialog key handling would otherwise take before
        // KeyDown sees them.
        Message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_MOUSELEAVE:
        // In the other modes FHot is the selection and must outlast the mouse leaving.
        if (FMode == TMode::Idle) SetHot(-1);
        break;
    case CM_FONTCHANGED:
        // The inherited handling goes first, so the bar is measured after it has dealt with the
        // new font.
        inherited::Dispatch(Message);
        MenuChanged();
        return;
    default:
        break;
    }
    inherited::Dispatch(Message);
}

void TMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Designing()) return;
    const Integer slot = SlotAt(X, Y);
    if (slot >= 0 && Button == TMouseButton::mbLeft) {
        // Working by mouse hides the accelerators again and opens the list with no item selected.
        FKeyboard = false;
        Open(slot);
    } else if (FMode != TMode::Idle) {
        Leave();
    }
}

void TMenuBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (Designing()) return;
    const Integer slot = SlotAt(X, Y);
    // Idle highlighting goes out when the mouse is off the enabled items, whereas a selected bar
    // keeps its item until the mouse reaches another. With a list open, TrackOutside does this
    // work.
    if (FMode == TMode::Idle)
        SetHot(slot >= 0 && FSlots[static_cast<std::size_t>(slot)].Item->Enabled() ? slot : -1);
    else if (FMode == TMode::Selected && slot >= 0)
        SetHot(slot);
}

// Handled keys are set to 0 so that nothing further acts on them. Others pass through untouched,
// and their characters reach KeyPress as accelerators.
void TMenuBar::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // Alt leaves the bar when it goes up with no key between.
    FAltDown = Key == VK_MENU;
    if (FMode != TMode::Selected) return;
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
        SetHot(NextSlot(FHot, Key == VK_RIGHT ? 1 : -1));
        break;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        Open(FHot);
        break;
    case VK_ESCAPE:
    case VK_F10:
        Leave();
        break;
    case VK_MENU:
        break;
    default:
        return;
    }
    Key = 0;
}

void TMenuBar::KeyUp(Word& Key, TShiftState Shift) {
    inherited::KeyUp(Key, Shift);
    // The exchange clears the flag as it reads it, so one press of Alt leaves at most once.
    if (Key == VK_MENU && std::exchange(FAltDown, false)) Leave();
}

void TMenuBar::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    // Space and control characters such as Enter and Escape are not tried as accelerators and do
    // not beep.
    if (FMode == TMode::Selected && Key > ' ' && !Accelerator(Key)) MessageBeep(0);
    Key = 0;
}

// ---------------------------------------------------------------- painting

void TMenuBar::Paint() {
    Measure();
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect client = ClientRect();
    c.Brush()->SetColor(look.Face());
    c.FillRect(client);
    c.Brush()->SetColor(look.Line());
    c.FillRect(Rect(0, client.Bottom - 1, client.Right, client.Bottom));
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        const TSlot& s = FSlots[i];
        TRect r = Rect(s.Left, 0, s.Left + s.Width, client.Bottom - 1);
        // FHot is -1 when no slot is hot, so the index is cast to signed and then matches none.
        const bool hot = static_cast<Integer>(i) == FHot;
        TColor text = s.Item->Enabled() ? look.FaceText() : look.DisabledText();
        if (hot && FMode != TMode::Idle) {
            // Selected or open: the highlight, which is also where the keyboard is.
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            c.Brush()->SetColor(look.Highlight());
            c.FillRect(r);
            text = look.HighlightText();
        } else if (hot) {
            const TSchemeLook& b = look.Button(TLookState::Hot);
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            c.Brush()->SetColor(b.Face);
            c.FillRect(r);
            TControlLook::DrawFrame(c, r, b.Border);
            text = b.Glyph;
        }
        // The highlight branches leave a solid brush, which would paint a background behind the
        // text and carry over to the next slot.
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.Font()->SetColor(text);
        // Accelerators show once the keyboard works the menu.
        c.DrawText(s.Item->Caption(), r,
                   DT_SINGLELINE | DT_VCENTER | DT_CENTER |
                       (FKeyboard ? 0u : Cardinal(DT_HIDEPREFIX)));
    }
}

} // namespace vcl
