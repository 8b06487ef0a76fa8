#include "CommandBar.h"

#include <vcl/Forms.h>
#include <vcl/Graphics.h>

namespace designer {

String WithoutAmpersands(const String& S) {
    String r;
    for (std::size_t i = 0; i < S.size(); ++i) {
        if (S[i] == '&' && i + 1 < S.size()) ++i;
        r += S[i];
    }
    return r;
}

namespace {

TPanel* MakeBar(TCustomForm* Form, const String& Name, Integer Height) {
    auto* bar = new TPanel(Form);
    bar->SetName(Name);
    bar->SetCaption("");
    bar->SetBevelOuter(TBevelCut::bvNone);
    // Below the bars made before it.
    bar->SetBounds(0, 9999, Form->ClientWidth(), Height);
    bar->SetAlign(TAlign::alTop);
    bar->SetParent(Form);
    return bar;
}

TSpeedButton* MakeButton(TPanel* Bar, const String& Name, const String& Caption, Integer& X) {
    auto* b = new TSpeedButton(Bar->Owner());
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetFlat(true);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(Bar->Font());
    const Integer w = measure.Canvas()->TextWidth(WithoutAmpersands(Caption)) + 16;
    b->SetBounds(X, 2, w, Bar->Height() - 4);
    b->SetParent(Bar);
    X += w + 1;
    return b;
}

} // namespace

TCommandBar::TCommandBar(TCustomForm* Form, std::vector<TCommand> Commands)
    : FForm(Form), FCommands(std::move(Commands)) {
    FMenuBar = MakeBar(Form, "MenuBar", 24);
    FToolBar = MakeBar(Form, "ToolBar", 30);
    Integer menuX = 2, toolX = 4;
    for (const TCommand& c : FCommands) {
        const bool line = c.Menu.starts_with("-");
        const String menu = line ? c.Menu.substr(1) : c.Menu;
        TPopupMenu* popup = Menu(menu);
        if (!popup) {
            popup = new TPopupMenu(Form);
            popup->SetName(menu + "Menu");
            FMenus.emplace_back(menu, popup);
            TSpeedButton* b = MakeButton(FMenuBar, menu + "MenuButton", "&" + menu, menuX);
            b->SetOnClick([this, menu](TObject*) { OpenMenu(menu); });
            FMenuButtons.emplace_back(menu, b);
        }
        if (line) {
            auto* sep = new TMenuItem(popup);
            sep->SetCaption("-");
            popup->Items()->Add(sep);
        }
        auto* item = new TMenuItem(popup);
        item->SetName(c.Name + "Item");
        item->SetCaption(c.Caption);
        item->SetShortCut(c.ShortCut);
        const String name = c.Name;
        if (c.Execute) item->SetOnClick([this, name](TObject*) { Run(name); });
        popup->Items()->Add(item);
        if (c.Tool) {
            TSpeedButton* b = MakeButton(FToolBar, c.Name + "Button", c.Caption, toolX);
            b->SetHint(WithoutAmpersands(c.Caption) +
                       (c.ShortCut ? " (" + ShortCutToText(c.ShortCut) + ")" : String()));
            b->SetShowHint(true);
            b->SetOnClick([this, name](TObject*) { Run(name); });
        }
    }
}

const TCommand* TCommandBar::Find(const String& Name) const {
    for (const TCommand& c : FCommands)
        if (SameText(c.Name, Name)) return &c;
    return nullptr;
}

TPopupMenu* TCommandBar::Menu(const String& Name) const {
    for (const auto& [name, menu] : FMenus)
        if (SameText(name, Name)) return menu;
    return nullptr;
}

TMenuItem* TCommandBar::Item(const String& Name) const {
    for (const auto& [menu, popup] : FMenus)
        for (Integer i = 0; i < popup->Items()->Count(); ++i)
            if (SameText(popup->Items()->Items(i)->Name(), Name + "Item"))
                return popup->Items()->Items(i);
    return nullptr;
}

void TCommandBar::OpenMenu(const String& Name) {
    Update();
    for (const auto& [menu, button] : FMenuButtons)
        if (SameText(menu, Name)) {
            const TPoint p = button->ClientToScreen({0, button->Height()});
            Menu(Name)->SetPopupComponent(button);
            Menu(Name)->Popup(p.X, p.Y);
        }
}

bool TCommandBar::Run(const String& Name) {
    const TCommand* c = Find(Name);
    if (!c || !c->Execute || (c->Enabled && !c->Enabled())) return false;
    c->Execute();
    Update();
    return true;
}

bool TCommandBar::ShortCut(Word Key, TShiftState Shift) {
    const TShortCut s =
        ShortCutOf(Key, Shift.Contains(TShiftStateFlag::ssShift),
                   Shift.Contains(TShiftStateFlag::ssCtrl), Shift.Contains(TShiftStateFlag::ssAlt));
    for (const TCommand& c : FCommands)
        if (c.ShortCut == s && s != 0) return Run(c.Name);
    return false;
}

void TCommandBar::Update() {
    for (const TCommand& c : FCommands) {
        const bool enabled = !c.Enabled || c.Enabled();
        if (TMenuItem* item = Item(c.Name)) item->SetEnabled(enabled);
        if (auto* b = dynamic_cast<TSpeedButton*>(FForm->FindComponent(c.Name + "Button")))
            b->SetEnabled(enabled);
    }
}

} // namespace designer
