// TCustomGroupBox and TGroupBox: a captioned frame around other controls.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

class TCustomGroupBox : public TCustomControl {
    VCL_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    // Aligned children stay inside the frame, below the caption.
    void AdjustClientRect(TRect& Rect) override;
    // The caption's line height in the group's font.
    Integer CaptionHeight();
    void CMDialogChar(TMessage& Message);
};

class TGroupBox : public TCustomGroupBox {
    VCL_CLASS(TGroupBox, TCustomGroupBox)
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

} // namespace vcl
