/*
 * Builds menus as trees of items under a hidden root item that each menu owns, and turns shortcuts
 * into text and back. A change to an item climbs through its parents to the root, whose menu
 * pointer leads to the menu's single change callback; a popup menu uses that callback to close
 * itself. Shortcuts and choices in a popup both end in the item's Click, which updates the check
 * mark and then runs the item's handler or its action. Items belong to their parent: destroying
 * one destroys its subtree and unlinks it from above.
 */
#include "vcl/Menus.h"

#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/menus/MenuBar.h"
#include "vcl/menus/MenuPopup.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TPopupAlignment, "paLeft", "paRight", "paCenter")

const TTypeInfo* TypeInfo_TShortCut() {
    // Built on the first call; later calls return the same pointer.
    static const TTypeInfo* info = MakeIntegerType("TShortCut", 0, 65535);
    return info;
}

// The seven properties with a Stored function are the ones an action supplies through the action
// link; the others do not depend on it.
VCL_IMPLEMENT_CLASS(
    TMenuItem, "TMenuItem",
    .Property("Action", &TMenuItem::Action, &TMenuItem::SetAction)
        .Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
        .Default(false)
        .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, TypeInfo_TCaption())
        .Stored(&TMenuItem::IsCaptionStored)
        .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
        .Default(false)
        .Stored(&TMenuItem::IsCheckedStored)
        .Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault)
        .Default(false)
        .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Default(true)
        .Stored(&TMenuItem::IsEnabledStored)
        .Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
        .Default(0)
        .Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
        .Default(0)
        .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
        .Stored(&TMenuItem::IsHintStored)
        .Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex,
                  TypeInfo_TImageIndex())
        .Default(-1)
        .Stored(&TMenuItem::IsImageIndexStored)
        .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
        .Default(false)
        .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, TypeInfo_TShortCut())
        .Default(0)
        .Stored(&TMenuItem::IsShortCutStored)
        .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
        .Default(true)
        .Stored(&TMenuItem::IsVisibleStored)
        .Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick))

VCL_IMPLEMENT_CLASS(TMenu, "TMenu", )

VCL_IMPLEMENT_CLASS(TMainMenu, "TMainMenu",
                    .Property("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge)
                        .Default(false)
                        .Property("Images", &TMainMenu::Images, &TMainMenu::SetImages))

VCL_IMPLEMENT_CLASS(TPopupMenu, "TPopupMenu",
                    .Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
                        .Default(TPopupAlignment::paLeft)
                        .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
                        .Default(true)
                        .Property("Images", &TPopupMenu::Images, &TPopupMenu::SetImages)
                        .Property("OnClose", &TPopupMenu::OnClose, &TPopupMenu::SetOnClose)
                        .Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup))

// ---------------------------------------------------------------- shortcuts

namespace {

// One key code and its word. The table serves both directions, so a name written by KeyName is one
// KeyOfName can read.
struct TKeyName {
    Word Key;
    const char* Name;
};

// Keys named by a word; letters, digits and F1..F24 are spelt out in code.
constexpr TKeyName KeyNames[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"},
    {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"}, {0x25, "Left"},
    {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
};

// The 24 function keys have consecutive codes from here, so F4 is 0x70 + 3 = 0x73.
constexpr Word VkF1 = 0x70;

// Codes of digits and letters equal their upper-case ASCII characters and need no table. A key
// without a name gives an empty string.
String KeyName(Word Key) {
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, char(Key));
    if (Key >= VkF1 && Key < VkF1 + 24) return "F" + IntToStr(Key - VkF1 + 1);
    for (const auto& k : KeyNames)
        if (k.Key == Key) return k.Name;
    return {};
}

// The reverse of KeyName, ignoring case; 0 means that the name is unknown.
Word KeyOfName(const String& Name) {
    if (Name.size() == 1) {
        char c = static_cast<char>(UpperChar(static_cast<unsigned char>(Name[0])));
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<Word>(c);
    }
    for (const auto& k : KeyNames)
        if (SameText(Name, k.Name)) return k.Key;
    // "F12" gives 0x70 + 12 - 1 = 0x7B. The range test keeps "F25" from naming a code past the
    // function keys. A lone "F" never gets here, as it was taken for the letter above.
    Integer n = 0;
    if (Name.size() > 1 && (Name[0] == 'F' || Name[0] == 'f') && TryStrToInt(Name.substr(1), n) &&
        n >= 1 && n <= 24)
        return static_cast<Word>(VkF1 + n - 1);
    return 0;
}

// The order here is the order in the text: Shift, then Ctrl, then Alt.
constexpr struct {
    TShortCut Flag;
    const char* Prefix;
} Modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

} // namespace

// The low byte is the key and the flags lie above it: scCtrl with 0x53 gives "Ctrl+S". A key
// without a name gives empty text, even when flags are set.
String ShortCutToText(TShortCut ShortCut) {
    String key = KeyName(ShortCut & 0xFF);
    if (key.empty()) return {};
    String r;
    for (const auto& m : Modifiers)
        if (ShortCut & m.Flag) r += m.Prefix;
    return r + key;
}

TShortCut TextToShortCut(const String& Text) {
    TShortCut flags = 0;
    std::size_t pos = 0;
    // Goes round until a pass finds no prefix, so the order of the modifiers does not matter. For
    // "Alt+Shift+F4" the first pass takes "Alt+", the second "Shift+", the third nothing, and "F4"
    // is left as the key.
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : Modifiers) {
            String p = m.Prefix;
            // The strict comparison leaves at least one character for the key.
            if (Text.size() - pos > p.size() && SameText(Text.substr(pos, p.size()), p)) {
                flags |= m.Flag;
                pos += p.size();
                found = true;
            }
        }
    }
    Word key = KeyOfName(Text.substr(pos));
    // An unknown key makes the whole shortcut 0, so modifiers are not returned on their own.
    return key ? static_cast<TShortCut>(key | flags) : TShortCut(0);
}

