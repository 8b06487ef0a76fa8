/*
 * Carries an action's state out to the clients tied to it, and a client's request to execute back
 * to the action. A setter changes a copy of the values and hands it to Apply, which has each link
 * compare old with new and write to its client. Link and action point at each other, as do action
 * and list, so both sides of a tie must change together. Execution passes the state checks of
 * TCustomAction first, then the list's handler, then the action's own.
 */
#include "vcl/actnlist/Action.h"

#include "vcl/actnlist/ActionList.h"
#include "vcl/controls/Control.h"

#include <algorithm>

namespace vcl {

// The three base classes register no properties; TAction publishes them. The defaults given there
// equal the starting values in TActionValues and in the fields of TCustomAction, so change them
// together.
VCL_IMPLEMENT_CLASS(TBasicAction, "TBasicAction", )
VCL_IMPLEMENT_CLASS(TContainedAction, "TContainedAction", )
VCL_IMPLEMENT_CLASS(TCustomAction, "TCustomAction", )

VCL_IMPLEMENT_CLASS(TAction, "TAction",
                    .Property("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck)
                        .Default(false)
                        .Property("Caption", &TAction::Caption, &TAction::SetCaption,
                                  TypeInfo_TCaption())
                        .Property("Category", &TAction::Category, &TAction::SetCategory)
                        .Property("Checked", &TAction::Checked, &TAction::SetChecked)
                        .Default(false)
                        .Property("DisableIfNoHandler", &TAction::DisableIfNoHandler,
                                  &TAction::SetDisableIfNoHandler)
                        .Default(true)
                        .Property("Enabled", &TAction::Enabled, &TAction::SetEnabled)
                        .Default(true)
                        .Property("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex)
                        .Default(0)
                        .Property("HelpContext", &TAction::HelpContext, &TAction::SetHelpContext)
                        .Default(0)
                        .Property("Hint", &TAction::Hint, &TAction::SetHint)
                        .Property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex,
                                  TypeInfo_TImageIndex())
                        .Default(-1)
                        .Property("ShortCut", &TAction::ShortCut, &TAction::SetShortCut,
                                  TypeInfo_TShortCut())
                        .Default(0)
                        .Property("Visible", &TAction::Visible, &TAction::SetVisible)
                        .Default(true)
                        .Property("OnExecute", &TAction::OnExecute, &TAction::SetOnExecute)
                        .Property("OnUpdate", &TAction::OnUpdate, &TAction::SetOnUpdate)
                        .Method("Execute", &TAction::Execute))

// ---------------------------------------------------------------- TBasicAction

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

// Links can outlive the action. Without this their destructors would erase themselves from a
// vector that is gone.
TBasicAction::~TBasicAction() {
    for (TActionLink* link : FClients)
        link->FAction = nullptr;
}

// True says only that a handler was set and called, not what it achieved.
bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!FOnUpdate) return false;
    FOnUpdate(this);
    return true;
}

// ---------------------------------------------------------------- TContainedAction

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// Leaves the list, which would otherwise keep a pointer to a destroyed action.
TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (FActionList == Value) return;
    // The old list is left before the new one is joined, so an action is in one list at most. It
    // joins at the end.
    if (FActionList) std::erase(FActionList->FActions, this);
    FActionList = Value;
    if (Value) Value->FActions.push_back(this);
}

Integer TContainedAction::Index() const { return FActionList ? FActionList->IndexOf(this) : -1; }

void TContainedAction::SetIndex(Integer Value) {
    if (!FActionList) return;
    auto& list = FActionList->FActions;
    // The list holds at least this action, so the upper bound is never below 0. The bound also
    // fits the list after the erase: moving A to 2 in A B C D leaves B C D, and inserting there
    // gives B C A D.
    Value = std::clamp(Value, 0, static_cast<Integer>(list.size()) - 1);
    list.erase(list.begin() + Index());
    list.insert(list.begin() + Value, this);
}

