// TControl: the base of every visual control, windowed or not.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "vcl/classes/Component.h"
#include "vcl/controls/Margins.h"
#include "vcl/controls/SizeConstraints.h"
#include "vcl/controls/TouchManager.h"
#include "vcl/windows/Input.h"

#include <array>
#include <optional>

namespace vcl {

class TWinControl;
class TControlCanvas;

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
VCL_DECLARE_TYPEINFO(TAlign);

enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
VCL_DECLARE_TYPEINFO(TAnchorKind);
VCL_DECLARE_TYPEINFO(TAnchors);

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
VCL_DECLARE_TYPEINFO(TMouseButton);

enum class TDragMode : std::uint8_t { dmManual, dmAutomatic };
VCL_DECLARE_TYPEINFO(TDragMode);
enum class TDragKind : std::uint8_t { dkDrag, dkDock };
VCL_DECLARE_TYPEINFO(TDragKind);
enum class TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

enum class THelpType : std::uint8_t { htKeyword, htContext };
VCL_DECLARE_TYPEINFO(THelpType);

enum class TControlStyleFlag : std::uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground
};
using TControlStyle = TSet<TControlStyleFlag>;

enum class TControlStateFlag : std::uint8_t {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csDesignerHide,
    csRecreating,
    csAligning
};
using TControlState = TSet<TControlStateFlag>;

// A drag in progress; dragging itself is left to the controls that offer it.
class TDragObject : public TObject {
    VCL_CLASS(TDragObject, TObject)
};

using TMouseEvent =
    TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta,
                                     TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, Char& Key)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y,
                                   TDragState State, bool& Accept)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;

// The type of PopupMenu properties; the class itself lives with the menus.
const TTypeInfo* TypeInfo_TPopupMenu();

class TControl;

// What a control's PopupMenu offers the controls: opening on a right click and
// its items' shortcuts. The menus implement it.
class IContextPopup {
public:
    virtual ~IContextPopup() = default;
    // Opens at ScreenPos for Control; false when the menu does not open itself.
    virtual bool ContextPopup(TControl* Control, const TPoint& ScreenPos) = 0;
    // Clicks the item bound to Key with Shift; true when there was one.
    virtual bool ShortCutKey(Word Key, TShiftState Shift) = 0;
};

