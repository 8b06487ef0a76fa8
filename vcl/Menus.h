// Menus: menu items in a tree, shortcuts and their text, and the popup menu.
//
//   object PopupMenu1: TPopupMenu
//     object mnuCut: TMenuItem
//       Caption = 'Cu&t'
//       ShortCut = 16472
//       OnClick = CutClick
//     end
//     object N1: TMenuItem
//       Caption = '-'
//     end
//   end
#pragma once

#include "vcl/Controls.h"
#include "vcl/ImgList.h"
#include "vcl/classes/Component.h"

#include <memory>
#include <vector>

namespace vcl {

class TMenu;
class TMenuPopup;
class TMenuBar;
class TActionLink;
class TBasicAction;

// ---------------------------------------------------------------- shortcuts

// A virtual-key code in the low byte and the modifiers in the high bits.
using TShortCut = Word;
const TTypeInfo* TypeInfo_TShortCut();
enum : TShortCut { scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

constexpr TShortCut ShortCutOf(Word Key, bool Shift, bool Ctrl, bool Alt) {
    return static_cast<TShortCut>((Key & 0xFF) | (Shift ? scShift : 0) | (Ctrl ? scCtrl : 0) |
                                  (Alt ? scAlt : 0));
}
// "Shift+Ctrl+Alt+Key" with the platform's key names ("Ctrl+S", "Del",
// "Shift+F10"); an empty string for no shortcut or an unnamed key.
String ShortCutToText(TShortCut ShortCut);
// The inverse, case-insensitive; 0 for text that names no shortcut.
TShortCut TextToShortCut(const String& Text);

// A caption's accelerator: the character after a single '&' ("&&" is a plain
// ampersand), lower-cased ASCII; 0 when there is none.
Char GetHotkey(const String& Caption);
// The caption without its accelerator marks: "Cu&t" gives "Cut", "A && B" gives "A & B".
String StripHotkey(const String& Caption);

// ---------------------------------------------------------------- menu items

// One entry of a menu, with its sub-items. The form owns every item (as its
// components); an item also holds its sub-items and destroys them with itself.
class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // "-" makes the item a separator line.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    bool IsLine() const { return FCaption == "-"; }
    // Checking a RadioItem unchecks the radio items of its GroupIndex beside it.
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    // A click toggles Checked before OnClick runs.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    // The action the item shows and executes (when it has no OnClick of its own).
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    // The properties that show the linked action's value are not stored.
    bool IsCaptionStored() const;
    bool IsCheckedStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;

    // ---- the tree
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raise EMenuError "Menu index out of range" for an index outside the list.
    TMenuItem* Items(Integer Index) const;
    TMenuItem* operator[](Integer Index) const { return Items(Index); }
    TMenuItem* Parent() const { return FParent; }
    // Adds Item at the end or at Index, taking it from its previous parent.
    // An item cannot go below itself (EMenuError "Menu inserted twice").
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    void Insert(Integer Index, TMenuItem* Item);
    // Takes the item out without destroying it.
    void Remove(TMenuItem* Item);
    // Destroys the sub-item at Index, or all of them.
    void Delete(Integer Index);
    void Clear();
    Integer IndexOf(const TMenuItem* Item) const;
    // The position among the parent's items; setting it moves the item.
    Integer MenuIndex() const;
    void SetMenuIndex(Integer Value);
    // The sub-item whose caption, accelerators stripped, is ACaption (case-insensitive).
    TMenuItem* Find(const String& ACaption) const;
    // The menu whose tree holds this item, or null.
    TMenu* GetParentMenu() const;

    // What a user's choice does: AutoCheck, then OnClick. Nothing when disabled.
    virtual void Click();

    // ---- streaming: sub-items are the item's children in a form
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    friend class TMenu;
    void Changed();
    void TurnSiblingsOff();

    String FCaption;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on a menu's root item
    TShortCut FShortCut = 0;
    Integer FImageIndex = -1;
    Integer FHelpContext = 0;
    Byte FGroupIndex = 0;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    bool FAutoCheck = false;
    bool FRadioItem = false;
    String FHint;
    TNotifyEvent FOnClick;
    std::unique_ptr<TActionLink> FActionLink;
};

VCL_DECLARE_EXCEPTION(EMenuError, Exception);

// ---------------------------------------------------------------- menus

class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root whose sub-items are the menu's entries.
    TMenuItem* Items() const { return FItems.get(); }
    // The enabled, visible item (with enabled, visible parents) bound to
    // ShortCut, or null.
    TMenuItem* FindItemByShortCut(TShortCut ShortCut) const;
    // Clicks that item; true when there was one.
    bool DispatchShortCut(TShortCut ShortCut);
    // The pictures of the items' ImageIndex, drawn in the gutter of the lists.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    TComponent* GetChildParent() override { return this; }

    // Runs when anything in the tree changes, for an open menu to repaint.
    void SetOnChange(std::function<void()> Value) { FOnChange = std::move(Value); }

private:
    friend class TMenuItem;
    void ItemChanged();

    std::unique_ptr<TMenuItem> FItems;
    TCustomImageList* FImages = nullptr;
    std::function<void()> FOnChange;
};

// The menu a form names as its Menu: a bar across the top of the form's
// client area, with its items' lists dropping down below it. Alt or F10
// selects the bar, Alt with an item's accelerator opens that item.
class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // Stored for forms that merge menus; this library merges none.
    bool AutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool Value) { FAutoMerge = Value; }
    // The bar of the form whose Menu this is, or null.
    TMenuBar* MenuBar() const { return FBar; }

private:
    friend class TMenuBar;
    TMenuBar* FBar = nullptr;
    bool FAutoMerge = false;
};

enum class TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
VCL_DECLARE_TYPEINFO(TPopupAlignment);

// A menu that opens at a point, on a right click of a control that names it
// (AutoPopup) or from code. Its items' shortcuts work while the focus is on
// such a control.
class TPopupMenu : public TMenu, public IContextPopup {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Opens the menu with its corner at (X, Y) in screen coordinates. Returns
    // at once; a choice clicks its item, and the menu closes on a choice, on
    // Escape or on a click outside it.
    virtual void Popup(Integer X, Integer Y);
    // Closes the menu if it is open, choosing nothing.
    void CloseMenu();
    bool IsOpen() const;

    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The control the menu was opened for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    const TNotifyEvent& OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent Value) { FOnPopup = std::move(Value); }
    const TNotifyEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }

    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool ContextPopup(TControl* Control, const TPoint& ScreenPos) override;
    bool ShortCutKey(Word Key, TShiftState Shift) override;
    // The open list of the menu's items, while the menu is open.
    TMenuPopup* PopupList() const;

protected:
    virtual void DoPopup();
    virtual void DoClose();

private:
    TMenuPopup* FPopup = nullptr;
    TComponent* FPopupComponent = nullptr;
    TPopupAlignment FAlignment = TPopupAlignment::paLeft;
    bool FAutoPopup = true;
    TNotifyEvent FOnPopup;
    TNotifyEvent FOnClose;
};

} // namespace vcl
