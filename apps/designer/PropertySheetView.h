// The property inspector on screen: the selection's class in a combo box at
// the top, then the Properties and Events tabs, each a grid of names and
// values over the designer's inspector model. Values are typed into the
// selected row, chosen from a drop-down list whose entries the property
// editors measure and draw, or edited in the editors' dialogs (the `...`
// button); rows with sub-properties open and close.
#pragma once

#include <designide/FormDesigner.h>
#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/StdCtrls.h>
#include <vcl/stdctrls/Popup.h>

#include <functional>
#include <set>

namespace designer {

using namespace vcl;

// The open value list of an inspector row.
class TValueList : public TPopupControl {
    VCL_CLASS(TValueList, TPopupControl)
public:
    explicit TValueList(TComponent* AOwner);

    // Opens below Cell (screen coordinates) with Editor's values, Current marked.
    void Show(TControl* Anchor, const TRect& Cell, const IPropertyPtr& Editor,
              const String& Current);
    const std::vector<String>& Values() const { return FValues; }
    // The entry's place in client coordinates; empty when it is scrolled away.
    TRect EntryRect(Integer Index) const;
    Integer IndexOf(const String& Value) const;
    Integer ItemIndex() const { return FIndex; }
    void SetItemIndex(Integer Value);

    std::function<void(const String& Value)> OnPick;

protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    Integer EntryAt(Integer Y) const;
    void ScrollTo(Integer Top);

    IPropertyPtr FEditor;
    std::vector<String> FValues;
    std::vector<Integer> FHeights;
    Integer FTop = 0;    // the first entry shown
    Integer FIndex = -1; // the marked entry
};

class TPropertyGrid : public TCustomControl {
    VCL_CLASS(TPropertyGrid, TCustomControl)
public:
    TPropertyGrid(TComponent* AOwner, bool Events);

    void SetDesigner(TFormDesigner* Designer);
    // Reads the rows again from the designer's inspector.
    void Reload();
    // The rows shown: those whose parents are open.
    std::vector<const TPropertySheetRow*> Shown() const;
    const TPropertySheetRow* Row(const String& Path) const;
    String SelectedPath() const { return FSelected; }
    // Selects the row (opening its parents) and puts its value in the edit field.
    bool SelectRow(const String& Path);
    bool Expanded(const String& Path) const { return FExpanded.count(Path) != 0; }
    void SetExpanded(const String& Path, bool Value);
    // In client coordinates; empty when the row is not shown.
    enum class TPart : std::uint8_t { Name, Value, Button, Expander };
    TRect PartRect(const String& Path, TPart Part) const;
    TEdit* Edit() const { return FEdit; }
    TValueList* ValueList() const { return FList; }

    // Sets the selected row's value to Text, as one undo step; Typing merges
    // the keystrokes of one value typed live.
    void SetValue(const String& Text, bool Typing = false);
    // The button of the selected row: opens its value list or its editor's dialog.
    void ClickButton();
    // Double-click of a value: an event's handler, or the next value of a list.
    void DoubleClickValue();

    // The designed form changed through the inspector.
    std::function<void()> OnChanged;

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // Typing on a selected row starts editing its value with that character.
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    Integer RowHeight() const;
    Integer NameWidth() const { return Width() * 2 / 5; }
    bool HasButton(const TPropertySheetRow& Row) const;
    void PlaceEdit();
    void CommitEdit();
    // A keystroke in the field: values that update live (captions) follow it.
    void EditChange();
    void Changed();
    void ScrollInView(const String& Path);
    void EditKeyDown(Word& Key, TShiftState Shift);

    TFormDesigner* FDesigner = nullptr;
    bool FEvents;
    std::vector<TPropertySheetRow> FRows;
    std::set<String> FExpanded;
    String FSelected;
    Integer FTop = 0; // the first row shown
    TEdit* FEdit = nullptr;
    TValueList* FList = nullptr;
    String FEditValue; // the value the field showed when it was filled
    String FTyping;    // the row typed into live since its field was filled
    bool FLoading = false;
};

// The inspector: named Inspector, with the combo InspectorCombo, the tabs
// InspectorTabs and the grids Properties and Events.
class TPropertySheetView : public TPanel {
    VCL_CLASS(TPropertySheetView, TPanel)
public:
    explicit TPropertySheetView(TComponent* AOwner);

    void SetDesigner(TFormDesigner* Designer);
    // Follows the selection and the values.
    void Reload();
    TComboBox* Combo() const { return FCombo; }
    TPageControl* Tabs() const { return FTabs; }
    TPropertyGrid* Properties() const { return FProperties; }
    TPropertyGrid* Events() const { return FEvents; }
    // The grid of the tab shown.
    TPropertyGrid* Grid() const;

    std::function<void()> OnChanged;

private:
    void ComboSelect();

    TFormDesigner* FDesigner = nullptr;
    TComboBox* FCombo;
    TPageControl* FTabs;
    TPropertyGrid* FProperties;
    TPropertyGrid* FEvents;
    std::vector<TComponent*> FComboItems;
    std::vector<String> FComboCaptions;
    bool FLoading = false;
};

} // namespace designer
