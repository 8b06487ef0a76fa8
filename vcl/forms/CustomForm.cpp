/*
 * Implements the form: a windowed control with a platform window, a menu bar outside its client
 * area, an active control and a modal loop. Invalidating only collects rectangles in FUpdateRects;
 * PaintMarked or UpdateArea later paints them into the window's surface and presents them.
 * SetActiveControl records which control should have the focus, and SetFocusedControl moves it
 * with exit and enter messages once the form is active. Showing places the form, creates its
 * handle and activates it, in that order; closing asks CloseQuery, then OnClose, and then hides,
 * releases or ends the program.
 */
#include "vcl/forms/CustomForm.h"

#include "vcl/ActnList.h"
#include "vcl/Menus.h"
#include "vcl/forms/Application.h"
#include "vcl/menus/MenuBar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vcl {

VCL_ENUM_TYPEINFO(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                  "bsSizeToolWin")
VCL_ENUM_TYPEINFO(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
VCL_SET_TYPEINFO(TBorderIcons, TBorderIcon)
VCL_ENUM_TYPEINFO(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                  "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
VCL_ENUM_TYPEINFO(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
VCL_ENUM_TYPEINFO(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")

VCL_IMPLEMENT_CLASS(TCustomForm, "TCustomForm",
                    .Method("Close", &TCustomForm::Close).Method("Release", &TCustomForm::Release))

// clang-format off
VCL_IMPLEMENT_CLASS(TForm, "TForm",
    .Property("Width", &TControl::Width, &TCustomForm::SetFormWidth)
        .Stored(&TCustomForm::IsFormSizeStored)
    .Property("Height", &TControl::Height, &TCustomForm::SetFormHeight)
        .Stored(&TCustomForm::IsFormSizeStored)
    .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
    .Publish({"Align", "Anchors"})
    .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                              TBorderIcon::biMaximize})
    .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .Default(TFormBorderStyle::bsSizeable)
    .Publish("Caption")
    .Publish("ClientHeight").Stored(&TCustomForm::IsClientSizeStored)
    .Publish("ClientWidth").Stored(&TCustomForm::IsClientSizeStored)
    .Property("Color", &TControl::Color, &TCustomForm::SetFormColor, TypeInfo_TColor())
        .Stored(&TCustomForm::IsFormColorStored)
    .Publish("Constraints")
    .Publish("Ctl3D").Default(true).Stored(true)
    .Publish("DoubleBuffered").Default(false).Stored(true)
    .Publish({"DragKind", "DragMode", "Enabled"})
    .Publish("ParentFont").Default(false)
    .Publish("Font").Stored(true)
    .Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
        .Default(TFormStyle::fsNormal)
    .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false)
    .Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
    .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
        .Stored(&TCustomForm::IsOldCreateOrderStored)
    .Publish("Padding")
    .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
    .Publish("PopupMenu")
    .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
        .Default(TPosition::poDefaultPosOnly)
    .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true)
    .Publish("ShowHint")
    .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
        .Stored(&TCustomForm::IsTextHeightStored)
    .Publish("Touch")
    .Property("Visible", &TControl::Visible, &TCustomForm::SetVisible).Default(false)
    .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
        .Default(TWindowState::wsNormal)
    .Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate)
    .Publish("OnClick")
    .Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose)
    .Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery)
    .Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate)
    .Publish("OnDblClick")
    .Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy)
    .Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate)
    .Property("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide)
    .Publish({"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
              "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp"})
    .Property("OnPaint", &TCustomForm::OnPaint, &TCustomForm::SetOnPaint)
    .Publish("OnResize")
    .Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow))
// clang-format on