// Returns the lower-cased character after the first single '&', or 0 if there is none. In "Save &&
// &Exit" the pair is skipped and the result is 'e'. A '&' at the very end marks nothing.
Char GetHotkey(const String& Caption) {
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        std::size_t p = i + 1;
        // Decodes a whole UTF-8 character, so a letter of several bytes works as a hotkey.
        return LowerChar(Utf8Next(Caption, p));
    }
    return 0;
}

// Drops the marker and keeps the character after it, so "Save && &Exit" becomes "Save & Exit". A
// '&' at the end is dropped.
String StripHotkey(const String& Caption) {
    String r;
    r.reserve(Caption.size());
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (i + 1 == Caption.size()) break;
            ++i;
        }
        r += Caption[i];
    }
    return r;
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Leaves the parent first, so that no list keeps a pointer to a dying item and the menu hears of
// the removal. The loop ends because the destructor of each child removes it from FItems; taking
// the last one avoids shifting the rest.
TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    while (!FItems.empty())
        delete FItems.back();
}

// An item in a tree without a menu has nobody to tell, and the call does nothing.
void TMenuItem::Changed() {
    if (TMenu* menu = GetParentMenu()) menu->ItemChanged();
}

void TMenuItem::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

// Clears the check of the other radio items with the same parent and group. It writes the field
// directly, so the siblings send no notices of their own.
void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    for (TMenuItem* item : FParent->FItems)
        if (item != this && item->FRadioItem && item->FGroupIndex == FGroupIndex)
            item->FChecked = false;
}

// Checking a radio item unchecks the rest of its group. Unchecking it is allowed and leaves the
// group with no item checked.
void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    if (Value && FRadioItem) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed();
}

void TMenuItem::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed();
}

void TMenuItem::SetDefault(bool Value) {
    if (FDefault == Value) return;
    // One default item per menu level.
    if (Value && FParent)
        for (TMenuItem* item : FParent->FItems)
            item->FDefault = false;
    // Set after the loop, which clears this item's flag along with the others.
    FDefault = Value;
    Changed();
}

void TMenuItem::SetRadioItem(bool Value) {
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    // An item that is already checked when it becomes a radio item wins over its group.
    if (Value && FChecked) TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(Byte Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // The same holds for a checked radio item that moves to another group: it unchecks the one
    // found there.
    if (FRadioItem && FChecked) TurnSiblingsOff();
}

void TMenuItem::SetShortCut(TShortCut Value) {
    if (FShortCut == Value) return;
    FShortCut = Value;
    Changed();
}

void TMenuItem::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

TMenuItem* TMenuItem::Items(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
    return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
    if (!Item) return;
    // Walks from this item up to the root. Inserting an item below itself would make a ring, and
    // the walk in GetParentMenu would never end.
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == Item) throw EMenuError("Menu inserted twice");
    // An item that is already a child is moved instead, with its index clamped rather than
    // refused.
    if (Item->FParent == this) {
        Item->SetMenuIndex(Index);
        return;
    }
    // Checked before the item leaves its old parent, so a bad index changes nothing.
    if (Index < 0 || Index > Count()) throw EMenuError("Menu index out of range");
    if (Item->FParent) Item->FParent->Remove(Item);
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    // A checked radio item brings its check along and clears its new group.
    if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
    Changed();
}

