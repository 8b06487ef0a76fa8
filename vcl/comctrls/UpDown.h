// TCustomUpDown and TUpDown: a pair of arrow buttons that step a position
// between Min and Max. With an Associate edit, the edit shows the position
// (its OnChange runs when it does) and a number typed there is the position.
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

enum class TUDBtnType : std::uint8_t { btNext, btPrev };
VCL_DECLARE_TYPEINFO(TUDBtnType);
enum class TUDAlignButton : std::uint8_t { udLeft, udRight };
VCL_DECLARE_TYPEINFO(TUDAlignButton);
enum class TUDOrientation : std::uint8_t { udHorizontal, udVertical };
VCL_DECLARE_TYPEINFO(TUDOrientation);

using TUDClickEvent = TEvent<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TCustomUpDown : public TCustomControl {
    VCL_CLASS(TCustomUpDown, TCustomControl)
public:
    explicit TCustomUpDown(TComponent* AOwner);
    ~TCustomUpDown() override;

    void Dispatch(TMessage& Message) override;

    // Set from code, the up-down moves beside the associate (on the side
    // AlignButton names) and narrows it by its own width.
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* Value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton Value);
    // The associate's Up and Down keys step the position too.
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool Value) { FArrowKeys = Value; }
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer Value) { FIncrement = Value; }
    // The associate's number when it shows one, else the last position set.
    Integer Position() const;
    // Clamped to Min..Max; writes the associate's text.
    void SetPosition(Integer Value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation Value);
    // Groups of three digits separated by commas in the associate.
    bool Thousands() const { return FThousands; }
    void SetThousands(bool Value);
    // Past Max the position starts again at Min (and the other way).
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }

    const TUDClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TUDClickEvent& Value) { FOnClick = Value; }
    const TUDChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TUDChangingEvent& Value) { FOnChanging = Value; }

    // A press of one arrow, as a user's click gives it.
    void Step(TUDBtnType Button);

protected:
    virtual bool CanChange();
    // A click of one arrow; the control's own click stays reachable beside it.
    using inherited::Click;
    virtual void Click(TUDBtnType Button);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    TRect ArrowRect(TUDBtnType Button) const;

private:
    void ShowPosition();
    String PositionText(Integer Value) const;
    void AlignToAssociate();
    // While an arrow is held it steps again every Interval milliseconds.
    void StartRepeat(Cardinal Interval);
    void StopRepeat();

    TWinControl* FAssociate = nullptr;
    TUDAlignButton FAlignButton = TUDAlignButton::udRight;
    TUDOrientation FOrientation = TUDOrientation::udVertical;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FIncrement = 1;
    Integer FPosition = 0;
    bool FArrowKeys = true;
    bool FThousands = true;
    bool FWrap = false;
    bool FPressed = false;
    bool FPressInside = false;
    NativeUInt FRepeatTimer = 0;
    TUDBtnType FPressedButton = TUDBtnType::btNext;
    TUDClickEvent FOnClick;
    TUDChangingEvent FOnChanging;
};

class TUpDown : public TCustomUpDown {
    VCL_CLASS(TUpDown, TCustomUpDown)
public:
    explicit TUpDown(TComponent* AOwner) : TCustomUpDown(AOwner) {}
};

} // namespace vcl