using enum TFormStateFlag;

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
    SetControlStyle({TControlStyleFlag::csAcceptsControls, TControlStyleFlag::csCaptureMouse,
                     TControlStyleFlag::csClickEvents, TControlStyleFlag::csSetCaption,
                     TControlStyleFlag::csDoubleClicks});
    // Calls the base version, so the form's own SetVisible, with its events and activation, plays
    // no part in construction.
    TWinControl::SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // Set before anything is torn down: invalidating, defocusing and the designer's notifications
    // all check for it and do nothing from here on.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    BeforeDestruction(); // for a form deleted without it
    Screen->RemoveForm(this);
    // The application must not keep pointers to a form that is gone, neither among the modal forms
    // nor as the main form.
    Application->PopModal(this);
    if (Application->MainForm() == this) Application->SetMainForm(nullptr);
    // Children and the menu bar go while the form's own parts still exist.
    delete std::exchange(FMenuBar, nullptr);
    DestroyChildren();
    DestroyHandle();
}

void TCustomForm::BeforeDestruction() {
    SetComponentState(TComponentStateFlag::csDestroying, true);
    // The exchange lets OnDestroy run at most once, and only after AfterConstruction has run. That
    // is why the destructor can call this method again for a form that already went through it.
    if (std::exchange(FCreated, false)) DoDestroy();
}

void TCustomForm::AfterConstruction() {
    if (FCreated) return;
    // Set before OnCreate runs, so a repeated call does nothing, and OnDestroy still follows when
    // OnCreate raises an exception.
    FCreated = true;
    inherited::AfterConstruction();
    DoCreate();
}

void TCustomForm::Dispatch(TMessage& Message) {
    // These four messages do not reach the inherited Dispatch from here; CMDialogKey passes on the
    // keys it does not use.
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        break;
    case CM_RELEASE:
        CMRelease(Message);
        break;
    case WM_CLOSE:
        WMClose(Message);
        break;
    default:
        inherited::Dispatch(Message);
        // The bar is no child: the font reaches it here.
        if (Message.Msg == CM_FONTCHANGED && FMenuBar) FMenuBar->Perform(CM_PARENTFONTCHANGED);
        break;
    }
}

TCanvas* TCustomForm::Canvas() const { return FCanvas.get(); }

// A form's size is its client area's: the frame and the menu bar lie outside it.
void TCustomForm::SetClientWidth(Integer Value) {
    // ClientWidth and Width set the same size; while a file is read, the flag remembers which of
    // them it used, and the last one read decides. A file with Width = 400 followed by ClientWidth
    // = 384 leaves the width at 384 and the flag true.
    if (Reading()) FClientSizeStored = true;
    SetWidth(Value);
}

void TCustomForm::SetClientHeight(Integer Value) {
    if (Reading()) FClientSizeStored = true;
    SetHeight(Value);
}

void TCustomForm::SetFormWidth(Integer Value) {
    // The counterpart of SetClientWidth: a size read through Width takes the flag back.
    if (Reading()) FClientSizeStored = false;
    SetWidth(Value);
}

void TCustomForm::SetFormHeight(Integer Value) {
    if (Reading()) FClientSizeStored = false;
    SetHeight(Value);
}

void TCustomForm::SetFormColor(TColor Value) {
    // Only a colour that comes from a file sets the flag; the constructor's clBtnFace goes
    // straight to SetColor and does not count as stored.
    if (Reading()) FColorStored = true;
    SetColor(Value);
}

void TCustomForm::SetMenu(TMenu* Value) {
    if (FMenu == Value) return;
    // The form follows the lifetime of exactly one menu: the request to the old one is withdrawn
    // before the new one is asked, so that Notification clears FMenu when the current menu is
    // freed.
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value) Value->FreeNotification(this);
    delete std::exchange(FMenuBar, nullptr);
    // Only a TMainMenu gets a bar. Any other menu is still kept in FMenu, where IsShortCut offers
    // it the keys. The bar has no owner, so the form deletes it itself, here, in Notification and
    // in the destructor.
    if (auto* main = dynamic_cast<TMainMenu*>(Value)) {
        FMenuBar = new TMenuBar(nullptr, main);
        FMenuBar->FreeNotification(this);
        AttachPart(FMenuBar);
    }
    MenuBarChanged();
}