// Unlinks without destroying, so the item is no longer deleted with this parent. An item that is
// not a child is ignored.
void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParent = nullptr;
    Changed();
}

// Items raises for a bad index; the item's destructor takes it out of the list.
void TMenuItem::Delete(Integer Index) { delete Items(Index); }

void TMenuItem::Clear() {
    // Each deletion shrinks FItems through Remove, as in the destructor.
    while (!FItems.empty())
        delete FItems.back();
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

Integer TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

// Value is the position after the move: with A B C D, moving A to 2 gives B C A D. Values outside
// the list are clamped to its ends, and an item without a parent ignores the call.
void TMenuItem::SetMenuIndex(Integer Value) {
    if (!FParent) return;
    auto& items = FParent->FItems;
    Value = std::clamp(Value, 0, FParent->Count() - 1);
    Integer current = MenuIndex();
    if (current == Value) return;
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed();
}

// Compares captions without hotkey marks and case, so "Open" finds "&Open". Submenus are not
// searched.
TMenuItem* TMenuItem::Find(const String& ACaption) const {
    String wanted = StripHotkey(ACaption);
    for (TMenuItem* item : FItems)
        if (SameText(StripHotkey(item->FCaption), wanted)) return item;
    return nullptr;
}

// Only a menu's root item has FMenu set, so the walk has to reach the top. A tree that belongs to
// no menu gives null.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

// A disabled item ignores clicks made from code too. The check mark changes before the handler
// runs, so the handler sees the new state.
void TMenuItem::Click() {
    if (!FEnabled) return;
    const auto* action =
        FActionLink ? dynamic_cast<TCustomAction*>(FActionLink->Action()) : nullptr;
    // An action that checks itself checks the item through the link.
    if (FAutoCheck && !(action && action->AutoCheck())) SetChecked(FRadioItem ? true : !FChecked);
    // The item's own handler takes precedence; the action is executed only when there is none.
    if (FOnClick)
        FOnClick(this);
    else if (FActionLink)
        FActionLink->Execute();
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    // The link is made once and kept for later actions. Its two callbacks read and write this
    // item, which owns the link.
    if (!FActionLink)
        FActionLink = std::make_unique<TActionLink>(
            this,
            [this] {
                // The values are positional, so their order must match the members of
                // TActionValues.
                return TActionValues{FCaption, FHint,    FImageIndex, FShortCut,
                                     FChecked, FEnabled, FVisible};
            },
            [this](const TActionValues& V) {
                // Goes through the setters, so each value that really differs reports a change,
                // and a checked radio item still clears its group.
                SetCaption(V.Caption);
                SetHint(V.Hint);
                SetImageIndex(V.ImageIndex);
                SetShortCut(V.ShortCut);
                SetChecked(V.Checked);
                SetEnabled(V.Enabled);
                SetVisible(V.Visible);
            });
    FActionLink->SetAction(Value);
}

// Without an action the answer is true. With one, the link decides from the item's current value.
// The six functions below work the same way.
bool TMenuItem::IsCaptionStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Caption, FCaption);
}
bool TMenuItem::IsCheckedStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Checked, FChecked);
}
bool TMenuItem::IsEnabledStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Enabled, FEnabled);
}
bool TMenuItem::IsHintStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Hint, FHint);
}
bool TMenuItem::IsImageIndexStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::ImageIndex, FImageIndex);
}
bool TMenuItem::IsShortCutStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::ShortCut, FShortCut);
}
bool TMenuItem::IsVisibleStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Visible, FVisible);
}

// A top-level item names the menu as its parent, not the hidden root item. SetParentComponent does
// the reverse and puts items given a menu under its root.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // The old parent is left in any case, so null or a component of another type leaves the item
    // without a parent.
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
    for (TMenuItem* item : FItems)
        Proc(item);
}

// ---------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // Marks the item as a root; GetParentMenu relies on this to find the menu from any depth.
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // The root destroys the items with itself; the menu hears no more of them.
    FItems->FMenu = nullptr;
}

void TMenu::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    // Asks to be told when the list is freed, so that Notification can clear the pointer.
    if (Value) Value->FreeNotification(this);
    ItemChanged();
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FImages) FImages = nullptr;
}

// There is one callback slot, so setting another handler replaces the one before.
void TMenu::ItemChanged() {
    if (FOnChange) FOnChange();
}

// Reports the root's children as the menu's own, which keeps the root out of sight here as well.
void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    FItems->GetChildren(Proc, Root);
}