bool TContainedAction::Execute() {
    // When the list reports the action as handled, the action's own event is not called.
    return (FActionList && FActionList->ExecuteAction(this)) || inherited::Execute();
}

bool TContainedAction::Update() {
    return (FActionList && FActionList->UpdateAction(this)) || inherited::Update();
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(TComponent* Value) {
    // A parent that is not an action list becomes null here, which takes the action out of its
    // present list.
    SetActionList(dynamic_cast<TCustomActionList*>(Value));
}

// ---------------------------------------------------------------- TCustomAction

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

void TCustomAction::Apply(const TActionValues& Value) {
    const TActionValues old = FValues;
    // Stored before the clients hear of it, so one that reads the action while following sees the
    // new values.
    FValues = Value;
    // A client may drop its link as it follows: walk a copy.
    const std::vector<TActionLink*> clients = FClients;
    // A link missing from FClients by now may be destroyed, so it is looked up by address before
    // use. Passing FValues rather than Value matters when a client changes the action meanwhile:
    // later clients then go straight from the old values to the latest.
    for (TActionLink* link : clients)
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end())
            link->Follow(old, FValues);
}

void TCustomAction::SetCaption(const String& Value) {
    if (FValues.Caption == Value) return;
    // Changes a copy, because Apply needs the old values to tell which clients were showing them.
    // The other setters work the same way.
    TActionValues v = FValues;
    v.Caption = Value;
    Apply(v);
}

void TCustomAction::SetHint(const String& Value) {
    if (FValues.Hint == Value) return;
    TActionValues v = FValues;
    v.Hint = Value;
    Apply(v);
}

void TCustomAction::SetImageIndex(Integer Value) {
    if (FValues.ImageIndex == Value) return;
    TActionValues v = FValues;
    v.ImageIndex = Value;
    Apply(v);
}

void TCustomAction::SetShortCut(TShortCut Value) {
    if (FValues.ShortCut == Value) return;
    TActionValues v = FValues;
    v.ShortCut = Value;
    Apply(v);
}

void TCustomAction::SetChecked(bool Value) {
    if (FValues.Checked == Value) return;
    TActionValues v = FValues;
    v.Checked = Value;
    Apply(v);
    // Only checking an action touches the others. Each of them is cleared through this same method
    // with false, which stops at this line, so the calls go no deeper. Unchecking is not
    // prevented, so a group can end up with none checked.
    if (!Value || FGroupIndex <= 0 || !ActionList()) return;
    for (Integer i = 0; i < ActionList()->ActionCount(); ++i)
        if (auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
            other && other != this && other->FGroupIndex == FGroupIndex)
            other->SetChecked(false);
}

void TCustomAction::SetEnabled(bool Value) {
    if (FValues.Enabled == Value) return;
    TActionValues v = FValues;
    v.Enabled = Value;
    Apply(v);
}

void TCustomAction::SetVisible(bool Value) {
    if (FValues.Visible == Value) return;
    TActionValues v = FValues;
    v.Visible = Value;
    Apply(v);
}

void TCustomAction::SetGroupIndex(Integer Value) {
    if (FGroupIndex == Value) return;
    // The group is not part of TActionValues, so clients are not told of it.
    FGroupIndex = Value;
    // Joining a group with a checked action: the new one gives way.
    if (FValues.Checked && Value > 0 && ActionList())
        for (Integer i = 0; i < ActionList()->ActionCount(); ++i)
            if (auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
                other && other != this && other->FGroupIndex == Value && other->Checked()) {
                SetChecked(false);
                break;
            }
}

bool TCustomAction::Update() {
    if (ActionList() && ActionList()->State() != TActionListState::asNormal) return false;
    // An update handler that ran has the last word on Enabled; the automatic disabling below is
    // skipped.
    if (inherited::Update()) return true;
    // The action counts as executable through its own event, the list's event, or with
    // DisableIfNoHandler turned off. Nothing in this method sets Enabled back to true.
    const bool executes =
        OnExecute() || (ActionList() && ActionList()->OnExecute()) || !FDisableIfNoHandler;
    if (!executes) SetEnabled(false);
    return false;
}