void TCustomForm::MenuBarChanged() {
    // The old height tells whether the window must change at all; a bar that was merely refilled
    // at the same height ends at the return below.
    const Integer before = FMenuBarHeight;
    FMenuBarHeight = FMenuBar ? FMenuBar->BarHeight() : 0;
    // The bar sits above the client origin. With a width of 320 and a bar 20 high it lies at (0,
    // -20), and a client area of 240 gives a window of 260.
    if (FMenuBar) FMenuBar->SetBounds(0, -FMenuBarHeight, Width(), FMenuBarHeight);
    if (FMenuBarHeight == before) return;
    // The client area keeps its size and its children their places; the window changes.
    if (FWindow) FWindow->SetBounds(WindowBounds());
    InvalidateWindow();
}

TRect TCustomForm::WindowBounds() const {
    return Bounds(Left(), Top(), Width(), Height() + FMenuBarHeight);
}

bool TCustomForm::IsShortCut(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    // The intersection looks at Shift, Ctrl and Alt alone, so other flags in the state do not
    // matter. When no menu bar can be selected, F10 goes on as an ordinary shortcut.
    if (Key == VK_F10 && Shift * TShiftState{ssShift, ssCtrl, ssAlt} == TShiftState{} &&
        SelectMenuBar())
        return true;
    const TShortCut shortCut =
        ShortCutOf(Key, Shift.Contains(ssShift), Shift.Contains(ssCtrl), Shift.Contains(ssAlt));
    // The menu comes first, then the action lists among the form's components in their order; the
    // first one that takes the shortcut ends the search.
    if (FMenu && FMenu->DispatchShortCut(shortCut)) return true;
    for (Integer i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i));
            list && list->IsShortCut(shortCut))
            return true;
    return false;
}

void TCustomForm::UpdateActions() {
    if (IsDesigning()) return;
    for (Integer i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i))) list->UpdateActions();
}

bool TCustomForm::MenuAccelerator(Char Key) { return FMenuBar && FMenuBar->Accelerator(Key); }

bool TCustomForm::SelectMenuBar() {
    // A bar of height zero counts as no bar. Otherwise the answer is whether the bar is in its
    // menu after the call, not merely that a bar exists.
    if (!FMenuBar || FMenuBar->BarHeight() == 0) return false;
    FMenuBar->Select(nullptr, false);
    return FMenuBar->InMenu();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && (AComponent == FMenu || AComponent == FMenuBar)) {
        // When the bar itself is being freed, its pointer is cleared first, so the delete below
        // gets null and does not free it twice. When the menu goes, the bar still points to it and
        // is deleted with it. MenuBarChanged then takes the bar's height back out of the window.
        if (AComponent == FMenu) FMenu = nullptr;
        if (AComponent == FMenuBar) FMenuBar = nullptr;
        delete std::exchange(FMenuBar, nullptr);
        MenuBarChanged();
    }
    if (FDesigner && !IsDestroying()) FDesigner->Notification(AComponent, Operation);
}

// ---------------------------------------------------------------- events

void TCustomForm::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (FOnDestroy) FOnDestroy(this);
}

void TCustomForm::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
    if (FOnHide) FOnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Activate() {
    if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
    if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::Paint() {
    if (FOnPaint) FOnPaint(this);
}

void TCustomForm::CMTextChanged(TMessage&) {
    // Without a window nothing is lost: CreateWnd reads the caption when it makes one.
    if (FWindow) FWindow->SetCaption(Caption());
}

void TCustomForm::CMRelease(TMessage&) { FreeComponent(this); }

void TCustomForm::WMClose(TMessage&) { Close(); }

// ---------------------------------------------------------------- bounds and window

void TCustomForm::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // Later steps compare the old bounds with what the inherited method really set, not with the
    // arguments, so a request that changed nothing leaves the window alone.
    const TRect before = BoundsRect();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FMenuBar && Width() != before.Width())
        FMenuBar->SetBounds(0, -FMenuBarHeight, Width(), FMenuBarHeight);
    if (!FWindow || BoundsRect() == before) return;
    FWindow->SetBounds(WindowBounds());
    // A new size brings new pixels; a move keeps what was painted.
    if (Width() != before.Width() || Height() != before.Height()) {
        // The old marks belong to the old size and may reach beyond a smaller window; marking the
        // whole window replaces them.
        FUpdateRects.clear();
        InvalidateWindow();
    }
}

