/*
 * Keeps a row of child radio buttons in step with a string list. A change to the list, or the end
 * of loading, runs UpdateButtons, which matches the number of buttons to the items, refreshes
 * captions and checks, then has ArrangeButtons place them in a grid. FItemIndex links both
 * directions: SetItemIndex checks a button, and a button's click comes back through ButtonClick,
 * which stores the index and runs the group's Click. FUpdating cuts that way back while
 * UpdateButtons sets the checks itself.
 */
#include "vcl/extctrls/RadioGroup.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomRadioGroup, "TCustomRadioGroup", )

VCL_IMPLEMENT_CLASS(TRadioGroup, "TRadioGroup",
    .Publish({"Align", "Anchors", "Constraints", "Caption"})
    .Publish("Color").Default(clBtnFace)
    .Publish("ParentColor")
    .Property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor",
              "DragKind", "DragMode"})
    .Property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1)
    .Property("Items", &TRadioGroup::Items, &TRadioGroup::SetItems)
    .Publish({"Padding", "ParentBackground", "Enabled", "Font", "ParentFont", "ParentShowHint",
              "PopupMenu", "ShowHint", "Touch", "Visible", "TabOrder", "TabStop"})
    .Property("WordWrap", &TRadioGroup::WordWrap, &TRadioGroup::SetWordWrap).Default(false)
    .Publish({"OnClick", "OnEnter", "OnExit", "OnDragDrop", "OnDragOver", "OnEndDrag",
              "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
              "OnStartDrag"}))
// clang-format on

namespace detail {

// One button of the group: its click tells the group which item is checked.
class TGroupButton : public TRadioButton {
public:
    // The button starts hidden, before it gets its parent, and ArrangeButtons shows it once it has
    // its place in the grid.
    explicit TGroupButton(TCustomRadioGroup* Group) : TRadioButton(Group), FGroup(Group) {
        SetVisible(false);
        SetEnabled(Group->Enabled());
        SetParentShowHint(false);
        SetParent(Group);
    }

    void Click() override {
        inherited::Click();
        FGroup->ButtonClick(this);
    }

protected:
    // A refusal from CanModify stops the activation before the base class acts on it. SetItemIndex
    // does not ask CanModify.
    void Activate() override {
        if (FGroup->CanModify()) inherited::Activate();
    }

private:
    using inherited = TRadioButton;
    TCustomRadioGroup* FGroup;
};

} // namespace detail

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csAcceptsControls});
    SetBounds(0, 0, 185, 105);
    // The handler captures this, so the destructor has to detach it before the list goes.
    FItems->SetOnChange([this](TObject*) { ItemsChange(); });
}

TCustomRadioGroup::~TCustomRadioGroup() {
    // The buttons are child controls: they go with the group's children.
    FItems->SetOnChange(nullptr);
}

void TCustomRadioGroup::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        for (auto* b : FButtons)
            b->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
    case WM_SIZE:
        // The base class goes first, so the new size or font is in place when ArrangeButtons
        // measures.
        inherited::Dispatch(Message);
        ArrangeButtons();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

TRadioButton* TCustomRadioGroup::Buttons(Integer Index) const {
    if (Index < 0 || Index >= ButtonCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FButtons[static_cast<std::size_t>(Index)];
}

void TCustomRadioGroup::SetItemIndex(Integer Value) {
    // No buttons exist yet while loading, so the clamp below would turn any index into -1. The raw
    // value waits for Loaded.
    if (IsLoading()) {
        FItemIndex = Value;
        return;
    }
    // With three buttons, 7 becomes 2 and -5 becomes -1; with none, the result is -1.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (FItemIndex == Value) return;
    if (FItemIndex >= 0 && FItemIndex < ButtonCount()) Buttons(FItemIndex)->SetChecked(false);
    // Stored before the check, so handlers run by the click already read the new index.
    FItemIndex = Value;
    // Checking the button runs its click, which runs the group's OnClick.
    if (FItemIndex >= 0) Buttons(FItemIndex)->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(Integer Value) {
    // ArrangeButtons divides by FColumns, so it must not reach zero.
    Value = std::clamp(Value, 1, 16);
    if (FColumns == Value) return;
    FColumns = Value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    for (auto* b : FButtons)
        b->SetWordWrap(Value);
}

void TCustomRadioGroup::ButtonClick(detail::TGroupButton* Button) {
    // Without this test, refreshing the buttons would overwrite FItemIndex and run OnClick though
    // nobody chose anything.
    if (FUpdating) return;
    FItemIndex = static_cast<Integer>(std::find(FButtons.begin(), FButtons.end(), Button) -
                                      FButtons.begin());
    Click();
}

void TCustomRadioGroup::ItemsChange() {
    if (IsLoading()) return;
    // Cutting five items to three moves index 4 to 2; an emptied list gives -1.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::Loaded() {
    // The inherited call ends the loading state, without which ArrangeButtons would return at
    // once.
    inherited::Loaded();
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
    const auto count = static_cast<std::size_t>(FItems->Count());
    while (FButtons.size() < count)
        FButtons.push_back(new detail::TGroupButton(this));
    // Surplus buttons go from the end, so the others keep their index.
    while (FButtons.size() > count) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    FUpdating = true;
    for (std::size_t i = 0; i < count; ++i) {
        detail::TGroupButton* b = FButtons[i];
        b->SetCaption(FItems->Strings(static_cast<Integer>(i)));
        b->SetWordWrap(FWordWrap);
        b->SetChecked(static_cast<Integer>(i) == FItemIndex);
    }
    FUpdating = false;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
    // With no buttons perColumn would be 0, and the division of room would fail.
    if (FButtons.empty() || IsLoading()) return;
    const auto count = static_cast<Integer>(FButtons.size());
    // Rounded up: 7 items in 3 columns give 3 rows, filled as 3, 3 and 1.
    const Integer perColumn = (count + FColumns - 1) / FColumns;
    const Integer buttonWidth = (Width() - 10) / FColumns;
    const Integer textHeight = CaptionHeight();
    const Integer room = Height() - textHeight - 5;
    const Integer buttonHeight = room / perColumn;
    // Half of the rows' leftover goes above them: height 105 and caption 13 leave 87, so 4 rows
    // get 21 each and start at 13 + 1 + 1 = 15.
    const Integer topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (Integer i = 0; i < count; ++i) {
        TRadioButton* b = FButtons[static_cast<std::size_t>(i)];
        b->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                     buttonWidth, buttonHeight);
        b->SetVisible(true);
    }
}

} // namespace vcl
