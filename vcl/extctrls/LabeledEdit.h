// TLabeledEdit: an edit with its own label, kept beside it (above by default)
// as the edit moves, shows, hides or changes parent. The label is a
// sub-component: a form stores it as EditLabel.Caption and so on.
#pragma once

#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"

namespace vcl {

enum class TLabelPosition : std::uint8_t { lpAbove, lpBelow, lpLeft, lpRight };
VCL_DECLARE_TYPEINFO(TLabelPosition);

class TBoundLabel : public TCustomLabel {
    VCL_CLASS(TBoundLabel, TCustomLabel)
public:
    explicit TBoundLabel(TComponent* AOwner);
    // A new caption or font resizes the label, which its edit then places again.
    void Dispatch(TMessage& Message) override;
};

class TCustomLabeledEdit : public TCustomEdit {
    VCL_CLASS(TCustomLabeledEdit, TCustomEdit)
public:
    explicit TCustomLabeledEdit(TComponent* AOwner);
    ~TCustomLabeledEdit() override;

    void Dispatch(TMessage& Message) override;
    void SetParent(TWinControl* AParent) override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    TBoundLabel* EditLabel() const { return FEditLabel; }
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    // The gap between the label and the edit.
    Integer LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(Integer Value);
    // Puts the label in its place beside the edit.
    void SetupLabel();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TBoundLabel* FEditLabel = nullptr;
    TLabelPosition FLabelPosition = TLabelPosition::lpAbove;
    Integer FLabelSpacing = 3;
};

class TLabeledEdit : public TCustomLabeledEdit {
    VCL_CLASS(TLabeledEdit, TCustomLabeledEdit)
public:
    explicit TLabeledEdit(TComponent* AOwner) : TCustomLabeledEdit(AOwner) {}
};

} // namespace vcl
