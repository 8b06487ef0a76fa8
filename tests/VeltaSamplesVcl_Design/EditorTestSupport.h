// The menu of a component editor as the designer shows it, and the dialogs'
// shared steps.
#pragma once

#include "DesignTestSupport.h"

#include <vcl/StdCtrls.h>

namespace designtest {

// "I 'TEXT' [checked]" per verb and "I.J 'CAPTION' [checked] tag=N" per sub-item.
std::vector<String> Describe(TMenuItem* Root);

// A designed form with its editors' context menus.
class EditorTest : public DesignTest {
protected:
    // The verbs of Component's registered-style editor E, as menu items.
    template <class E> TMenuItem* Menu(TComponent* Component) {
        FMenu = std::make_unique<TPopupMenu>(nullptr);
        AddEditorVerbs(std::make_shared<E>(Component, Designer), FMenu->Items());
        return FMenu->Items();
    }
    // Clicks Button of the modal form Dlg as a user does.
    void ClickButton(TCustomForm* Dlg, TControl* Button);

private:
    std::unique_ptr<TPopupMenu> FMenu;
};

} // namespace designtest