void TCustomForm::CreateWnd() {
    inherited::CreateWnd();
    // A form inside a parent has no platform window of its own. FWindow stays null, and the
    // methods that use it test for that.
    if (Parent()) return;
    TWindowParams p;
    p.Caption = Caption();
    p.Bounds = WindowBounds();
    p.Sizeable = FBorderStyle == TFormBorderStyle::bsSizeable ||
                 FBorderStyle == TFormBorderStyle::bsSizeToolWin;
    p.Borderless = FBorderStyle == TFormBorderStyle::bsNone;
    FWindow = Application->WindowSystem().CreateWindow(Handle(), p);
    // A form shown by a designer need not have its Visible property set, so the second flag is
    // asked as well.
    if (Visible() || FShownInDesigner) FWindow->SetVisible(true);
    // The bar is not a child control, so its handle has to be created here, and DestroyWnd
    // destroys it in the same way.
    if (FMenuBar && FMenuBar->Visible()) FMenuBar->CreateHandle();
    InvalidateWindow();
}

void TCustomForm::DestroyWnd() {
    if (FMenuBar) FMenuBar->DestroyHandle();
    // Marks without a window mean nothing; CreateWnd marks everything anew if the handle is made
    // again.
    FUpdateRects.clear();
    FWindow.reset();
    inherited::DestroyWnd();
}

void TCustomForm::PlaceOnScreen() {
    if (FPlaced || Parent()) return;
    // Placing happens once, at the first showing, whatever the position is. A form that was moved,
    // hidden and shown again therefore stays where it was.
    FPlaced = true;
    if (FPosition == TPosition::poScreenCenter || FPosition == TPosition::poDesktopCenter ||
        FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter) {
        // The screen is the fallback: it is used for the two screen positions, when there is no
        // main form, when the owner is not a form, and when the form would be centred over itself.
        // On a screen of 1024 by 768, a form of 320 by 240 with a bar 20 high goes to left (1024 -
        // 320) / 2 = 352 and top (768 - 260) / 2 = 254.
        TRect area{0, 0, Screen->Width(), Screen->Height()};
        TCustomForm* over = nullptr;
        if (FPosition == TPosition::poMainFormCenter) over = Application->MainForm();
        if (FPosition == TPosition::poOwnerFormCenter) over = dynamic_cast<TCustomForm*>(Owner());
        if (over && over != this) area = over->WindowBounds();
        // The menu bar is part of the window that is centred.
        SetBounds(area.Left + (area.Width() - Width()) / 2,
                  area.Top + (area.Height() - WindowBounds().Height()) / 2, Width(), Height());
    }
}

// ---------------------------------------------------------------- painting

void TCustomForm::InvalidateWindowRect(const TRect& R) {
    if (!FWindow || IsDestroying()) return;
    TRect r;
    // R is in window coordinates, where the menu bar takes the first rows; hence the limit is the
    // window's height and not the client's. What lies wholly outside is dropped.
    if (!IntersectRect(r, R, Rect(0, 0, Width(), WindowBounds().Height()))) return;
    // Overlapping areas merge, so one burst of changes paints each area once; the
    // marked areas therefore never overlap. An area already marked whole would merge
    // with just the one that holds it, which then moves to the end: done directly,
    // as controls invalidate the same places again and again.
    for (auto it = FUpdateRects.begin(); it != FUpdateRects.end(); ++it) {
        if (it->Left <= r.Left && it->Top <= r.Top && r.Right <= it->Right &&
            r.Bottom <= it->Bottom) {
            std::rotate(it, it + 1, FUpdateRects.end());
            return;
        }
    }
    // Each merge enlarges r, which may then meet an area already passed over, so the search starts
    // again. With {0,0,10,10} and {5,20,30,30} marked, a new {20,5,25,25} touches only the second;
    // their union {5,5,30,30} now meets the first, and {0,0,30,30} remains. The loop ends because
    // every merge removes an entry, and the break is needed because erase invalidates the
    // iterator.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = FUpdateRects.begin(); it != FUpdateRects.end(); ++it) {
            TRect both;
            if (IntersectRect(both, *it, r)) {
                UnionRect(r, r, *it);
                FUpdateRects.erase(it);
                merged = true;
                break;
            }
        }
    }
    FUpdateRects.push_back(r);
}

