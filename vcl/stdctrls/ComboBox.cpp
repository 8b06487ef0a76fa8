/*
 * Runs a combo box out of three parts: an inner edit for the text, a list that keeps the items and
 * the current index, and a popup made when the list first opens. Keys reach DefaultHandler, where
 * ComboKey and ComboChar move the open list's hot row, choose an item or pass the key to the edit.
 * A user's choice goes through ChooseItem and ApplyItemIndex, while typing comes back from the
 * edit through EditChanged, and both keep the text and the index in step. Index and text set
 * during loading wait in pending fields until Loaded. Notification clears the pointer to a part
 * that is destroyed, which is why many methods test it first.
 */
#include "vcl/stdctrls/ComboBox.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>
#include <utility>

namespace vcl {

VCL_ENUM_TYPEINFO(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                  "csOwnerDrawVariable")

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomComboBox, "TCustomComboBox",
    .DeclareProperty("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Default(TComboBoxStyle::csDropDown)
    .DeclareProperty("AutoComplete", &TCustomComboBox::AutoComplete,
                     &TCustomComboBox::SetAutoComplete).Default(true)
    .DeclareProperty("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase)
        .Default(TEditCharCase::ecNormal)
    .DeclareProperty("DropDownCount", &TCustomComboBox::DropDownCount,
                     &TCustomComboBox::SetDropDownCount).Default(8)
    .DeclareProperty("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
        .Default(0)
    .DeclareProperty("ReadOnly", &TCustomComboBox::ReadOnly, &TCustomComboBox::SetReadOnly)
        .Default(false)
    .DeclareProperty("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
        .Default(false)
    .DeclareProperty("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
    .DeclareProperty("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
        .Default(-1)
    .DeclareProperty("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange)
    .DeclareProperty("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::SetOnCloseUp)
    .DeclareProperty("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::SetOnDropDown)
    .DeclareProperty("OnSelect", &TCustomComboBox::OnSelect, &TCustomComboBox::SetOnSelect))

VCL_IMPLEMENT_CLASS(TComboBox, "TComboBox",
    .Publish({"Style", "Align", "Anchors", "Constraints", "AutoComplete", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor",
              "DragKind", "DragMode", "DropDownCount", "MaxLength", "Sorted", "ImeName",
              "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish({"Text", "Items", "ItemIndex", "OnChange", "OnClick", "OnCloseUp", "OnDblClick",
              "OnDropDown", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag", "OnSelect"})
    .Method("Clear", &TComboBox::Clear)
    .Method("SelectAll", &TComboBox::SelectAll))
// clang-format on

// ---------------------------------------------------------------- the parts

namespace detail {

// The edit part: it edits while the combo box holds the focus.
class TComboEdit : public TCustomEdit {
public:
    explicit TComboEdit(TCustomComboBox* Combo) : TCustomEdit(Combo), FCombo(Combo) {
        SetBorderStyle(TBorderStyle::bsNone);
        SetAutoSize(false);
        // The combo box selects the text itself, in DoEnter.
        SetAutoSelect(false);
        SetTabStop(false);
        // The edit takes the combo box's colour, so a colour change there reaches the text area
        // too.
        SetParentColor(true);
        SetParent(Combo);
    }
    // The edit answers with the combo box's focus, since it refuses the focus itself and gets its
    // keys through Perform.
    bool Focused() const override { return FCombo->Focused(); }
    bool CanFocus() const override { return false; }
    void SetFocus() override { FCombo->SetFocus(); }
    // Text the user completed: the whole text, with From.. selected.
    void Complete(const String& Text, Integer From) {
        TEditBuffer& b = Buffer();
        const bool changed = b.Replace(0, b.Length(), Text);
        // The completed tail stays selected, so the next typed character replaces it: with
        // "Berlin" completed from "Be", From is 2 and the four characters "rlin" are selected.
        b.Select(From, b.Length() - From);
        UserEdit({true, changed});
    }

protected:
    void Change() override {
        inherited::Change();
        FCombo->EditChanged();
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        // The focus moves first because gaining it runs DoEnter, which selects all the text; the
        // inherited press that follows can then place the caret where the user pointed.
        if (!FCombo->IsDesigning() && !FCombo->Focused() && FCombo->CanFocus()) FCombo->SetFocus();
        inherited::MouseDown(Button, Shift, X, Y);
    }

private:
    using inherited = TCustomEdit;
    TCustomComboBox* FCombo;
};

// The list that drops down: it follows the mouse and chooses on release.
class TComboDropList : public TCustomListBox {
public:
    explicit TComboDropList(TCustomComboBox* Combo) : TCustomListBox(Combo), FCombo(Combo) {
        SetHotTrack(true);
        SetTabStop(false);
    }
    // Refusing the focus keeps it on the combo box, so arrows, Enter and Escape still arrive at
    // ComboKey while the list is open.
    bool CanFocus() const override { return false; }
    bool Focused() const override { return false; }

protected:
    void ItemsChanged() override {
        inherited::ItemsChanged();
        FCombo->ItemsChanged();
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        // Only a press on the scroll bar goes to the inherited list box. A press on an item does
        // nothing yet, as the choice waits for MouseUp, and the flag tells MouseUp which kind of
        // press it was.
        FBarPress = OnScrollBar(Point(X, Y));
        if (FBarPress) inherited::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        inherited::MouseUp(Button, Shift, X, Y);
        // Releasing the left button after a scroll bar press chooses nothing, even if the mouse is
        // over an item by then; the exchange also clears the flag for the next press.
        if (Button != TMouseButton::mbLeft || std::exchange(FBarPress, false)) return;
        const Integer i = ItemAtPos(Point(X, Y), true);
        // A release beside the items leaves the list open.
        if (i < 0) return;
        // Closing before choosing means OnCloseUp runs ahead of OnChange, OnClick and OnSelect.
        // Enter in ComboKey keeps the same order.
        FCombo->SetDroppedDown(false);
        FCombo->ChooseItem(i);
    }

private:
    using inherited = TCustomListBox;
    TCustomComboBox* FCombo;
    bool FBarPress = false;
};

// The popup that holds the list; it lets the list go before it is destroyed,
// so that a form destroying an open popup leaves the combo box its items.
class TComboPopup : public TPopupControl {
public:
    using TPopupControl::TPopupControl;
    ~TComboPopup() override {
        // Taking the parent away removes the control from the popup, so the count falls with each
        // pass and the loop ends.
        while (ControlCount() > 0)
            Controls(0)->SetParent(nullptr);
    }
};

} // namespace detail

// ---------------------------------------------------------------- TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // A resize caused here finds FEdit still null, and PlaceEdit then returns at once; the call at
    // the end of the constructor does the first placing.
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // Without csClickEvents a plain mouse click on the control does not raise OnClick; ChooseItem
    // calls Click when an item is really chosen.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents});
    // The list comes before the edit because it holds the items, and EditChanged looks the edit's
    // text up in them.
    FList = new detail::TComboDropList(this);
    FEdit = new detail::TComboEdit(this);
    PlaceEdit();
}

TCustomComboBox::~TCustomComboBox() {
    // The popup's OnClose callback captures this object and uses its events, so an open popup is
    // closed while those fields still exist.
    if (FPopup) FPopup->Close();
}

void TCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FPopup) FPopup = nullptr;
    if (AComponent == FEdit) FEdit = nullptr;
    if (AComponent == FList) FList = nullptr;
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Asking for arrows and characters keeps the form's dialog navigation from taking them.
        // The flags are added after the inherited call so that its answer is kept.
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_WANTSPECIALKEY:
        // Enter and Escape close an open list instead of reaching the dialog.
        inherited::Dispatch(Message);
        if (DroppedDown() && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE))
            Message.Result = 1;
        return;
    case CM_EXIT:
        // Goes through the virtual CMExit so that a descendant can act before the focus leaves, or
        // refuse.
        CMExit(Message);
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        // The edit is a control of its own and has to be enabled or disabled along with the combo
        // box.
        if (FEdit) FEdit->SetEnabled(Enabled());
        Invalidate();
        return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        PlaceEdit();
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomComboBox::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // ComboKey has the first say; a key it does not use, such as Left or Home in a style with
        // an edit, goes on to the edit. In csDropDownList an unused key ends here.
        if (!ComboKey(static_cast<Word>(Message.WParam),
                      KeyDataToShiftState(static_cast<Integer>(Message.LParam))) &&
            HasEdit() && FEdit)
            FEdit->Perform(Message.Msg, Message.WParam, Message.LParam);
        return;
    case WM_CHAR:
        ComboChar(static_cast<Char>(Message.WParam));
        return;
    default:
        inherited::DefaultHandler(Message);
    }
}

// ---------------------------------------------------------------- properties

TStrings* TCustomComboBox::Items() const { return FList->Items(); }

// Copies the strings into the list's own items; the caller keeps Value.
void TCustomComboBox::SetItems(TStrings* Value) { FList->Items()->Assign(Value); }

bool TCustomComboBox::Sorted() const { return FList->Sorted(); }

void TCustomComboBox::SetSorted(bool Value) { FList->SetSorted(Value); }

Integer TCustomComboBox::ItemIndex() const { return FList->ItemIndex(); }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    // The text is read before FStyle changes, because GetText takes it from the edit or from the
    // current item depending on the style. A switch from csDropDownList to csDropDown thus puts
    // the chosen item's text into the edit.
    const String text = GetText();
    FStyle = Value;
    if (FEdit) FEdit->SetVisible(HasEdit());
    if (HasEdit() && !IsLoading()) ShowText(text);
    PlaceEdit();
    Invalidate();
}

// MaxLength and CharCase are kept by the edit alone. It exists in csDropDownList too, only hidden,
// so the values survive a change of style.
Integer TCustomComboBox::MaxLength() const { return FEdit ? FEdit->MaxLength() : 0; }
void TCustomComboBox::SetMaxLength(Integer Value) {
    if (FEdit) FEdit->SetMaxLength(Value);
}
TEditCharCase TCustomComboBox::CharCase() const {
    return FEdit ? FEdit->CharCase() : TEditCharCase::ecNormal;
}
void TCustomComboBox::SetCharCase(TEditCharCase Value) {
    if (FEdit) FEdit->SetCharCase(Value);
}

void TCustomComboBox::SetReadOnly(bool Value) {
    // Kept here as well as in the edit, because ChooseItem and ComboChar must refuse changes that
    // do not pass through the edit's own typing.
    FReadOnly = Value;
    if (FEdit) FEdit->SetReadOnly(Value);
}

// The selection members count only in styles with an edit; in csDropDownList they read as 0 or
// empty, and setting them does nothing.
Integer TCustomComboBox::SelStart() const { return HasEdit() && FEdit ? FEdit->SelStart() : 0; }
void TCustomComboBox::SetSelStart(Integer Value) {
    if (HasEdit() && FEdit) FEdit->SetSelStart(Value);
}
Integer TCustomComboBox::SelLength() const { return HasEdit() && FEdit ? FEdit->SelLength() : 0; }
void TCustomComboBox::SetSelLength(Integer Value) {
    if (HasEdit() && FEdit) FEdit->SetSelLength(Value);
}
String TCustomComboBox::SelText() const { return HasEdit() && FEdit ? FEdit->SelText() : String(); }
void TCustomComboBox::SelectAll() {
    if (HasEdit() && FEdit) FEdit->SelectAll();
}

void TCustomComboBox::Clear() {
    Items()->Clear();
    SetText({});
}

// ---------------------------------------------------------------- text and items

String TCustomComboBox::GetText() const {
    if (HasEdit()) return FEdit ? FEdit->Text() : String();
    const Integer i = ItemIndex();
    return i >= 0 ? Items()->Strings(i) : String();
}

void TCustomComboBox::SetText(const String& Value) {
    if (IsLoading()) {
        FPendingText = Value;
        FHasPendingText = true;
        return;
    }
    if (HasEdit())
        ShowText(Value);
    else
        SelectByText(Value);
}

void TCustomComboBox::SelectByText(const String& Value) {
    const Integer i = Items()->IndexOf(Value);
    // A text that matches no item leaves the choice as it is, but an empty text clears it. With
    // items "Red" and "Green", "Blue" changes nothing and an empty string gives index -1.
    if (i >= 0 || Value.empty()) ApplyItemIndex(i, true);
}

void TCustomComboBox::ShowText(const String& Value) {
    // The edit reports the change back through EditChanged, which runs Change.
    FSyncing = true;
    // While FSyncing is set, EditChanged does not look up the index; the lookup is done once
    // below, and a text that matches no item gives -1.
    FEdit->SetTextProp(Value);
    FSyncing = false;
    static_cast<TListItems*>(Items())->SetItemIndex(Items()->IndexOf(Value));
}

void TCustomComboBox::SetItemIndex(Integer Value) {
    if (IsLoading())
        FPendingItemIndex = Value;
    else
        ApplyItemIndex(Value, true);
}

void TCustomComboBox::ApplyItemIndex(Integer Value, bool Notify) {
    // An index outside the items means no choice: with three items, 3 and -2 both become -1.
    if (Value < -1 || Value >= Items()->Count()) Value = -1;
    auto& items = static_cast<TListItems&>(*Items());
    if (HasEdit()) {
        // The edit reports its change itself, unless the form is still loading.
        ShowText(Value >= 0 ? items.Strings(Value) : String());
        // ShowText has set the index by searching for the text, which can land on an equal item
        // elsewhere. With "A", "B", "A" and Value 2 the search gives 0, and this line restores 2.
        items.SetItemIndex(Value);
        return;
    }
    // The old text is taken before the index moves, since GetText reads the current item here.
    // Moving between two items with the same text therefore runs no Change.
    const String before = GetText();
    items.SetItemIndex(Value);
    Invalidate();
    if (Notify && GetText() != before) Change();
}

void TCustomComboBox::EditChanged() {
    // Typed text moves the index to the matching item, or to -1. The index is set on the items
    // directly because SetItemIndex would write the text back into the edit.
    if (!FSyncing) static_cast<TListItems*>(Items())->SetItemIndex(Items()->IndexOf(FEdit->Text()));
    if (!IsLoading()) Change();
}

void TCustomComboBox::ChooseItem(Integer Index) {
    // Rejects -1 too, so callers may pass a hot index without checking that a row is hot.
    if (Index < 0 || Index >= Items()->Count()) return;
    if (FReadOnly) {
        MessageBeep(0);
        return;
    }
    const String item = Items()->Strings(Index);
    // Choosing the current item again raises no events. The text is compared as well, because the
    // edit may hold something other than the item's exact text, and then the choice still has to
    // restore it.
    if (Index == ItemIndex() && GetText() == item) return;
    SetItemIndex(Index);
    if (HasEdit()) FEdit->SelectAll();
    Click();
    Select();
}

void TCustomComboBox::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
    if (FOnSelect) FOnSelect(this);
}

void TCustomComboBox::DropDown() {
    if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::Loaded() {
    // ItemIndex and Text come from the form before the items: they take effect
    // now, while loading still keeps OnChange quiet.
    if (FPendingItemIndex >= 0 && FPendingItemIndex < Items()->Count()) {
        // A valid index wins over the text. If the form gave index 5 but only three items were
        // loaded, the pending text is used instead.
        ApplyItemIndex(FPendingItemIndex, false);
    } else if (FHasPendingText) {
        if (HasEdit())
            ShowText(FPendingText);
        else if (Integer i = Items()->IndexOf(FPendingText); i >= 0)
            ApplyItemIndex(i, false);
    }
    FPendingItemIndex = -1;
    FHasPendingText = false;
    FPendingText.clear();
    // Comes last because it ends the loading state, and EditChanged stays quiet only while that
    // state lasts.
    inherited::Loaded();
}

// ---------------------------------------------------------------- the list

bool TCustomComboBox::DroppedDown() const { return FPopup && FPopup->IsOpen(); }

void TCustomComboBox::SetDroppedDown(bool Value) {
    // Returning when nothing changes also guards the Close below: Value can be false here only
    // while a popup exists and is open.
    if (Value == DroppedDown()) return;
    if (!Value) {
        FPopup->Close();
        return;
    }
    if (IsDesigning() || !Showing() || !FList) return;
    // OnDropDown runs before the rows are counted, so a handler can fill the items just in time
    // and the popup gets the right height.
    DropDown();
    if (!FPopup) {
        FPopup = new detail::TComboPopup(this);
        // Every way of closing the popup that reports through OnClose raises OnCloseUp from here;
        // the repaint brings the button back from its pressed look.
        FPopup->OnClose = [this] {
            CloseUp();
            Invalidate();
        };
    }
    // The list has no parent until the first opening; later openings find it already in the popup.
    if (FList->Parent() != FPopup) FList->SetParent(FPopup);
    // At least one row shows even when there are no items, and at most FDropDownCount, which its
    // setter keeps at 1 or more. With the default 8, 0 items give 1 row, 3 give 3 and 20 give 8.
    const Integer rows = std::clamp(Items()->Count(), 1, FDropDownCount);
    const Integer height = rows * FList->ItemHeight() + 2;
    const TPoint corner = ClientToScreen(Point(0, 0));
    const TRect anchor = Bounds(corner.X, corner.Y, Width(), Height());
    FPopup->Open(this, Bounds(corner.X, corner.Y + Height(), Width(), height), &anchor);
    FList->SetBounds(0, 0, FPopup->Width(), FPopup->Height());
    // The open list starts at the current item, made hot and scrolled to the top; with no choice
    // the hot index is -1 and the first row is on top.
    FList->SetHotIndex(ItemIndex());
    FList->SetTopIndex(std::max(0, ItemIndex()));
    Invalidate();
}

// ---------------------------------------------------------------- keys and mouse

bool TCustomComboBox::ComboKey(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    // Returns true when the key is used up. Beyond opening and closing, an open list only moves
    // its hot row and nothing is chosen until Enter, whereas in a closed list each move chooses an
    // item at once.
    const bool alt = Shift.Contains(ssAlt);
    if (Key == VK_F1 + 3 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        SetDroppedDown(!DroppedDown());
        return true;
    }
    if (alt) return false;
    const Integer count = Items()->Count();
    if (DroppedDown()) {
        const Integer hot = FList->HotIndex();
        // A page is one row less than the list can show, so one row stays in view as a guide: with
        // 8 rows it is 7, and Page Down from row 3 goes to row 10 or to the last item.
        const Integer page = std::max(1, FDropDownCount - 1);
        switch (Key) {
        case VK_UP:
            FList->SetHotIndex(std::max(0, hot - 1));
            return true;
        case VK_DOWN:
            FList->SetHotIndex(std::min(count - 1, hot + 1));
            return true;
        case VK_PRIOR:
            FList->SetHotIndex(std::max(0, hot - page));
            return true;
        case VK_NEXT:
            FList->SetHotIndex(std::min(count - 1, hot + page));
            return true;
        case VK_RETURN:
            // The hot row was read before the list closes, so the choice does not depend on what
            // closing does to it.
            SetDroppedDown(false);
            ChooseItem(hot);
            return true;
        case VK_ESCAPE:
            SetDroppedDown(false);
            return true;
        default:
            return false;
        }
    }
    // With no items the keys below have nothing to choose from, and the edit, if there is one,
    // gets them.
    if (count == 0) return false;
    const Integer current = ItemIndex();
    switch (Key) {
    case VK_UP:
        ChooseItem(std::max(0, current - 1));
        return true;
    case VK_DOWN:
        // With no choice current is -1, so Down picks item 0. At the last item the index stays the
        // same, and ChooseItem normally ends there without events.
        ChooseItem(std::min(count - 1, current + 1));
        return true;
    default:
        break;
    }
    // In a style with an edit, Home, End and the paging keys are left to the edit.
    if (HasEdit()) return false;
    switch (Key) {
    case VK_HOME:
        ChooseItem(0);
        return true;
    case VK_END:
        ChooseItem(count - 1);
        return true;
    case VK_PRIOR:
        // Moves by FDropDownCount - 1 items: with 8, from item 10 to item 3, stopping at 0.
        ChooseItem(std::max(0, current - FDropDownCount + 1));
        return true;
    case VK_NEXT:
        ChooseItem(std::min(count - 1, current + FDropDownCount - 1));
        return true;
    default:
        return false;
    }
}

void TCustomComboBox::ComboChar(Char Key) {
    // Enter and Escape act as keys in ComboKey; their characters must not reach the edit as text.
    if (Key == '\r' || Key == 27) return;
    if (!HasEdit()) {
        // The next item that starts with the typed character.
        if (Key <= ' ') return;
        const Char wanted = LowerChar(Key);
        const Integer n = Items()->Count();
        // An open list searches on from its hot row and only moves that; a closed one searches
        // from the chosen item and chooses the match.
        const Integer from = DroppedDown() ? FList->HotIndex() : ItemIndex();
        for (Integer step = 1; step <= n; ++step) {
            // The search wraps round and tries the starting item last. With n = 5 and from = 3 it
            // visits 4, 0, 1, 2, 3; with from = -1 it begins at item 0.
            const Integer i = (std::max(from, -1) + step + n) % n;
            const String s = Items()->Strings(i);
            std::size_t pos = 0;
            if (s.empty() || LowerChar(Utf8Next(s, pos)) != wanted) continue;
            if (DroppedDown())
                FList->SetHotIndex(i);
            else
                ChooseItem(i);
            return;
        }
        return;
    }
    if (!FEdit) return;
    const TEditBuffer& b = FEdit->Buffer();
    // Completion replaces the whole text, so it runs only when the selection or caret reaches the
    // end and no text after it would be lost. Control characters such as Backspace go straight to
    // the edit.
    if (FAutoComplete && Key >= ' ' && !FReadOnly && b.SelEnd() == b.Length()) {
        // What the text would be, and the first item it begins.
        std::u32string typed = b.Chars().substr(0, static_cast<std::size_t>(b.SelStart()));
        // A selected tail left by the last completion is dropped before the key is added. With
        // "Berlin" showing and "erlin" selected, typing "e" makes "Be", which matches "Berlin"
        // again and leaves "rlin" selected.
        typed.push_back(Key);
        const String prefix = ConvertCase(CharsToUtf8(typed), TEditCharCase::ecLowerCase);
        for (Integer i = 0; i < Items()->Count(); ++i) {
            const String item = Items()->Strings(i);
            // Case is ignored in the comparison, but the edit takes the item's own spelling:
            // typing "b" can show "Berlin".
            if (ConvertCase(item, TEditCharCase::ecLowerCase).starts_with(prefix)) {
                FEdit->Complete(item, static_cast<Integer>(typed.size()));
                if (DroppedDown()) FList->SetHotIndex(i);
                return;
            }
        }
    }
    // Without a completion the edit handles the character as ordinary input, with its own rules
    // for read-only text.
    FEdit->Perform(WM_CHAR, Key, 0);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (!Focused() && CanFocus()) SetFocus();
        // Without an edit the whole surface opens or closes the list; with one, only the button
        // does, as the field belongs to the edit.
        if (!HasEdit() || PtInRect(ButtonRect(), Point(X, Y))) SetDroppedDown(!DroppedDown());
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

bool TCustomComboBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // The inherited call comes first, and if it has handled the wheel the choice stays as it is.
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    if (!DroppedDown() && Items()->Count() > 0)
        ChooseItem(std::min(Items()->Count() - 1, ItemIndex() + 1));
    // The wheel counts as handled even when the list is open or has no items.
    return true;
}

bool TCustomComboBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    if (!DroppedDown() && Items()->Count() > 0) ChooseItem(std::max(0, ItemIndex() - 1));
    return true;
}

void TCustomComboBox::DoEnter() {
    // Selecting before the inherited call lets an OnEnter handler set a selection of its own that
    // then stays.
    if (HasEdit() && FEdit) FEdit->SelectAll();
    inherited::DoEnter();
    Invalidate();
    // The edit's Focused answer follows the combo box, so it has to be repainted whenever the
    // combo box gains or loses the focus.
    if (FEdit) FEdit->Invalidate();
}

void TCustomComboBox::DoExit() {
    // The list closes first, so OnCloseUp comes before OnExit.
    SetDroppedDown(false);
    inherited::DoExit();
    Invalidate();
    if (FEdit) FEdit->Invalidate();
}

void TCustomComboBox::CMExit(TMessage& Message) { inherited::Dispatch(Message); }

void TCustomComboBox::Resize() {
    inherited::Resize();
    PlaceEdit();
}

// ---------------------------------------------------------------- painting

TRect TCustomComboBox::ButtonRect() const {
    const TRect c = ClientRect();
    // The button is as wide as a system scroll bar but takes at most half the control. In a client
    // area 145 wide with a metric of 17 it spans 127 to 144; in one 20 wide it shrinks to 10.
    const Integer w = std::min(GetSystemMetrics(SM_CXVSCROLL), c.Width() / 2);
    return Rect(c.Right - 1 - w, c.Top + 1, c.Right - 1, c.Bottom - 1);
}

TRect TCustomComboBox::FieldRect() const {
    const TRect c = ClientRect();
    // The field ends one pixel before the button: with the button starting at 127 it runs from 3
    // to 126.
    return Rect(c.Left + 3, c.Top + 2, ButtonRect().Left - 1, c.Bottom - 2);
}

void TCustomComboBox::PlaceEdit() {
    if (!FEdit) return;
    FEdit->SetBoundsRect(FieldRect());
    FEdit->SetVisible(HasEdit());
}

void TCustomComboBox::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool focused = Focused() && !IsDesigning();
    // Disabled outranks focused, so a disabled control never shows the focused look.
    const TLookState state = !Enabled() ? TLookState::Disabled
                             : focused  ? TLookState::Focused
                                        : TLookState::Normal;
    const TSchemeLook& field = look.Field(state);
    const TColor background = TControlLook::Own(Color(), clWindow, field.Face);
    look.DrawField(c, ClientRect(), background, state);
    const TRect button = ButtonRect();
    const TLookState buttonState = !Enabled()      ? TLookState::Disabled
                                   : DroppedDown() ? TLookState::Pressed
                                                   : TLookState::Normal;
    look.DrawButton(c, button, buttonState, false);
    TControlLook::DrawArrow(c, button, TArrowDirection::Down, look.Button(buttonState).Glyph);
    // The inner edit paints its own text; what follows draws the chosen item for csDropDownList.
    if (HasEdit()) return;

    TRect r = FieldRect();
    // While the list is open its hot row carries the highlight, so the field gives up its own.
    const bool highlight = focused && !DroppedDown();
    look.DrawItemText(c, r, GetText(), Font(), highlight,
                      LookTextColor(look, Font()->Color(), clWindowText, field.Glyph, Enabled()),
                      1);
    if (highlight) TControlLook::DrawFocus(c, r);
}

} // namespace vcl
