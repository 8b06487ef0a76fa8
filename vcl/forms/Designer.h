// IDesignerHook: what a form in design mode reaches of its form designer.
#pragma once

#include "vcl/Messages.h"
#include "vcl/classes/Component.h"

#include <memory>
#include <vector>

namespace vcl {

class TControl;

class IDesignerHook {
public:
    virtual ~IDesignerHook() = default;
    // The designed form has unsaved changes.
    virtual void Modified() = 0;
    // Sender got Message while designed; true when the designer used it up, so the
    // control does not see it. Mouse messages arrive here when the control's
    // CM_DESIGNHITTEST declines them.
    virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) = 0;
    // A component of the designed form was inserted or removed.
    virtual void Notification(TComponent* AComponent, TOperation Operation) = 0;
    // The selection: the components the designer has selected, in order.
    virtual void SelectComponent(TPersistent* Instance) = 0;
    virtual std::vector<TPersistent*> GetSelections() const = 0;
    // The component being designed (the form or frame).
    virtual TComponent* GetRoot() const = 0;
};

using IDesignerHookPtr = std::shared_ptr<IDesignerHook>;

} // namespace vcl