void TCustomForm::InvalidateWindow() {
    InvalidateWindowRect(Rect(0, 0, Width(), WindowBounds().Height()));
}

void TCustomForm::PaintWindow(TSurfaceView Target, const TRect& Area) {
    // The bar is painted separately because the form does not hold it as a child.
    PaintArea(Target, Area);
    if (FMenuBar) FMenuBar->PaintArea(Target, Area);
}

bool TCustomForm::PaintMarked() {
    if (FUpdateRects.empty() || !FWindow) return false;
    std::vector<TRect> rects;
    // The list is emptied before painting, so whatever a paint handler invalidates is collected
    // for the next round and does not alter the list being walked.
    rects.swap(FUpdateRects);
    TSurfaceView view = FWindow->Surface().View();
    const UInt64 failed = Application->HandledExceptions();
    for (const TRect& r : rects)
        PaintWindow(view, r);
    // What a failing paint marked as it ran would be painted, and fail, again and
    // again: the window is painted once and waits for the next change.
    if (Application->HandledExceptions() != failed) FUpdateRects.clear();
    // Presenting waits until all areas are painted, so the screen receives finished pixels only.
    for (const TRect& r : rects)
        FWindow->Present(r);
    return true;
}

void TCustomForm::UpdateArea(const TRect& Area, TWinControl* Control) {
    // Paints at once the marked parts inside Area and leaves the rest marked; places in Area that
    // nobody marked are not painted.
    if (!FWindow || IsRectEmpty(Area)) return;
    // Painting allocates nothing: the few areas painted now (usually one) stay on
    // the stack, what stays marked is built in a list whose storage is kept.
    std::array<TRect, 4> few;
    std::size_t count = 0;
    std::vector<TRect> more;
    auto paintNow = [&](const TRect& R) {
        if (count < few.size())
            few[count++] = R;
        else
            more.push_back(R);
    };
    // Cleared and refilled on each call, then swapped with FUpdateRects, so the two lists take
    // turns and keep their storage.
    std::vector<TRect>& later = FUpdateRectsSpare;
    later.clear();
    for (const TRect& d : FUpdateRects) {
        TRect r;
        if (!IntersectRect(r, d, Area)) {
            later.push_back(d);
            continue;
        }
        // With d = {0,0,100,100} and Area = {20,30,60,70}, r equals Area and the bands are
        // {0,0,100,30}, {0,70,100,100}, {0,30,20,70} and {60,30,100,70}. The upper and lower bands
        // take the full width and the side ones only r's rows, so the marked areas still do not
        // overlap.
        paintNow(r);
        // What lies outside Area stays marked: up to four bands around it.
        if (d.Top < r.Top) later.push_back({d.Left, d.Top, d.Right, r.Top});
        if (r.Bottom < d.Bottom) later.push_back({d.Left, r.Bottom, d.Right, d.Bottom});
        if (d.Left < r.Left) later.push_back({d.Left, r.Top, r.Left, r.Bottom});
        if (r.Right < d.Right) later.push_back({r.Right, r.Top, d.Right, r.Bottom});
    }
    // Nothing marked met Area, so the list built here is the same as the current one and no swap
    // is needed.
    if (count == 0) return;
    // The swap comes before painting: marks made by paint handlers then join the new list. The
    // areas being painted are held in locals, so even a nested call does not disturb them.
    FUpdateRects.swap(later);
    TSurfaceView view = FWindow->Surface().View();
    auto each = [&](auto&& F) {
        for (std::size_t i = 0; i < count; ++i)
            F(few[i]);
        for (const TRect& r : more)
            F(r);
    };
    // For the form itself the menu bar is painted too; any other control paints only its own part.
    each([&](const TRect& R) {
        if (Control == this)
            PaintWindow(view, R);
        else
            Control->PaintArea(view, R);
    });
    each([&](const TRect& R) { FWindow->Present(R); });
}