// Positions lie within this distance of the parent's origin and sizes below it,
// so that the sums over a tree of controls never overflow.
inline constexpr Integer MaxControlExtent = 1 << 20;

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    // Leaves its parent (and the focus, the mouse capture and the hover) first.
    ~TControl() override;

    // ---- messages
    // Sends a message to this control now and answers its Result.
    LRESULT Perform(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    // The first stop of every message: design-mode routing, then Dispatch.
    virtual void WndProc(TMessage& Message);
    // Calls the handler of Message.Msg; descendants override, switch on Msg and
    // call inherited::Dispatch for the rest.
    virtual void Dispatch(TMessage& Message);
    // Where unhandled messages end.
    virtual void DefaultHandler(TMessage& Message);

    // ---- the tree
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    // Visible here and in every parent up to a top-level window.
    bool Showing() const;
    // Front of its siblings (windowless controls stay below windowed ones).
    void BringToFront();
    void SendToBack();

    // ---- bounds
    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Brings the size within Constraints and everything within MaxControlExtent.
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // (0, 0, ClientWidth, ClientHeight).
    virtual TRect ClientRect() const;
    Integer ClientWidth() const { return ClientRect().Width(); }
    Integer ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(Integer Value);
    virtual void SetClientHeight(Integer Value);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    // Where a top-level control's client area starts in its window: below a
    // form's menu bar. Children's coordinates count from there.
    virtual TPoint WindowClientOrigin() const { return {}; }
    TPoint ClientToScreen(const TPoint& P) const;
    TPoint ScreenToClient(const TPoint& P) const;
    // The client area in the coordinates of its top-level window.
    TPoint WindowOrigin() const;
    // The part of the control that its parents leave visible, in window coordinates.
    TRect VisibleWindowRect() const;

    // ---- layout
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    // Limits SetBounds applies to the size; a change applies them at once.
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
    // With AlignWithMargins an aligned control keeps its Margins free around it.
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);
    TMargins* Margins() const { return FMargins.get(); }
    void SetMargins(TMargins* Value) { FMargins->Assign(Value); }
    TTouchManager* Touch() const { return FTouch.get(); }
    void SetTouch(TTouchManager* Value) { FTouch->Assign(Value); }
    // The bounds the control had before alignment or anchoring took them over, as
    // form files store them; kept and written back, never applied here.
    Integer ExplicitLeft() const { return FExplicitBounds[0].value_or(0); }
    Integer ExplicitTop() const { return FExplicitBounds[1].value_or(0); }
    Integer ExplicitWidth() const { return FExplicitBounds[2].value_or(0); }
    Integer ExplicitHeight() const { return FExplicitBounds[3].value_or(0); }

    // ---- state and looks
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    // Colour and font are stored in a form only when the control has its own.
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const;
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsCtl3DStored() const { return !FParentCtl3D; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    // The three-dimensional look of older windows: stored and passed on, not drawn.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind Value) { FDragKind = Value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    // A TPopupMenu (or null); watched through free notification.
    TComponent* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TComponent* Value);
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType Value) { FHelpType = Value; }
    const String& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const String& Value) { FHelpKeyword = Value; }
    String Caption() const { return GetText(); }
    void SetCaption(const String& Value) { SetText(Value); }
    String Text() const { return GetText(); }
    void SetTextProp(const String& Value) { SetText(Value); }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // ---- painting
    // Marks the control's area for painting when the application is idle.
    virtual void Invalidate();
    // Paints what is marked of this control now.
    virtual void Update();
    // Paints the control now.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    // How many times the platform painted this control.
    Integer PaintCount() const { return FPaintCount; }

    // ---- mouse
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // ---- events
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(const TNotifyEvent& Value) { FOnDblClick = Value; }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& Value) { FOnMouseDown = Value; }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& Value) { FOnMouseUp = Value; }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& Value) { FOnMouseMove = Value; }
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(const TNotifyEvent& Value) { FOnMouseEnter = Value; }
    const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(const TNotifyEvent& Value) { FOnMouseLeave = Value; }
    const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(const TMouseWheelEvent& Value) { FOnMouseWheel = Value; }
    const TMouseWheelUpDownEvent& OnMouseWheelDown() const { return FOnMouseWheelDown; }
    void SetOnMouseWheelDown(const TMouseWheelUpDownEvent& Value) { FOnMouseWheelDown = Value; }
    const TMouseWheelUpDownEvent& OnMouseWheelUp() const { return FOnMouseWheelUp; }
    void SetOnMouseWheelUp(const TMouseWheelUpDownEvent& Value) { FOnMouseWheelUp = Value; }
    const TNotifyEvent& OnResize() const { return FOnResize; }
    void SetOnResize(const TNotifyEvent& Value) { FOnResize = Value; }
    const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(const TDragDropEvent& Value) { FOnDragDrop = Value; }
    const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(const TDragOverEvent& Value) { FOnDragOver = Value; }
    const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(const TEndDragEvent& Value) { FOnEndDrag = Value; }
    const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(const TStartDragEvent& Value) { FOnStartDrag = Value; }

    // Published for scripts: runs the control's Click.
    void InvokeClick() { Click(); }

