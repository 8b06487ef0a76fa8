// IMenuItem: the designer's menu items as editors see them, over the platform's
// TMenuItem; and the context menu of a component built from its editor's verbs.
#pragma once

#include "vcl/Menus.h"

#include <memory>

namespace vcl {

class IMenuItem;
class TComponentEditor;
using IMenuItemPtr = std::shared_ptr<IMenuItem>;

class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    // Adds a sub-item at the end and answers it.
    virtual IMenuItemPtr AddItem(const String& ACaption, TShortCut AShortCut, bool AChecked,
                                 bool AEnabled, const TNotifyEvent& AOnClick = nullptr,
                                 Integer hCtx = 0, const String& AName = {}) = 0;
    // A separator line ("-").
    virtual IMenuItemPtr AddLine(const String& AName = {}) = 0;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool Value) = 0;
    virtual NativeInt Tag() const = 0;
    virtual void SetTag(NativeInt Value) = 0;
    virtual String Caption() const = 0;
    virtual void SetCaption(const String& Value) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    virtual Integer Count() const = 0;
    // Raises EMenuError for an index outside the list.
    virtual IMenuItemPtr Items(Integer Index) const = 0;
    virtual void Clear() = 0;
    // The platform's item underneath.
    virtual TMenuItem* MenuItem() const = 0;
};

// The interface over Item (which stays its owner's).
IMenuItemPtr MenuItemIntf(TMenuItem* Item);

// Appends one item per verb of Editor to Parent, as the designer's context menu
// shows them: caption GetVerb(I), "-" a separator, a click runs ExecuteVerb(I)
// unless PrepareItem gave the item sub-items. PrepareItem runs for each item
// before it is shown. The items keep Editor alive while they exist.
void AddEditorVerbs(const std::shared_ptr<TComponentEditor>& Editor, TMenuItem* Parent);

} // namespace vcl
