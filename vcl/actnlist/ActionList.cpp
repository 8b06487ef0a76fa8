/*
 * Holds a list of actions and stands between them and the application: it gives the list's
 * handlers first say on executing and updating, runs idle updates and matches shortcuts. The
 * list's state gates these paths, which do nothing unless it is asNormal. FActions is read here
 * but not filled here; actions enter and leave it through their own class, a friend of the list.
 * Images are borrowed, and a free notification clears the pointer when they go.
 */
#include "vcl/actnlist/ActionList.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TActionListState, "asNormal", "asSuspended", "asSuspendedEnabled")

VCL_IMPLEMENT_CLASS(TCustomActionList, "TCustomActionList", )

VCL_IMPLEMENT_CLASS(TActionList, "TActionList",
                    .Property("Images", &TActionList::Images, &TActionList::SetImages)
                        .Property("State", &TActionList::State, &TActionList::SetState)
                        .Default(TActionListState::asNormal)
                        .Property("OnChange", &TActionList::OnChange, &TActionList::SetOnChange)
                        .Property("OnExecute", &TActionList::OnExecute, &TActionList::SetOnExecute)
                        .Property("OnUpdate", &TActionList::OnUpdate, &TActionList::SetOnUpdate))

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    // Nothing here shortens FActions, so the loop relies on a deleted action taking itself out of
    // it; otherwise the same pointer would be deleted again.
    while (!FActions.empty())
        delete FActions.back();
}

TContainedAction* TCustomActionList::Actions(Integer Index) const {
    if (Index < 0 || Index >= ActionCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FActions[static_cast<std::size_t>(Index)];
}

Integer TCustomActionList::IndexOf(const TContainedAction* Action) const {
    auto it = std::find(FActions.begin(), FActions.end(), Action);
    return it == FActions.end() ? -1 : static_cast<Integer>(it - FActions.begin());
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    Change();
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FImages) FImages = nullptr;
}

void TCustomActionList::SetState(TActionListState Value) {
    if (FState == Value) return;
    FState = Value;
    // The state is already stored when the actions are enabled. Their earlier Enabled values are
    // not kept, so leaving this state does not bring them back.
    if (Value == TActionListState::asSuspendedEnabled)
        for (TContainedAction* action : FActions)
            if (auto* a = dynamic_cast<TCustomAction*>(action)) a->SetEnabled(true);
}

void TCustomActionList::Change() {
    if (FOnChange) FOnChange(this);
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
    bool handled = false;
    if (FState == TActionListState::asNormal && FOnExecute) FOnExecute(Action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
    bool handled = false;
    if (FState == TActionListState::asNormal && FOnUpdate) FOnUpdate(Action, handled);
    return handled;
}

void TCustomActionList::UpdateActions() {
    if (FState != TActionListState::asNormal || IsDesigning()) return;
    // An update may add or remove actions: walk a copy, skipping the ones gone.
    const std::vector<TContainedAction*> actions = FActions;
    for (TContainedAction* action : actions)
        if (IndexOf(action) >= 0) action->Update();
}

// The first action with this shortcut decides: when it is disabled or hidden the answer is false,
// even if a later one shares the shortcut.
bool TCustomActionList::IsShortCut(TShortCut ShortCut) {
    if (!ShortCut || FState != TActionListState::asNormal) return false;
    for (TContainedAction* action : FActions) {
        auto* a = dynamic_cast<TCustomAction*>(action);
        if (!a || a->ShortCut() != ShortCut) continue;
        // Update may change Enabled or Visible, so it comes before the test. From here each path
        // returns, so the loop does not go on over a list that a handler changed.
        a->Update();
        if (!a->Enabled() || !a->Visible()) return false;
        a->Execute();
        return true;
    }
    return false;
}

void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TContainedAction* action : FActions)
        if (action->Owner() == Root) Proc(action);
}

} // namespace vcl