bool TCustomAction::Execute() {
    if (ActionList() && ActionList()->State() != TActionListState::asNormal) return false;
    // Comes before the Enabled test so that an update handler can still allow or refuse this run.
    // Its result does not matter here.
    Update();
    if (!Enabled()) return false;
    // An action without a group toggles; a grouped one that is checked stays so. The handler
    // called next already sees the new state, and the change remains even if nothing handles the
    // action and false is returned.
    if (FAutoCheck && (!Checked() || FGroupIndex <= 0)) SetChecked(!Checked());
    return inherited::Execute();
}

// ---------------------------------------------------------------- TActionLink

TActionLink::TActionLink(TComponent* Client, TReader Read, TWriter Write)
    : FClient(Client), FRead(std::move(Read)), FWrite(std::move(Write)) {}

TActionLink::~TActionLink() {
    // Keeps Apply and the action's destructor from reaching a link that is gone.
    if (FAction) std::erase(FAction->FClients, this);
}

void TActionLink::SetAction(TBasicAction* Value) {
    if (FAction == Value) return;
    if (FAction) std::erase(FAction->FClients, this);
    FAction = Value;
    // Unlinking writes nothing to the client, which goes on showing its last values.
    if (!Value) return;
    Value->FClients.push_back(this);
    if (const TActionValues* v = Values()) {
        // A client read from a form keeps what it stored; otherwise it shows
        // the action from now on.
        const bool loading = FClient && FClient->IsLoading();
        // The first argument decides what gets replaced. While loading it is the defaults, so a
        // stored caption 'Store' stays and an empty one becomes the action's. Otherwise it is the
        // client's own reading, which matches itself, so each property is taken over.
        Follow(loading ? TActionValues{} : FRead(), *v);
    }
}

const TActionValues* TActionLink::Values() const {
    // Null both without an action and for one that is no TCustomAction, as neither has values to
    // show.
    const auto* action = dynamic_cast<const TCustomAction*>(FAction);
    return action ? &action->Values() : nullptr;
}

bool TActionLink::Execute() { return FAction && FAction->Execute(); }

void TActionLink::Follow(const TActionValues& Old, const TActionValues& New) {
    TActionValues c = FRead();
    auto follow = [](auto& Client, const auto& Was, const auto& Now) {
        // Each property is judged alone and by value. When the action goes from 'Open' to 'Save',
        // a client showing 'Open' changes and one showing 'Open file' does not.
        if (Client == Was) Client = Now;
    };
    follow(c.Caption, Old.Caption, New.Caption);
    follow(c.Hint, Old.Hint, New.Hint);
    follow(c.ImageIndex, Old.ImageIndex, New.ImageIndex);
    follow(c.ShortCut, Old.ShortCut, New.ShortCut);
    follow(c.Checked, Old.Checked, New.Checked);
    follow(c.Enabled, Old.Enabled, New.Enabled);
    follow(c.Visible, Old.Visible, New.Visible);
    // The full set is written even if nothing differs, so a writer must accept values the client
    // already has.
    FWrite(c);
}

TActionValues ControlActionValues(const TControl& Control) {
    // The picture, shortcut and checked state keep their defaults here, and
    // ApplyControlActionValues ignores them; a client that shows them has to add them itself.
    TActionValues v;
    v.Caption = Control.Caption();
    v.Hint = Control.Hint();
    v.Enabled = Control.Enabled();
    v.Visible = Control.Visible();
    return v;
}

void ApplyControlActionValues(TControl& Control, const TActionValues& Values) {
    Control.SetCaption(Values.Caption);
    Control.SetHint(Values.Hint);
    Control.SetEnabled(Values.Enabled);
    Control.SetVisible(Values.Visible);
}

} // namespace vcl
