// TToolBar and TToolButton: a row of buttons with pictures from an image
// list, along the top of a form by default. Buttons push, check (alone or in
// a group where one is down) or part the row as separators and dividers; a
// button linked to an action shows and executes it.
//
//   object ToolBar1: TToolBar
//     Images = ImageList1
//     object btnNew: TToolButton
//       Left = 0
//       Top = 0
//       Action = actNew
//     end
//     object ToolButton2: TToolButton
//       Left = 23
//       Top = 0
//       Width = 8
//       Style = tbsSeparator
//     end
//   end
#pragma once

#include "vcl/Controls.h"
#include "vcl/ImgList.h"

#include <vector>

namespace vcl {

class TActionLink;
class TBasicAction;
class TToolBar;

enum class TToolButtonStyle : std::uint8_t {
    tbsButton,
    tbsCheck,
    tbsDropDown,
    tbsSeparator,
    tbsDivider
};
VCL_DECLARE_TYPEINFO(TToolButtonStyle);

enum class TEdgeBorder : std::uint8_t { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSet<TEdgeBorder>;
VCL_DECLARE_TYPEINFO(TEdgeBorder);
VCL_DECLARE_TYPEINFO(TEdgeBorders);

class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton, TGraphicControl)
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    bool IsSeparator() const {
        return FStyle == TToolButtonStyle::tbsSeparator || FStyle == TToolButtonStyle::tbsDivider;
    }
    // Pressed: a check button that is on, or a button held down from code.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // Check buttons side by side that are Grouped have one down at a time;
    // AllowAllUp lets a click on the down one raise it.
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    // The picture of the toolbar's Images.
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    // Starts a new row after this button.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value);
    // The action the button shows and executes (unless it has an OnClick).
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TToolBar* ToolBar() const;

    // A check button changes Down first (its action does when it checks itself).
    void Click() override;
    void SetParent(TWinControl* AParent) override;
    void Dispatch(TMessage& Message) override;

    // The toolbar sets the size; only separators store their width.
    bool IsWidthStored() const { return IsSeparator(); }
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsVisibleStored() const;
    bool IsDownStored() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    friend class TToolBar;
    bool Pressed() const { return FPressed && FPressInside; }
    // The check buttons of this one's group, itself among them.
    std::vector<TToolButton*> Group() const;
    void Changed();

    TToolBar* FToolBar = nullptr;
    std::unique_ptr<TActionLink> FActionLink;
    TToolButtonStyle FStyle = TToolButtonStyle::tbsButton;
    Integer FImageIndex = -1;
    bool FDown = false;
    bool FGrouped = false;
    bool FAllowAllUp = false;
    bool FWrap = false;
    bool FHot = false;
    bool FPressed = false;
    bool FPressInside = false;
};

class TToolBar : public TCustomControl {
    VCL_CLASS(TToolBar, TCustomControl)
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
    // Raises EListError for an index outside the list.
    TToolButton* Buttons(Integer Index) const;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The size of a button without captions; separators are 8 wide unless
    // they store their own width.
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer Value);
    Integer ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(Integer Value);
    // Captions below the pictures (beside them with List); every button then
    // takes the width of the widest caption.
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    bool List() const { return FList; }
    void SetList(bool Value);
    // Flat buttons show their face only under the mouse or pressed.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // Room before the first button of each row.
    Integer Indent() const { return FIndent; }
    void SetIndent(Integer Value);
    // Buttons that do not fit go on to the next row.
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool Value);
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders Value);
    // The height follows the rows of buttons.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // The button the keyboard is on while the toolbar has the focus, or null.
    TToolButton* FocusedButton() const;
    // The size every button of style tbsButton or tbsCheck takes now.
    TSize ButtonSize();

    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void Paint() override;
    // Lays the buttons out in their order, in rows.
    void AlignControls(TControl* AControl, TRect& Rect) override;
    // The arrows move along the buttons, Space and Enter click the one the keyboard is on.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    friend class TToolButton;
    void InsertButton(TToolButton* Button);
    void RemoveButton(TToolButton* Button);
    void ButtonsChanged();
    Integer NextFocus(Integer From, Integer Step) const;

    std::vector<TToolButton*> FButtons;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    Integer FButtonWidth = 23;
    Integer FButtonHeight = 22;
    Integer FIndent = 0;
    Integer FFocus = -1;
    TEdgeBorders FEdgeBorders{TEdgeBorder::ebTop};
    bool FShowCaptions = false;
    bool FList = false;
    bool FFlat = true;
    bool FWrapable = true;
    bool FAutoSize = false;
};

} // namespace vcl
