// TCustomForm and TForm: top-level windows with focus, modality and a designer.
#pragma once

#include "vcl/backend/WindowSystem.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Designer.h"

#include <optional>

namespace vcl {

class TMenu;
class TMenuBar;

enum class TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
VCL_DECLARE_TYPEINFO(TFormBorderStyle);
enum class TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
VCL_DECLARE_TYPEINFO(TBorderIcon);
VCL_DECLARE_TYPEINFO(TBorderIcons);
enum class TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
VCL_DECLARE_TYPEINFO(TPosition);
enum class TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
VCL_DECLARE_TYPEINFO(TFormStyle);
enum class TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
VCL_DECLARE_TYPEINFO(TWindowState);
enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
enum class TFormStateFlag : std::uint8_t { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrTryAgain = 10;
inline constexpr TModalResult mrContinue = 11;
inline constexpr TModalResult mrAll = 12;
inline constexpr TModalResult mrNoToAll = 13;
inline constexpr TModalResult mrYesToAll = 14;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    // Runs OnCreate; the application calls it once a form is constructed.
    void AfterConstruction() override;
    // OnDestroy runs here, where its handler's class still exists.
    void BeforeDestruction() override;

    void Dispatch(TMessage& Message) override;

    // ---- looks
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }
    // The pixels per inch the form was designed at (stored, not applied).
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
    TCanvas* Canvas() const;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void SetClientWidth(Integer Value) override;
    void SetClientHeight(Integer Value) override;
    // Forms store their client size; a file that stores Width and Height
    // instead keeps doing so.
    bool IsClientSizeStored() const { return FClientSizeStored; }
    bool IsFormSizeStored() const { return !FClientSizeStored; }
    void SetFormWidth(Integer Value);
    void SetFormHeight(Integer Value);
    // A form's colour is stored where it differs from the usual face, or where
    // the file stored it anyway, as the platform's designer always does.
    bool IsFormColorStored() const { return FColorStored || Color() != clBtnFace; }
    void SetFormColor(TColor Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
    // The form's main menu: a TMainMenu shows as a bar across the top of the
    // window, above the client area, which keeps its size: the window grows.
    TMenu* Menu() const { return FMenu; }
    void SetMenu(TMenu* Value);
    TMenuBar* MenuBar() const { return FMenuBar; }
    // Below the menu bar, when there is one.
    TPoint WindowClientOrigin() const override { return {0, FMenuBarHeight}; }
    // The window on the screen: the client area and the menu bar above it.
    TRect WindowBounds() const;

    // ---- keys the form takes before its focused control
    // F10 for the menu bar, and the shortcuts of the main menu and the action
    // lists the form owns; true when one took the key.
    virtual bool IsShortCut(Word Key, TShiftState Shift);
    // Alt with the accelerator of a menu bar item opens it.
    bool MenuAccelerator(Char Key);
    // Alt pressed and released alone selects the menu bar; false without one.
    bool SelectMenuBar();
    // Updates the actions of the action lists the form owns; the application
    // calls it for the forms that show when it goes idle.
    void UpdateActions();

    // ---- focus
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Raises EInvalidOperation when Control cannot take the focus.
    void SetActiveControl(TWinControl* Control);
    // The control with the keyboard focus, the form itself when no control has it.
    TWinControl* FocusedControl() const { return FFocusedControl; }
    // True while SetFocusedControl sends CM_EXIT: the leaving control no longer
    // counts as Focused, so what its exit handling paints shows no focus.
    bool FocusExiting() const { return FFocusExiting; }
    void FocusControl(TWinControl* Control);
    // Moves the focus: CM_EXIT up from the old control, CM_ENTER down to the new
    // one. An exception from the exits leaves the focus where it was.
    void SetFocusedControl(TWinControl* Control);
    // Control leaves (Removing) or can no longer hold the focus.
    void DefocusControl(TWinControl* Control, bool Removing);
    bool Active() const { return FActive; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    bool Focused() const override { return FActive && FFocusedControl == this; }
    bool CanFocus() const override { return Visible() && Enabled(); }
    void SetFocus() override;

    // ---- showing and closing
    void SetVisible(bool Value) override;
    // In design mode the window shows and Visible stays as the form stores it.
    void Show();
    void Hide() { SetVisible(false); }
    // Asks OnCloseQuery, then OnClose; hides, frees or ends the application.
    void Close();
    virtual bool CloseQuery();
    // Shows the form and runs messages until ModalResult is set or the form closes.
    virtual Integer ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    // Frees the form once the messages pending now are handled.
    void Release();
    TFormState FormState() const { return FFormState; }

    // ---- design
    IDesignerHook* Designer() const { return FDesigner.get(); }
    void SetDesigner(IDesignerHookPtr Value) { FDesigner = std::move(Value); }

    // ---- the window and its pixels
    TNativeWindow* NativeWindow() const { return FWindow.get(); }
    void InvalidateWindowRect(const TRect& R);
    // The whole window, the menu bar with the client area.
    void InvalidateWindow();
    bool PaintPending() const { return !FUpdateRects.empty(); }
    // Paints every marked area now; false when nothing was marked.
    bool PaintMarked();
    // Paints what is marked inside Area (window coordinates) of Control now.
    void UpdateArea(const TRect& Area, TWinControl* Control);
    // Activates or deactivates the form, as its window got or lost the focus.
    void SetActive(bool Value);

    // ---- events
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(const TNotifyEvent& Value) { FOnDestroy = Value; }
    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
    const TNotifyEvent& OnHide() const { return FOnHide; }
    void SetOnHide(const TNotifyEvent& Value) { FOnHide = Value; }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(const TCloseEvent& Value) { FOnClose = Value; }
    const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(const TCloseQueryEvent& Value) { FOnCloseQuery = Value; }
    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
    const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }
    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(const TNotifyEvent& Value) { FOnPaint = Value; }

    // Stored by the platform's designer: kept as read and written back.
    bool OldCreateOrder() const { return FOldCreateOrder.value_or(false); }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    bool IsOldCreateOrderStored() const { return FOldCreateOrder.has_value(); }
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer Value) { FTextHeight = Value; }
    bool IsTextHeightStored() const { return FTextHeight != 0; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    void Paint() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    TControlCanvas* ControlCanvas() override { return FCanvas.get(); }
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void CMDialogKey(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMRelease(TMessage& Message);
    void WMClose(TMessage& Message);

private:
    bool Reading() const { return ComponentState().Contains(TComponentStateFlag::csReading); }
    friend class TMenuBar;
    // Places the bar above the client area and sizes the window to hold both.
    void MenuBarChanged();
    void PaintWindow(TSurfaceView Target, const TRect& Area);
    void CloseModal();
    void PlaceOnScreen();

    std::unique_ptr<TControlCanvas> FCanvas;
    std::unique_ptr<TNativeWindow> FWindow;
    IDesignerHookPtr FDesigner;
    std::vector<TRect> FUpdateRects;
    std::vector<TRect> FUpdateRectsSpare; // UpdateArea's working list, kept for its storage
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    bool FFocusExiting = false;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                              TBorderIcon::biMaximize};
    TPosition FPosition = TPosition::poDefaultPosOnly;
    TWindowState FWindowState = TWindowState::wsNormal;
    TFormState FFormState;
    TModalResult FModalResult = mrNone;
    Integer FPixelsPerInch = 96;
    Integer FTextHeight = 0;
    std::optional<bool> FOldCreateOrder;
    bool FClientSizeStored = true;
    bool FColorStored = false;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    TMenu* FMenu = nullptr;
    TMenuBar* FMenuBar = nullptr;
    Integer FMenuBarHeight = 0;
    bool FScaled = true;
    bool FKeyPreview = false;
    bool FActive = false;
    bool FShowPending = false;
    bool FShownInDesigner = false;
    bool FCreated = false;
    bool FPlaced = false;

    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TNotifyEvent FOnPaint;
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner);
};

// The form Control sits on: the outermost one with TopForm, else the nearest.
TCustomForm* GetParentForm(const TControl* Control, bool TopForm = true);
// The same, raising EInvalidOperation "Control 'X' has no parent window" when there is none.
TCustomForm* ValidParentForm(const TControl* Control, bool TopForm = true);

} // namespace vcl
