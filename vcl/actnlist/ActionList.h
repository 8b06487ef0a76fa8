// TActionList: the actions of a form, streamed as the list's children. The
// form runs their updates when the application is idle and their shortcuts
// before its focused control sees a key.
#pragma once

#include "vcl/actnlist/Action.h"

namespace vcl {

using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

enum class TActionListState : std::uint8_t { asNormal, asSuspended, asSuspendedEnabled };
VCL_DECLARE_TYPEINFO(TActionListState);

class TCustomActionList : public TComponent {
    VCL_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner);
    // Destroys the actions with the list.
    ~TCustomActionList() override;

    Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
    // Raises EListError for an index outside the list.
    TContainedAction* Actions(Integer Index) const;
    Integer IndexOf(const TContainedAction* Action) const;
    // The pictures of the actions' ImageIndex, which their clients show.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // A suspended list executes and updates nothing; asSuspendedEnabled also
    // enables its actions, for a designer.
    TActionListState State() const { return FState; }
    void SetState(TActionListState Value);

    // Updates every action (the form calls it when the application is idle).
    void UpdateActions();
    // Executes the enabled, visible action bound to the shortcut; true when there was one.
    bool IsShortCut(TShortCut ShortCut);

    // Run before an action's own OnExecute and OnUpdate; Handled stops them.
    const TActionEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(TActionEvent Value) { FOnExecute = std::move(Value); }
    const TActionEvent& OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(TActionEvent Value) { FOnUpdate = std::move(Value); }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    TComponent* GetChildParent() override { return this; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TContainedAction;
    bool ExecuteAction(TBasicAction* Action);
    bool UpdateAction(TBasicAction* Action);
    void Change();

    std::vector<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
    TActionListState FState = TActionListState::asNormal;
    TActionEvent FOnExecute;
    TActionEvent FOnUpdate;
    TNotifyEvent FOnChange;
};

class TActionList : public TCustomActionList {
    VCL_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
};

} // namespace vcl