protected:
    // The colour a control starts with, as its published default names it; it
    // still follows its parent's until given its own.
    void InitColor(TColor Value) { FColor = Value; }
    virtual String GetText() const { return FText; }
    // Stores the text and sends CM_TEXTCHANGED when it differs.
    virtual void SetText(const String& Value);

    // Input hooks: each raises its event; descendants call the inherited hook first.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    // OnMouseWheel first; unhandled notches go to DoMouseWheelDown / DoMouseWheelUp.
    virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    // The size changed (not while loading): raises OnResize.
    virtual void Resize();
    // Draws the control; the base draws nothing.
    virtual void Paint() {}

    void Loaded() override;
    void DefineProperties(TFiler& Filer) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The canvas custom and windowless controls paint on; null for the others.
    virtual TControlCanvas* ControlCanvas() { return nullptr; }

    // Message handlers.
    void WMMouseMove(TMessage& Message);
    void WMButtonDown(TMessage& Message, TMouseButton Button, bool Double);
    void WMButtonUp(TMessage& Message, TMouseButton Button);
    void WMMouseWheel(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMHitTest(TMessage& Message);
    void WMSize(TMessage& Message);

private:
    friend class TWinControl;
    void FontChanged();
    void InvalidateRect(const TRect& R);
    void RequestAlign();
    // Anchoring keeps, against the parent's client size, what the anchors hold
    // fixed: the size between two opposite anchors, the position from the one
    // anchor, or the centre. The rules are taken anew whenever the control is
    // placed other than by its anchors; while loading they wait for the parent's
    // client size as the form stores it.
    void UpdateAnchorRules();
    void TakeAnchorRules(const TPoint& ParentSize);
    void AnchorTo(const TPoint& ParentSize);
    // Takes the parent's Ctl3D when it follows its parent, and passes it on.
    void ParentCtl3DChanged();
    bool IsMouseMessage(Cardinal Msg) const;

    TWinControl* FParent = nullptr;
    // A part of its parent's window outside the client area (a form's menu bar):
    // not among the parent's controls, not clipped to its client area.
    bool FWindowPart = false;
    Integer FLeft = 0;
    Integer FTop = 0;
    Integer FWidth = 0;
    Integer FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FParentFont = true;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = TDragMode::dmManual;
    TDragKind FDragKind = TDragKind::dkDrag;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TComponent* FPopupMenu = nullptr;
    Integer FHelpContext = 0;
    THelpType FHelpType = THelpType::htContext;
    String FHelpKeyword;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    TPoint FAnchorRules;
    TPoint FOriginalParentSize;
    bool FAnchorMove = false;
    bool FAnchorRulesPending = false;
    bool FAlignWithMargins = false;
    std::unique_ptr<TMargins> FMargins;
    std::unique_ptr<TTouchManager> FTouch;
    std::array<std::optional<Integer>, 4> FExplicitBounds;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    String FText;
    TControlStyle FControlStyle;
    TControlState FControlState;
    Integer FPaintCount = 0;
    Integer FWheelAccumulator = 0;

    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseEvent FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TMouseWheelEvent FOnMouseWheel;
    TMouseWheelUpDownEvent FOnMouseWheelDown;
    TMouseWheelUpDownEvent FOnMouseWheelUp;
    TNotifyEvent FOnResize;
    TDragDropEvent FOnDragDrop;
    TDragOverEvent FOnDragOver;
    TEndDragEvent FOnEndDrag;
    TStartDragEvent FOnStartDrag;
};

// The canvas of one control (TCustomControl and TGraphicControl keep one). While
// the control paints it draws on the window's pixels with the control's origin,
// clipped to the area being painted.
class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)
public:
    TControlCanvas() = default;
    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value) { FControl = Value; }

    // Binds the canvas to Target for one paint: Origin and Clip in window coordinates.
    class TPaintScope {
    public:
        TPaintScope(TControlCanvas& Canvas, TSurfaceView Target, TPoint Origin, const TRect& Clip);
        ~TPaintScope();
        TPaintScope(const TPaintScope&) = delete;
        TPaintScope& operator=(const TPaintScope&) = delete;

    private:
        TControlCanvas& FCanvas;
    };

private:
    TControl* FControl = nullptr;
};

// Fills Area of Target (window coordinates) with a colour.
void FillSurface(TSurfaceView Target, const TRect& Area, TColor Color);

} // namespace vcl
