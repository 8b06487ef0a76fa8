/*
 * Puts a component editor's verbs into a menu through a thin interface over TMenuItem.
 * AddEditorVerbs wraps the parent item, adds one item per verb, lets the editor adjust it, and
 * only then connects the clicks. The wrappers hold nothing but a pointer to the real item, so
 * state set through one wrapper shows through another on the same item.
 */
#include "designide/DesignMenus.h"

#include "designide/DesignEditors.h"

namespace vcl {

namespace {

// Does not own FItem: dropping the wrapper leaves the menu item in place, and the wrapper must not
// be used once that item is destroyed.
class TMenuItemIntf : public IMenuItem {
public:
    explicit TMenuItemIntf(TMenuItem* Item) : FItem(Item) {}

    IMenuItemPtr AddItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                         const TNotifyEvent& AOnClick, Integer hCtx, const String& AName) override {
        // Sub-items belong to the same owner as their parent, so they go with the menu.
        auto* item = new TMenuItem(FItem->Owner());
        try {
            if (!AName.empty()) item->SetName(AName);
            item->SetCaption(ACaption);
            item->SetShortCut(AShortCut);
            item->SetChecked(AChecked);
            item->SetEnabled(AEnabled);
            item->SetOnClick(AOnClick);
            item->SetHelpContext(hCtx);
            FItem->Add(item);
        } catch (...) {
            // A setter or Add may throw, for instance over a name; the half-built item is then
            // destroyed before the caller sees the exception.
            delete item;
            throw;
        }
        return MenuItemIntf(item);
    }
    IMenuItemPtr AddLine(const String& AName) override {
        // A caption of "-" is how the VCL marks a separator.
        return AddItem("-", 0, false, true, nullptr, 0, AName);
    }
    bool Checked() const override { return FItem->Checked(); }
    void SetChecked(bool Value) override { FItem->SetChecked(Value); }
    NativeInt Tag() const override { return FItem->Tag(); }
    void SetTag(NativeInt Value) override { FItem->SetTag(Value); }
    String Caption() const override { return FItem->Caption(); }
    void SetCaption(const String& Value) override { FItem->SetCaption(Value); }
    bool Enabled() const override { return FItem->Enabled(); }
    void SetEnabled(bool Value) override { FItem->SetEnabled(Value); }
    bool Visible() const override { return FItem->Visible(); }
    void SetVisible(bool Value) override { FItem->SetVisible(Value); }
    Integer Count() const override { return FItem->Count(); }
    IMenuItemPtr Items(Integer Index) const override { return MenuItemIntf(FItem->Items(Index)); }
    void Clear() override { FItem->Clear(); }
    TMenuItem* MenuItem() const override { return FItem; }

private:
    TMenuItem* FItem;
};

} // namespace

IMenuItemPtr MenuItemIntf(TMenuItem* Item) {
    // Null gives a null interface, not a wrapper around nothing.
    if (!Item) return nullptr;
    return std::make_shared<TMenuItemIntf>(Item);
}

void AddEditorVerbs(const std::shared_ptr<TComponentEditor>& Editor, TMenuItem* Parent) {
    auto parent = MenuItemIntf(Parent);
    for (Integer i = 0, n = Editor->GetVerbCount(); i < n; ++i) {
        // The click holds the editor, so handlers PrepareItem bound to it stay valid.
        IMenuItemPtr item = parent->AddItem(Editor->GetVerb(i), 0, false, true);
        // Must run before the checks below, since it may turn the item into a line, give it
        // sub-items or set its own OnClick.
        Editor->PrepareItem(i, item);
        TMenuItem* mi = item->MenuItem();
        if (!mi->IsLine() && mi->Count() == 0 && !mi->OnClick())
            mi->SetOnClick([Editor, i](TObject*) { Editor->ExecuteVerb(i); });
        else if (mi->Count() > 0)
            for (Integer j = 0; j < mi->Count(); ++j)
                if (TMenuItem* sub = mi->Items(j); sub->OnClick()) {
                    TNotifyEvent click = sub->OnClick();
                    // Calls the handler copied beforehand; capturing Editor, though the body never
                    // uses it, keeps the editor alive as long as this click handler.
                    sub->SetOnClick([Editor, click](TObject* Sender) { click(Sender); });
                }
    }
}

} // namespace vcl
