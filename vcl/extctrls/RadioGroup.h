// TCustomRadioGroup and TRadioGroup: a group box of radio buttons made from
// its Items, laid out in Columns; ItemIndex is the checked one. Changing the
// items rebuilds the buttons; checking one, by the user or through
// ItemIndex, runs OnClick.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/GroupBox.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomRadioGroup;

namespace detail {
class TGroupButton;
}

class TCustomRadioGroup : public TCustomGroupBox {
    VCL_CLASS(TCustomRadioGroup, TCustomGroupBox)
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    void Dispatch(TMessage& Message) override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    // -1 for none; values past the items are taken as the last one.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    // 1 to 16.
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
    TRadioButton* Buttons(Integer Index) const;

    // The buttons are the group's own and never streamed.
    void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
    void Loaded() override;
    // Whether a user's click may change the selection; the base allows it.
    virtual bool CanModify() { return true; }

private:
    friend class detail::TGroupButton;
    void ButtonClick(detail::TGroupButton* Button);
    void ItemsChange();
    void UpdateButtons();
    void ArrangeButtons();

    std::unique_ptr<TStringList> FItems;
    std::vector<detail::TGroupButton*> FButtons;
    Integer FItemIndex = -1;
    Integer FColumns = 1;
    bool FWordWrap = false;
    bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
    VCL_CLASS(TRadioGroup, TCustomRadioGroup)
public:
    explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

} // namespace vcl
