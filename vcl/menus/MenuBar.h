// TMenuBar: the bar of a form's main menu, across the top of its window above
// the client area (our windows have no menu bar of their own). The form makes
// one when its Menu is a TMainMenu; it is a part of the form's window, not one
// of its controls, placed at (0, -BarHeight) in the form's client coordinates.
//
// The mouse opens an item's list with a press; while a list is open, moving
// over another item opens that one. Alt (pressed and released alone) or F10
// selects the bar: the arrows move along it, Down or Enter opens the list,
// a letter opens the item it is the accelerator of, Escape or Alt leaves it.
#pragma once

#include "vcl/Menus.h"
#include "vcl/menus/MenuPopup.h"

namespace vcl {

class TMenuBar : public TCustomControl {
    VCL_CLASS(TMenuBar, TCustomControl)
public:
    TMenuBar(TComponent* AOwner, TMainMenu* Menu);
    ~TMenuBar() override;

    TMainMenu* Menu() const { return FMenu; }
    // The height the bar takes from the form: none when no item shows.
    Integer BarHeight();
    // Where Item stands on the bar (client coordinates); empty when it is not on it.
    TRect ItemRect(const TMenuItem* Item);
    TMenuItem* ItemAt(Integer X, Integer Y);

    // The item selected by the keyboard or open, null when the bar is not in use.
    TMenuItem* SelectedItem() const;
    // Whether the bar is selected or one of its lists is open.
    bool InMenu() const { return FMode != TMode::Idle; }
    // The open list, or null.
    TMenuPopup* DropDown() const;
    // Selects Item (the first one when null) as the keyboard does, opening
    // its list with Drop.
    void Select(TMenuItem* Item, bool Drop);
    // Closes any list and leaves the bar; the focus stays where it was.
    void Leave();
    // Alt with Key: opens the bar item whose accelerator Key is; true when one is.
    bool Accelerator(Char Key);

    bool CanFocus() const override { return false; }
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomForm; // makes and ends the bar's handle with its window
    enum class TMode : std::uint8_t { Idle, Selected, Dropped };
    struct TSlot {
        TMenuItem* Item;
        Integer Left;
        Integer Width;
    };
    void MenuChanged();
    void Measure();
    Integer SlotOf(const TMenuItem* Item);
    Integer SlotAt(Integer X, Integer Y);
    // The next enabled slot after Slot in Step's direction, round the end.
    Integer NextSlot(Integer Slot, Integer Step);
    void SetHot(Integer Slot);
    void Open(Integer Slot);
    // Keys the open list leaves to the bar: the side arrows and Escape.
    bool ListKey(Word Key);
    // A move outside the open lists, in screen coordinates.
    void TrackOutside(const TPoint& Screen);
    void ListClosed();
    void Grab(bool Value);
    // On a designed form the designer owns the mouse: the bar only shows.
    bool Designing() const { return IsDesigning() || (FMenu && FMenu->IsDesigning()); }

    TMainMenu* FMenu;
    std::vector<TSlot> FSlots;
    bool FMeasured = false;
    Integer FHeight = 0;
    Integer FHot = -1;
    TMode FMode = TMode::Idle;
    TMenuPopup* FList = nullptr;
    // The list closed last, freed at the next change: it may be the one whose
    // handler asked for the change.
    TMenuPopup* FRetired = nullptr;
    bool FSwitching = false; // a list closes to make way for another, or for the bar
    bool FKeyboard = false;  // the keyboard works the menu: accelerators show
    bool FAltDown = false;
};

} // namespace vcl
