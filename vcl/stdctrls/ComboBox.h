// TCustomComboBox and TComboBox: an edit (csDropDown) or a fixed choice
// (csDropDownList) with a list that drops down in a popup. The items live in
// the drop-down list; the edit part is an inner edit that never holds the
// focus itself: the combo box keeps it and passes keys on.
//
// Choosing an item (mouse, arrows, Enter in the open list, typing in a fixed
// list) sets ItemIndex and Text, then runs OnClick and OnSelect; every change
// of the text, typed or set from code, runs OnChange. Descendants (the
// data-aware combo box) hook in through Change, Select, KeyDown, KeyPress,
// CMExit and SetReadOnly.
#pragma once

#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/Popup.h"

namespace vcl {

enum class TComboBoxStyle : std::uint8_t {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};
VCL_DECLARE_TYPEINFO(TComboBoxStyle);

class TCustomComboBox;

namespace detail {
class TComboEdit;
class TComboDropList;
} // namespace detail

class TCustomComboBox : public TCustomControl {
    VCL_CLASS(TCustomComboBox, TCustomControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // csDropDown: the edit's text; csDropDownList: the item of that text.
    void SetText(const String& Value) override;
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    // Items appear and stay in sorted order.
    bool Sorted() const;
    void SetSorted(bool Value);
    Integer ItemIndex() const;
    // Sets Text to the item (empty for -1); OnChange runs when Text changes.
    void SetItemIndex(Integer Value);
    // Completes typed text (csDropDown) or finds the typed item (csDropDownList).
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }
    // How many items the open list shows before it scrolls.
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = Value < 1 ? 1 : Value; }
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    Integer MaxLength() const;
    void SetMaxLength(Integer Value);
    TEditCharCase CharCase() const;
    void SetCharCase(TEditCharCase Value);
    virtual bool ReadOnly() const { return FReadOnly; }
    // Refuses typing and choosing (with a beep); the list still opens.
    virtual void SetReadOnly(bool Value);
    // The edit part's selection (csDropDown).
    Integer SelStart() const;
    void SetSelStart(Integer Value);
    Integer SelLength() const;
    void SetSelLength(Integer Value);
    String SelText() const;
    void SelectAll();

    void Clear();

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    const TNotifyEvent& OnSelect() const { return FOnSelect; }
    void SetOnSelect(const TNotifyEvent& Value) { FOnSelect = Value; }
    const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(const TNotifyEvent& Value) { FOnDropDown = Value; }
    const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(const TNotifyEvent& Value) { FOnCloseUp = Value; }

protected:
    // Every change of the text: raises OnChange.
    virtual void Change();
    // The user chose an item: raises OnSelect.
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // The items changed (added, deleted, replaced or sorted).
    virtual void ItemsChanged() {}
    // The focus leaves; descendants may refuse by raising.
    virtual void CMExit(TMessage& Message);
    String GetText() const override;

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // A user's choice of Index: the item becomes current, then Click and Select.
    void ChooseItem(Integer Index);
    TRect ButtonRect() const;
    TRect FieldRect() const;

private:
    friend class detail::TComboEdit;
    friend class detail::TComboDropList;
    bool HasEdit() const { return FStyle != TComboBoxStyle::csDropDownList; }
    void PlaceEdit();
    void EditChanged();
    bool ComboKey(Word Key, TShiftState Shift);
    void ComboChar(Char Key);
    void ShowText(const String& Value);
    void ApplyItemIndex(Integer Value, bool Notify);
    void SelectByText(const String& Value);

    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
    detail::TComboEdit* FEdit = nullptr;
    detail::TComboDropList* FList = nullptr;
    TPopupControl* FPopup = nullptr;
    String FText; // csDropDownList: the chosen item's text
    Integer FDropDownCount = 8;
    bool FAutoComplete = true;
    bool FReadOnly = false;
    bool FSyncing = false; // the edit's text follows an item: no search back
    Integer FPendingItemIndex = -1;
    String FPendingText;
    bool FHasPendingText = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnSelect;
    TNotifyEvent FOnDropDown;
    TNotifyEvent FOnCloseUp;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

} // namespace vcl
