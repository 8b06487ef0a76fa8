// TWinControl: a control with a window of its own, children, focus and keys.
#pragma once

#include "vcl/controls/Control.h"

#include <vector>

namespace vcl {

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    // Destroys its child controls (owned or not) and its window.
    ~TWinControl() override;

    void Dispatch(TMessage& Message) override;

    // ---- children, windowless ones first, each group in z-order (back to front)
    Integer ControlCount() const {
        return static_cast<Integer>(FControls.size() + FWinControls.size());
    }
    // Raises EListError for an index outside the list.
    TControl* Controls(Integer Index) const;
    // Control itself or one of its descendants.
    bool ContainsControl(const TControl* Control) const;
    // The topmost visible child under P (client coordinates); with AllLevels the deepest.
    TControl* ControlAtPos(const TPoint& P, bool AllowDisabled, bool AllowWinControls = true,
                           bool AllLevels = false) const;
    TControl* FindChildControl(const String& ControlName) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // Streaming: the child controls Root owns, in the order listed here, then the
    // components without a parent when this is the root.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    // Sends Message to each child until one answers non-zero.
    void Broadcast(TMessage& Message);
    // Sends Msg to every child.
    void NotifyControls(Cardinal Msg);

    // ---- layout
    // Lays out aligned and anchored children in the client area.
    void Realign();
    // Room kept free inside the client area around the aligned children.
    TPadding* Padding() const { return FPadding.get(); }
    void SetPadding(TPadding* Value) { FPadding->Assign(Value); }
    // While a form is read, also notes the size the children are placed in.
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    // ---- tab order and focus
    Integer TabOrder() const;
    void SetTabOrder(Integer Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Every windowed descendant in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) control after CurControl that can take the focus.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    void SelectFirst();
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window".
    virtual void SetFocus();
    virtual bool Focused() const;
    virtual bool CanFocus() const;

    // ---- the window
    // Creates the window when it does not exist yet (the parents' first).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Destroys the window (and the children's) and creates it again.
    void RecreateWnd();
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value);
    // The parent's background shows through; here only a stored flag.
    bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
    void SetParentDoubleBuffered(bool Value) { FParentDoubleBuffered = Value; }
    bool IsDoubleBufferedStored() const { return !FParentDoubleBuffered; }
    // Containers that draw the parent's background behind their children.
    bool ParentBackground() const {
        return ControlStyle().Contains(TControlStyleFlag::csParentBackground);
    }
    void SetParentBackground(bool Value);
    // The input method editor a form names for the control; stored, not used.
    const String& ImeName() const { return FImeName; }
    void SetImeName(const String& Value) { FImeName = Value; }

    void Update() override;
    void Repaint() override;

    // ---- events
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& Value) { FOnEnter = Value; }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& Value) { FOnExit = Value; }
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const TKeyEvent& Value) { FOnKeyDown = Value; }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const TKeyEvent& Value) { FOnKeyUp = Value; }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(const TKeyPressEvent& Value) { FOnKeyPress = Value; }

    // Painting of the window tree (the application and forms call these): paints
    // this control and its children inside Area (window coordinates).
    void PaintArea(TSurfaceView Target, const TRect& Area);

protected:
    // Window creation: CreateHandle makes this window (CreateWnd) and then those
    // of the visible children; DestroyHandle undoes it, children first.
    void CreateHandle();
    void DestroyHandle();
    // Destroys every child control; a destructor calls it while its parts still exist.
    void DestroyChildren();
    // Makes Part a part of this window outside the client area: its parent, but not
    // among Controls. It leaves as a child does, by SetParent(nullptr) or its end.
    void AttachPart(TControl* Part);
    virtual void CreateWnd();
    virtual void DestroyWnd();

    // Key hooks: each raises its event; a handler may change Key.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    // Raise OnEnter / OnExit.
    virtual void DoEnter();
    virtual void DoExit();
    // The form's KeyPreview first, then KeyDown; true when the key was used up.
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);

    // The part of the client area aligned children fill: less the padding here,
    // and less their frames in containers that draw one.
    virtual void AdjustClientRect(TRect& Rect);
    // Positions aligned and anchored children inside Rect.
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    void DefineProperties(TFiler& Filer) override;

    void Loaded() override;

    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void WMChar(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMFocusChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMShowHintChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMRecreateWnd(TMessage& Message);

private:
    friend class TControl;
    void ChangeZOrder(TControl* AControl, bool ToFront);
    void UpdateTabOrder(Integer Value);
    void FixupTabList();
    void ApplyAnchors();
    bool IsDesignSizeStored() const;
    void PaintTree(TSurfaceView Target, const TRect& Area);
    bool CoveredByChild(const TRect& Area) const;

    std::vector<TControl*> FControls;       // windowless children
    std::vector<TWinControl*> FWinControls; // windowed children
    std::vector<TWinControl*> FTabList;
    HWND FHandle = nullptr;
    bool FTabStop = false;
    Integer FPendingTabOrder = -1; // read from a form before the parent sorts its list
    bool FDoubleBuffered = false;
    bool FParentDoubleBuffered = true;
    String FImeName;
    Integer FAlignLevel = 0;
    std::unique_ptr<TPadding> FPadding;
    // The client size that children read from a form were placed in: the
    // DesignSize stored with them, else this control's size as read. A form
    // stores DesignSize where a child anchors to the right or bottom.
    TPoint FDesignSize;
    bool FDesignSizeKnown = false;
    bool FDesignSizeRead = false;

    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
};

// A windowed control that draws itself on its own canvas.
class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const;

protected:
    TControlCanvas* ControlCanvas() override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// A control without a window: painted by its parent on the parent's pixels,
// clipped to its bounds; it never takes the focus.
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const;

protected:
    TControlCanvas* ControlCanvas() override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace vcl