// ---------------------------------------------------------------- focus

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // Activating comes first, because SetActiveControl moves the focus only on an active form. The
    // null passed to it then puts the focus on the form itself.
    if (!FActive) SetActive(true);
    SetActiveControl(nullptr);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    const bool wasActive = FActive;
    // On an inactive form this only records the control, and SetActive then gives the focus
    // straight to it. The earlier state is kept in wasActive because focus handlers may deactivate
    // the form, which must not be undone here.
    SetActiveControl(Control);
    if (!wasActive && Visible()) SetActive(true);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    // While loading, the reference is taken without checks, since the control may not be ready for
    // the focus yet.
    if (IsLoading()) {
        FActiveControl = Control;
        return;
    }
    // Null is allowed and stands for the form itself. Anything else must be another control whose
    // nearest form is this one and, outside a designer, one that can take the focus.
    if (Control && (Control == this || GetParentForm(Control) != this ||
                    (!IsDesigning() && !Control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TWinControl* previous = FActiveControl;
    FActiveControl = Control;
    // An inactive form just remembers the control; SetActive focuses it when the form's turn
    // comes.
    if (!FActive || IsDesigning()) return;
    try {
        SetFocusedControl(Control ? Control : this);
    } catch (...) {
        // A handler's exception must not leave the refused control recorded as the active one.
        FActiveControl = previous;
        throw;
    }
}

void TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (FFocusedControl == Control || !Control) return;
    TWinControl* old = FFocusedControl;
    // Exits from the old control up to the first parent that also holds the new one.
    TWinControl* common = old;
    {
        // The flag is on only while exit messages run. The guard restores the former value on
        // every way out, including the early return and exceptions, so a nested focus change does
        // not switch it off for the outer one.
        const bool wasExiting = std::exchange(FFocusExiting, true);
        struct TRestore {
            bool& Flag;
            bool Value;
            ~TRestore() { Flag = Value; }
        } restore{FFocusExiting, wasExiting};
        // Moving from an edit in panel A to one in panel B of the same form exits the edit and
        // then panel A, and stops at the form, which holds both. Later panel B is entered first
        // and its edit second. With no old control nothing is exited, and common stays null.
        while (common && !common->ContainsControl(Control)) {
            common->Perform(CM_EXIT);
            if (FFocusedControl != old) return; // a handler moved the focus itself
            common = common->Parent();
        }
    }
    // Both fields change before the messages go out, so handlers already see the new focus. A
    // focus on the form itself is kept as a null active control.
    FFocusedControl = Control;
    FActiveControl = Control == this ? nullptr : Control;
    auto window = [](TWinControl* C) {
        // Names the other control's handle only if it exists, so that a focus message does not
        // create one.
        return reinterpret_cast<WPARAM>(C && C->HandleAllocated() ? C->Handle() : nullptr);
    };
    if (old) old->Perform(WM_KILLFOCUS, window(Control));
    Control->Perform(WM_SETFOCUS, window(old));
    // Enters from below the common parent down to the new control.
    std::vector<TWinControl*> chain;
    for (TWinControl* c = Control; c && c != common; c = c->Parent())
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Perform(CM_ENTER);
        // A handler moved the focus on; that inner call has sent its own messages, so the
        // remaining ones here would be out of date.
        if (FFocusedControl != Control) return;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (IsDestroying() || !Control) return;
    // A control being removed gets no focus messages: the fields are simply pointed away from it,
    // the focus to its parent or else to the form. In the other case SetActiveControl does the
    // work, with the usual exit and enter messages.
    if (Removing) {
        if (Control->ContainsControl(FFocusedControl))
            FFocusedControl = Control->Parent() ? Control->Parent() : this;
        if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    } else if (Control->ContainsControl(FActiveControl)) {
        SetActiveControl(nullptr);
    }
}

void TCustomForm::SetActive(bool Value) {
    if (FActive == Value) return;
    // Changed before anything else runs, so a handler that calls this again with the same value
    // returns at once.
    FActive = Value;
    if (Value) {
        // The other form loses its turn first, so its OnDeactivate runs before this form's
        // OnActivate and two forms are not active together.
        if (TCustomForm* other = Screen->ActiveForm(); other && other != this)
            other->SetActive(false);
        Screen->SetActiveForm(this);
        Screen->BringForward(this);
        if (FWindow) FWindow->BringToFront();
        Activate();
        if (!IsDesigning()) {
            // Coming back to a form whose focus did not change needs only the focus message,
            // without enter events. Otherwise the focus moves to the active control, or to the
            // form when there is none.
            if (FFocusedControl && FFocusedControl != this && FFocusedControl == FActiveControl)
                FFocusedControl->Perform(WM_SETFOCUS);
            else
                SetFocusedControl(FActiveControl ? FActiveControl : this);
        }
    } else {
        if (Screen->ActiveForm() == this) Screen->SetActiveForm(nullptr);
        // A menu in use closes with the form's turn at the keyboard.
        if (FMenuBar) FMenuBar->Leave();
        // FFocusedControl keeps its value, which lets the form resume at the same control when it
        // is activated again.
        if (FFocusedControl) FFocusedControl->Perform(WM_KILLFOCUS);
        Deactivate();
    }
}

// ---------------------------------------------------------------- showing and closing

void TCustomForm::Show() {
    // A designer showing its form must not make the form visible in the file.
    if (IsDesigning() && !Parent()) {
        FShownInDesigner = true;
        HandleNeeded();
        if (FWindow) FWindow->SetVisible(true);
        Invalidate();
        return;
    }
    SetVisible(true);
}

void TCustomForm::SetVisible(bool Value) {
    // A form read as visible only took the flag: showing it still shows it.
    if (Visible() == Value && !(Value && FShowPending)) return;
    if (IsLoading() || IsDesigning()) {
        // The flag was taken but no window was shown, and this remembers it, so that a later call
        // with true is not dismissed as no change.
        FShowPending = Value && !IsDesigning();
        inherited::SetVisible(Value);
        return;
    }
    FShowPending = false;
    if (Value) {
        // OnShow runs before the form is placed, so a size set by its handler is the one that gets
        // centred.
        DoShow();
        PlaceOnScreen();
        inherited::SetVisible(true);
        HandleNeeded();
        if (FWindow) FWindow->SetVisible(true);
        Invalidate();
        // A form that shows focuses its first control unless it names another.
        if (!IsDesigning() && (!FActiveControl || !FActiveControl->CanFocus()))
            FActiveControl = FindNextControl(nullptr, true, true, false);
        // Activating comes last because it reads FActiveControl, which was chosen just above, to
        // decide where the focus goes.
        SetActive(true);
    } else {
        DoHide();
        // Read before SetActive clears it: only a form that had the keyboard hands it on.
        const bool wasActive = FActive;
        SetActive(false);
        inherited::SetVisible(false);
        if (FWindow) FWindow->SetVisible(false);
        if (wasActive) {
            // The next visible form takes over, the innermost modal one first.
            TCustomForm* next = Application->ModalForm();
            // A modal form that is this one or hidden cannot take over; the search then goes
            // through the Screen's forms in their order.
            if (next == this || (next && !next->Visible())) next = nullptr;
            for (Integer i = 0; !next && i < Screen->FormCount(); ++i)
                if (Screen->Forms(i) != this && Screen->Forms(i)->Visible())
                    next = Screen->Forms(i);
            if (next) next->SetActive(true);
        }
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FFormState.Contains(fsModal)) {
        // A modal form does not close here. Setting the result makes the loop in ShowModal call
        // CloseModal, which asks CloseQuery and OnClose there.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // Hiding is what happens when no handler chooses otherwise. For the main form, any action
    // other than caNone ends the program instead.
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action == TCloseAction::caNone) return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == TCloseAction::caFree)
        Release();
    else
        Hide();
}

