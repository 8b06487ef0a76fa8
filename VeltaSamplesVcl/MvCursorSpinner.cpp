/*
 * Gives the spinner's buttons their own mouse cursors and lets them be clicked in the form
 * designer. Dispatch picks out two messages, and both handlers ask the inherited HitTest which
 * area lies under the mouse.
 */
#include "VeltaSamplesVcl/MvCursorSpinner.h"

#include <vcl/Classes.h>
#include <vcl/Forms.h>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvCursorSpinner, "TMvCursorSpinner", )

// The cursors come from this package's own resources, so an application
// resource of the same name never replaces them.
TMvCursorSpinner::TMvCursorSpinner(TComponent* AOwner) : inherited(AOwner) {
    FMinusCursor = LoadCursor(HInstance(), "MVCURSORSPINNER_CURSOR_MINUS");
    FPlusCursor = LoadCursor(HInstance(), "MVCURSORSPINNER_CURSOR_PLUS");
}

TMvCursorSpinner::~TMvCursorSpinner() {
    DestroyCursor(FMinusCursor);
    DestroyCursor(FPlusCursor);
}

void TMvCursorSpinner::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETCURSOR:
        WMSetCursor(Message);
        break;
    case CM_DESIGNHITTEST:
        CMDesignHitTest(Message);
        break;
    default:
        inherited::Dispatch(Message);
    }
}

void TMvCursorSpinner::WMSetCursor(TMessage& Message) {
    switch (HitTest(CursorPosition())) {
    case TMvSpinnerArea::saMinusButton:
        // The inherited handler is left out here, as it would put the control's ordinary cursor
        // back.
        vcl::SetCursor(FMinusCursor);
        break;
    case TMvSpinnerArea::saPlusButton:
        vcl::SetCursor(FPlusCursor);
        break;
    default:
        inherited::Dispatch(Message);
    }
}

// A result of 1 passes the mouse to the control at design time, so its buttons step the value; 0
// leaves the click to the designer for selecting and dragging. Holding Shift and Alt gives 0 over
// the buttons as well.
void TMvCursorSpinner::CMDesignHitTest(TMessage& Message) {
    const TMvSpinnerArea area = HitTest(CursorPosition());
    const TShiftState shift = KeysToShiftState(static_cast<Word>(Message.WParam));
    if (shift.Contains(TShiftStateFlag::ssShift) && shift.Contains(TShiftStateFlag::ssAlt))
        Message.Result = 0;
    else
        Message.Result = area == TMvSpinnerArea::saValue ? 0 : 1;
}

// A step made in the designer alters a published property, so the form is marked as modified and
// will be offered for saving.
void TMvCursorSpinner::Change() {
    inherited::Change();
    if (!IsDesigning()) return;
    if (TCustomForm* form = GetParentForm(this, true))
        if (IDesignerHook* designer = form->Designer()) designer->Modified();
}
