// TMvCursorSpinner: a spinner with minus and plus mouse cursors over its buttons,
// whose buttons also work on the design surface.
#pragma once

#include "VeltaSamplesVcl/MvSpinner.h"

#include <vcl/Windows.h>

class TMvCursorSpinner : public TMvSpinner {
    VCL_CLASS(TMvCursorSpinner, TMvSpinner)
public:
    explicit TMvCursorSpinner(vcl::TComponent* AOwner);
    ~TMvCursorSpinner() override;

protected:
    void Change() override;
    void Dispatch(vcl::TMessage& Message) override;
    void WMSetCursor(vcl::TMessage& Message);
    void CMDesignHitTest(vcl::TMessage& Message);

private:
    vcl::HICON FMinusCursor = nullptr;
    vcl::HICON FPlusCursor = nullptr;
};
