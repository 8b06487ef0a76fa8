// TCustomMemo and TMemo: multi-line text entry. Lines is a string list over
// the memo's text (one line per string, empty lines included); Enter starts a
// new line, word wrap breaks lines at the width, scroll bars scroll.
#pragma once

#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/MemoStrings.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace vcl {

class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    void Dispatch(TMessage& Message) override;

    // Changes made through Lines run OnChange like typing does.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    // On by default; a horizontal scroll bar has nothing to do while it is on.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }

    // The caret as a line and a column (CaretPos of the platform's memo).
    TPoint CaretPos() const;
    void SetCaretPos(const TPoint& Value);

protected:
    bool WrapLines() const override { return FWordWrap; }
    bool WantReturn() const override { return FWantReturns; }
    bool WantTab() const override { return FWantTabs; }
    TRect TextRect() const override;
    void CaretMoved() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    bool HasBar(TScrollBarKind Kind) const;
    // Brings the bars' geometry and ranges in line with the text and the view.
    void UpdateBars();
    TScrollBarBox* BarAt(const TPoint& P);
    void ScrollTo(TScrollBarBox& Bar, Integer Position);

    std::unique_ptr<TMemoStrings> FLines;
    TScrollBarBox FVertical;
    TScrollBarBox FHorizontal;
    TScrollBarBox* FBarPressed = nullptr;
    TScrollBarBox::TPart FPartPressed = TScrollBarBox::TPart::None;
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

} // namespace vcl