void TCustomForm::CloseModal() {
    // A failing OnCloseQuery or OnClose is reported and the dialog stays open: the
    // modal loop goes on as the application's does.
    try {
        // A refusal by CloseQuery becomes caNone, so OnClose is not called. Resetting the result
        // to mrNone is what keeps the modal loop running; otherwise the result stands and the loop
        // ends.
        TCloseAction action = CloseQuery() ? TCloseAction::caHide : TCloseAction::caNone;
        if (action != TCloseAction::caNone) DoClose(action);
        if (action == TCloseAction::caNone) FModalResult = mrNone;
    } catch (...) {
        FModalResult = mrNone;
        Application->HandleException(this);
    }
}

Integer TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    // A control that holds the mouse lets go of it, as its form gets no input while the dialog is
    // open.
    if (TControl* capture = Application->CaptureControl()) capture->SetMouseCapture(false);
    FModalResult = mrNone;
    FFormState.Include(fsModal);
    Application->PushModal(this);
    auto finish = [this] {
        // Popped before hiding, so that the search for the next form in SetVisible finds the
        // dialog underneath and not this one.
        Application->PopModal(this);
        FFormState.Exclude(fsModal);
        Hide();
    };
    try {
        Show();
        do {
            Application->HandleMessage();
            // When the program is ending, CloseModal is skipped, so no handler can keep the dialog
            // open.
            if (Application->Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
    } catch (...) {
        finish();
        throw;
    }
    // Saved before finish, because hiding runs event handlers that could change the field.
    const Integer result = FModalResult;
    finish();
    return result;
}

// The form is freed only when the loop reaches the message, so one of its own event handlers can
// call this and still return into a living form.
void TCustomForm::Release() { Application->PostMessage(Handle(), CM_RELEASE); }

// ---------------------------------------------------------------- dialog keys

void TCustomForm::CMDialogKey(TMessage& Message) {
    // GetKeyState is negative while a key is down, so these tests read as Alt up, Ctrl up and, for
    // the direction, Shift up: Tab goes forward and Shift+Tab backward.
    if (GetKeyState(VK_MENU) >= 0) {
        const Word key = static_cast<Word>(Message.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
            Message.Result = 1;
            return;
        }
        if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) &&
            FActiveControl) {
            // Arrows move among the controls of one container.
            FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN,
                                                 false);
            Message.Result = 1;
            return;
        }
    }
    // Goes to the inherited Dispatch directly; the form's own would lead back here without end.
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- TForm and helpers

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// The search starts at Control itself, so a form answers with itself. For an edit on form B that
// lies inside form A the result is B, or A with TopForm; a null Control or one without a form
// gives null.
TCustomForm* GetParentForm(const TControl* Control, bool TopForm) {
    TCustomForm* found = nullptr;
    for (const TControl* c = Control; c; c = c->Parent()) {
        // The class information answers without the string compares of a dynamic_cast
        // across libraries; painting asks this for every control it paints.
        if (c->InheritsFrom(ClassOf<TCustomForm>())) {
            found = static_cast<TCustomForm*>(const_cast<TControl*>(c));
            if (!TopForm) return found;
        }
    }
    return found;
}

TCustomForm* ValidParentForm(const TControl* Control, bool TopForm) {
    // For callers that cannot go on without a form: the result is never null, since a failed
    // search raises an exception.
    if (TCustomForm* f = GetParentForm(Control, TopForm)) return f;
    throw EInvalidOperation("Control '" + (Control ? Control->Name() : String()) +
                            "' has no parent window");
}

} // namespace vcl