namespace {

// Searches depth first and returns the first match in menu order. A disabled or hidden item is
// skipped with its whole submenu, even if an item inside it is enabled.
TMenuItem* FindShortCut(const TMenuItem* Parent, TShortCut ShortCut) {
    for (Integer i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        if (!item->Enabled() || !item->Visible()) continue;
        if (item->ShortCut() == ShortCut) return item;
        if (TMenuItem* found = FindShortCut(item, ShortCut)) return found;
    }
    return nullptr;
}

} // namespace

TMenuItem* TMenu::FindItemByShortCut(TShortCut ShortCut) const {
    // 0 stands for no shortcut and is what items without one hold, so searching for it would match
    // an unrelated item.
    return ShortCut ? FindShortCut(FItems.get(), ShortCut) : nullptr;
}

// True means that an item was found and clicked, whatever its handler did.
bool TMenu::DispatchShortCut(TShortCut ShortCut) {
    TMenuItem* item = FindItemByShortCut(ShortCut);
    if (!item) return false;
    item->Click();
    return true;
}

// ---------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
    // The handler goes first, so nothing that happens while the bar and the items are torn down
    // can call it.
    SetOnChange(nullptr);
    // The form's bar goes with the menu it shows.
    delete FBar;
}

// ---------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
    // An open menu lists items that may be gone after a change: it closes.
    SetOnChange([this] { CloseMenu(); });
}

TPopupMenu::~TPopupMenu() {
    // The handler set in the constructor calls CloseMenu on this object, so it is dropped before
    // the items go.
    SetOnChange(nullptr);
    if (FPopup) {
        // Cleared before Close, or closing would run DoClose and fire OnClose from a menu being
        // destroyed.
        FPopup->OnClose = nullptr;
        FPopup->OnChoose = nullptr;
        FPopup->Close();
    }
}

// The pointer is paired with a free notification, so a component that is freed does not stay
// behind as the anchor for Popup.
void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FPopupComponent) FPopupComponent = nullptr;
    // If the popup goes first, the next call of Popup makes a new one.
    if (AComponent == FPopup) FPopup = nullptr;
}

void TPopupMenu::Popup(Integer X, Integer Y) {
    // An open menu is closed before OnPopup runs. The handler may then add or change items: each
    // change calls CloseMenu again, which would shut the menu if it were opened first.
    CloseMenu();
    DoPopup();
    // The menu opens on the form of the control it is for, else on the active one.
    TControl* anchor = dynamic_cast<TControl*>(FPopupComponent);
    if (!anchor) anchor = Screen->ActiveForm();
    if (!anchor) anchor = Application->MainForm();
    // Counted after OnPopup, so a menu filled by the handler does open and one left empty does
    // not.
    if (!anchor || Items()->Count() == 0) return;
    // The popup is made on first use and kept, and it shows the live item tree. A chosen item is
    // clicked just as a shortcut would click it.
    if (!FPopup) {
        FPopup = new TMenuPopup(this, Items());
        FPopup->OnClose = [this] { DoClose(); };
        FPopup->OnChoose = [](TMenuItem* Item) { Item->Click(); };
    }
    FPopup->OpenAt(anchor, Point(X, Y), FAlignment);
}

void TPopupMenu::CloseMenu() {
    if (FPopup) FPopup->Close();
}

bool TPopupMenu::IsOpen() const { return FPopup && FPopup->IsOpen(); }

// The popup object outlives its closing, so this returns null unless it is open.
TMenuPopup* TPopupMenu::PopupList() const { return IsOpen() ? FPopup : nullptr; }

// False means that AutoPopup is off and nothing was done. True is returned even when the menu had
// no items to show. The control is stored first because Popup uses it as the anchor.
bool TPopupMenu::ContextPopup(TControl* Control, const TPoint& ScreenPos) {
    if (!FAutoPopup) return false;
    SetPopupComponent(Control);
    Popup(ScreenPos.X, ScreenPos.Y);
    return true;
}

// Packs the key and its modifiers into the form that items store, so they can be compared
// directly. False means that no enabled, visible item has this shortcut.
bool TPopupMenu::ShortCutKey(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    return DispatchShortCut(
        ShortCutOf(Key, Shift.Contains(ssShift), Shift.Contains(ssCtrl), Shift.Contains(ssAlt)));
}

void TPopupMenu::DoPopup() {
    if (FOnPopup) FOnPopup(this);
}

// Called from the popup's OnClose callback, not from CloseMenu itself.
void TPopupMenu::DoClose() {
    if (FOnClose) FOnClose(this);
}

} // namespace vcl
