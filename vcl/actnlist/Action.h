// Actions: what a user can do, named once and shared by the buttons, menu
// items and tool buttons that offer it. A client linked through its Action
// property shows the action's caption, hint, picture, shortcut and state, and
// a click on it executes the action.
//
//   object ActionList1: TActionList
//     object actSave: TAction
//       Caption = '&Save'
//       ShortCut = 16467
//       OnExecute = SaveExecute
//       OnUpdate = SaveUpdate
//     end
//   end
#pragma once

#include "vcl/Menus.h"

#include <functional>
#include <vector>

namespace vcl {

class TActionLink;
class TCustomActionList;

// An action with no more than its two events.
class TBasicAction : public TComponent {
    VCL_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    // Runs what the action does; true when something handled it.
    virtual bool Execute();
    // Brings the action's state up to date (the application calls it when
    // idle); true when something handled it.
    virtual bool Update();

    const TNotifyEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(TNotifyEvent Value) { FOnExecute = std::move(Value); }
    const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(TNotifyEvent Value) { FOnUpdate = std::move(Value); }

protected:
    friend class TActionLink;
    std::vector<TActionLink*> FClients;

private:
    TNotifyEvent FOnExecute;
    TNotifyEvent FOnUpdate;
};

// An action that lives in an action list, which streams it as its child.
class TContainedAction : public TBasicAction {
    VCL_CLASS(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* AOwner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    // The position in the list; setting it moves the action.
    Integer Index() const;
    void SetIndex(Integer Value);
    const String& Category() const { return FCategory; }
    void SetCategory(const String& Value) { FCategory = Value; }

    // The list's OnExecute and OnUpdate come before the action's own.
    bool Execute() override;
    bool Update() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    String FCategory;
};

// What an action shows on its clients.
struct TActionValues {
    String Caption;
    String Hint;
    Integer ImageIndex = -1;
    TShortCut ShortCut = 0;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

class TControl;
// What every control that serves as an action's client shows of it (caption,
// hint, enabled, visible), read from the control and put on it.
TActionValues ControlActionValues(const TControl& Control);
void ApplyControlActionValues(TControl& Control, const TActionValues& Values);

class TCustomAction : public TContainedAction {
    VCL_CLASS(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* AOwner);

    const TActionValues& Values() const { return FValues; }
    const String& Caption() const { return FValues.Caption; }
    void SetCaption(const String& Value);
    const String& Hint() const { return FValues.Hint; }
    void SetHint(const String& Value);
    Integer ImageIndex() const { return FValues.ImageIndex; }
    void SetImageIndex(Integer Value);
    TShortCut ShortCut() const { return FValues.ShortCut; }
    void SetShortCut(TShortCut Value);
    // Checking an action of a GroupIndex above 0 unchecks the others of its
    // group in the list.
    bool Checked() const { return FValues.Checked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FValues.Enabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FValues.Visible; }
    void SetVisible(bool Value);
    // Executing toggles Checked first (a grouped action only checks itself).
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value);
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    // An update that nobody handles disables an action that nobody executes.
    bool DisableIfNoHandler() const { return FDisableIfNoHandler; }
    void SetDisableIfNoHandler(bool Value) { FDisableIfNoHandler = Value; }

    // Updates, then runs when enabled; false for a disabled action.
    bool Execute() override;
    bool Update() override;

private:
    // Stores the new values and lets the clients that showed the old ones follow.
    void Apply(const TActionValues& Value);

    TActionValues FValues;
    Integer FGroupIndex = 0;
    Integer FHelpContext = 0;
    bool FAutoCheck = false;
    bool FDisableIfNoHandler = true;
};

class TAction : public TCustomAction {
    VCL_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

// The tie between a client (a button, a menu item, a tool button) and its
// action. The client says how to read and write what it shows; each property
// of the client follows the action while it shows the action's value, so a
// client can still set a property of its own.
class TActionLink {
public:
    using TReader = std::function<TActionValues()>;
    using TWriter = std::function<void(const TActionValues&)>;
    TActionLink(TComponent* Client, TReader Read, TWriter Write);
    ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TBasicAction* Action() const { return FAction; }
    // Links the action; the client takes its values (only into the properties
    // still at their defaults while the client is being read from a form).
    void SetAction(TBasicAction* Value);
    // The linked action's values, or null: a client stores a property only
    // where it differs from these.
    const TActionValues* Values() const;
    // Whether the client stores a property: where it differs from the action's.
    template <class V> bool IsStored(V TActionValues::*Field, const V& ClientValue) const {
        const TActionValues* v = Values();
        return !v || v->*Field != ClientValue;
    }
    // Executes the action; false without one.
    bool Execute();

private:
    friend class TBasicAction;
    friend class TCustomAction;
    // The client's properties that showed Old show New.
    void Follow(const TActionValues& Old, const TActionValues& New);

    TComponent* FClient;
    TBasicAction* FAction = nullptr;
    TReader FRead;
    TWriter FWrite;
};

} // namespace vcl
