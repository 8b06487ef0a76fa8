// TMenuPopup: the open list of a menu's items, and of each submenu beside it.
// It follows the mouse, opens a submenu when the mouse rests on its parent
// item, and on a release over an enabled item closes the whole menu and
// clicks that item.
#pragma once

#include "vcl/Menus.h"
#include "vcl/stdctrls/Popup.h"

namespace vcl {

class TMenuPopup : public TPopupControl {
    VCL_CLASS(TMenuPopup, TPopupControl)
public:
    // Owned by Owner (the menu); lists the visible sub-items of Item.
    TMenuPopup(TComponent* AOwner, TMenuItem* Item);
    ~TMenuPopup() override;

    TMenuItem* Item() const { return FItem; }
    // Opens on the form of Anchor with its left edge (paLeft), right edge or
    // middle at ScreenPos.X and its top at ScreenPos.Y.
    void OpenAt(TControl* Anchor, const TPoint& ScreenPos,
                TPopupAlignment Alignment = TPopupAlignment::paLeft);
    // The item under the mouse, or null.
    TMenuItem* HotItem() const;
    TRect ItemRect(const TMenuItem* Item) const;
    TMenuPopup* Submenu() const { return FSubmenu; }
    // Lights the first item the keys can land on, as a list opened by the keyboard does.
    void SelectFirstItem() { SetHot(NextRow(-1, 1)); }

    // What closing the whole menu does; set by the root.
    std::function<void(TMenuItem* Chosen)> OnChoose;
    // Set on the root by a menu bar: the keys a list leaves to the bar (Left
    // and Right where they open or close no submenu, Escape, Alt, F10), true
    // when the bar took one; and the mouse moving outside every open list.
    std::function<bool(Word Key)> OnBarKey;
    std::function<void(const TPoint& Screen)> OnTrackOutside;

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    // Arrows move through the items and in and out of submenus, Enter chooses,
    // Escape closes; a typed accelerator chooses its item.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TRow {
        TMenuItem* Item;
        Integer Top;
        Integer Height;
    };
    void Measure();
    Integer RowAt(Integer Y) const;
    void SetHot(Integer Row);
    void OpenSubmenu(Integer Row);
    // The next row after Row that the keys can land on (Step 1 or -1), round the end.
    Integer NextRow(Integer Row, Integer Step) const;
    // Opens the row's submenu or chooses its item.
    void Activate(Integer Row);
    TMenuPopup* Root();
    bool BarKey(Word Key);

    TMenuItem* FItem;
    std::vector<TRow> FRows;
    TMenuPopup* FSubmenu = nullptr;
    Integer FHot = -1;
    Integer FWidth = 0;
    TPoint FOpenedAt;    // the mouse where the menu opened, in screen coordinates
    bool FArmed = false; // a release chooses once the mouse moved or pressed inside
};

} // namespace vcl
