/*
 * Runs a text script against the designer window and can save pictures of it. RunScript parses the
 * whole script first, then a runner calls back for each command and each value read. Both
 * callbacks try the window's own vocabulary first and fall back to the form design commands,
 * syncing the window so that it and the form agree. Window commands mostly act through simulated
 * mouse input on the headless window system: a name is resolved to a visible control, a point in
 * it is converted to window coordinates, and the click is sent there.
 */
#include "DesignerScript.h"

#include "DesignerWindow.h"

#include <DesignScript.h>
#include <FormSession.h>
#include <vcl/backend/Headless.h>
#include <vcl/menus/MenuPopup.h>

#include <filesystem>
#include <iostream>

namespace designer {

namespace {

using velta::TCommandShape;
using velta::TScriptCommand;

// The number after a name is how many arguments Execute reads without checking: "dragon" takes a
// control and two points, so 5. The extra 1 of "row" allows for the part of the row, which Execute
// looks for as a second argument.
const std::vector<TCommandShape> WindowCommands = {
    {"clickon", 3, true, false},   {"dblclickon", 3, true, false}, {"rclickon", 3, true, false},
    {"dragon", 5, true, false},    {"command", 1, false, false},   {"menu", 1, false, false},
    {"menuitem", 1, false, false}, {"row", 1, false, false, 1},    {"dblrow", 1, false, false},
    {"pick", 1, false, false},     {"answer", 1, false, false},    {"wait", 1, false, false},
    {"tab", 2, false, false},
};

// Text without quotes at both ends is returned as it is. Inside the quotes a doubled quote counts
// once: 'It''s' gives It's.
String Unquoted(const String& S) {
    if (S.size() < 2 || S.front() != '\'' || S.back() != '\'') return S;
    String r;
    for (std::size_t i = 1; i + 1 < S.size(); ++i) {
        r += S[i];
        if (S[i] == '\'') ++i;
    }
    return r;
}

Integer Number(const String& S) {
    Integer v = 0;
    // Stops the command with the offending text instead of going on with 0.
    if (!TryStrToInt(S, v)) throw EConvertError("'" + S + "' is no number");
    return v;
}

class TWindowScript {
public:
    explicit TWindowScript(TDesignerWindow& Window) : FWindow(Window) {}

    bool Execute(const TScriptCommand& C, std::ostream& Out);
    std::optional<std::string> Read(const std::string& Path);

private:
    TControl* Control(const String& Name) const;
    // Where (X, Y) of Control lies in its top-level window.
    std::pair<HWND, TPoint> At(TControl* Control, const TPoint& P) const;
    TPropertyGrid* GridOf(const String& Path) const;
    TMenuPopup* OpenMenu() const;

    TDesignerWindow& FWindow;
};

// A modal form is searched first, then the window, then the form being designed, so on equal names
// the earlier one wins. The control must also be showing, because a click at a hidden one would
// land on whatever lies there.
TControl* TWindowScript::Control(const String& Name) const {
    TComponent* c = nullptr;
    if (TCustomForm* modal = Application->ModalForm()) c = modal->FindComponent(Name);
    if (!c) c = FWindow.FindComponent(Name);
    if (!c) c = FWindow.Designer()->FindComponentPath(Name);
    auto* control = dynamic_cast<TControl*>(c);
    if (!control) throw EComponentError("No control '" + Name + "'");
    if (!control->Showing()) throw EInvalidOperation(Name + " is not showing");
    return control;
}

std::pair<HWND, TPoint> TWindowScript::At(TControl* Control, const TPoint& P) const {
    TCustomForm* top = ValidParentForm(Control, true);
    // The client area starts below the menu bar.
    const TPoint p = top->ScreenToClient(Control->ClientToScreen(P)), o = top->WindowClientOrigin();
    // Mouse input counts from the window's corner and not from the client area: a client point
    // (20, 30) under a menu bar 24 high becomes (20, 54).
    return {top->Handle(), {p.X + o.X, p.Y + o.Y}};
}

// Brings the row into view as a user would, by switching to its tab and selecting it, so a call
// changes the inspector's state.
TPropertyGrid* TWindowScript::GridOf(const String& Path) const {
    TPropertySheetView* view = FWindow.InspectorView();
    // Properties win when both pages have the path. A path on neither page also goes to
    // Properties, where SelectRow fails and the error names it.
    const bool events = !view->Properties()->Row(Path) && view->Events()->Row(Path);
    view->Tabs()->SetActivePageIndex(events ? 1 : 0);
    TPropertyGrid* grid = events ? view->Events() : view->Properties();
    if (!grid->SelectRow(Path)) throw EPropertyError("Unknown property: '" + Path + "'");
    // Handles what the tab change and selection have queued, so that the caller measures the row
    // afterwards.
    Application->ProcessMessages();
    return grid;
}

// An open context menu takes precedence over a list opened from the menu bar.
TMenuPopup* TWindowScript::OpenMenu() const {
    if (TPopupMenu* m = FWindow.ContextMenu(); m && m->IsOpen()) return m->PopupList();
    if (TMenuPopup* list = FWindow.Commands().OpenList()) return list;
    throw EMenuError("No menu is open");
}

// Compares captions as they show, without case, so a script may write "save" for "&Save". The
// first match counts, and a miss throws, so callers need not test for null.
TMenuItem* FindItem(TMenuItem* Parent, const String& Caption) {
    for (Integer i = 0; i < Parent->Count(); ++i)
        if (SameText(WithoutAmpersands(Parent->Items(i)->Caption()), WithoutAmpersands(Caption)))
            return Parent->Items(i);
    throw EMenuError("No menu item '" + Caption + "'");
}

TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// Returns false only for a command name it does not know, which lets RunScript try the design
// commands. A known command that cannot be carried out throws.
bool TWindowScript::Execute(const TScriptCommand& C, std::ostream&) {
    const String& n = C.Name;
    const std::vector<std::string>& a = C.Args;
    THeadlessWindowSystem& h = Headless();
    if (n == "clickon" || n == "dblclickon" || n == "rclickon") {
        TControl* control = Control(a[0]);
        auto [window, p] = At(control, {Number(a[1]), Number(a[2])});
        if (n == "clickon") {
            h.Click(window, p, C.Mods);
        } else if (n == "dblclickon") {
            // A double click is a whole single click followed by a second press marked with click
            // count 2, so the control sees the single click as well.
            h.Click(window, p, C.Mods);
            h.MouseDown(window, TRawButton::Left, p, C.Mods, 2);
            h.MouseUp(window, TRawButton::Left, p, C.Mods);
        } else {
            h.MouseDown(window, TRawButton::Right, p, C.Mods);
            h.MouseUp(window, TRawButton::Right, p, C.Mods);
        }
    } else if (n == "dragon") {
        TControl* control = Control(a[0]);
        auto [window, from] = At(control, {Number(a[1]), Number(a[2])});
        // Both ends are worked out before the button goes down, since the drag may move the very
        // control they are measured from.
        auto [w2, to] = At(control, {Number(a[3]), Number(a[4])});
        h.MouseDown(window, TRawButton::Left, from, C.Mods);
        // Moves in equal steps, the last one exactly on the target: from 10 to 50 the pointer
        // passes 20, 30, 40 and 50.
        constexpr int steps = 4;
        for (int i = 1; i <= steps; ++i)
            h.MouseMove(
                window,
                {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps},
                C.Mods);
        h.MouseUp(window, TRawButton::Left, to, C.Mods);
    } else if (n == "tab") {
        auto* tabs = dynamic_cast<TPageControl*>(Control(a[0]));
        if (!tabs) throw EInvalidCast(a[0] + " has no tabs");
        const String caption = Unquoted(a[1]);
        Integer index = -1;
        // Keeps the tab's own index and not the page number, because TabRect counts tabs and a
        // page can be without one. In that case the index stays -1 and the command fails as for an
        // unknown caption.
        for (Integer i = 0; i < tabs->PageCount(); ++i)
            if (SameText(tabs->Pages(i)->Caption(), caption)) index = tabs->Pages(i)->TabIndex();
        if (index < 0) throw EComponentError(a[0] + " has no tab '" + caption + "'");
        auto [window, p] = At(tabs, Centre(tabs->TabRect(index)));
        h.Click(window, p);
    } else if (n == "command") {
        if (!FWindow.Commands().Run(a[0]))
            throw EInvalidOperation("No command '" + a[0] + "' to run now");
    } else if (n == "menu") {
        // OpenMenu silently ignores an unknown name, so the check has to be made here.
        if (!FWindow.Commands().Menu(a[0])) throw EMenuError("No menu '" + a[0] + "'");
        FWindow.Commands().OpenMenu(a[0]);
    } else if (n == "menuitem") {
        const String path = Unquoted(a[0]);
        // Only the first slash divides: "Reopen/a.vfm" is the item "Reopen" and its sub-item
        // "a.vfm". Without a slash the substr below yields the whole text.
        const std::size_t slash = path.find('/');
        TMenuPopup* list = OpenMenu();
        TMenuItem* item = FindItem(list->Item(), path.substr(0, slash));
        if (slash != String::npos) {
            // Resting on the item opens its sub-menu.
            auto [window, p] = At(list, Centre(list->ItemRect(item)));
            h.MouseMove(window, p);
            Application->ProcessMessages();
            // Checked before going on, because the next step needs the rectangle of an item in the
            // opened sub-menu.
            if (!list->Submenu() || !list->Submenu()->IsOpen())
                throw EMenuError("'" + path.substr(0, slash) + "' has no sub-menu");
            list = list->Submenu();
            item = FindItem(item, path.substr(slash + 1));
        }
        const TPoint p = Centre(list->ItemRect(item));
        auto [window, at] = At(list, p);
        // The pointer arrives one pixel to the side first, so the item receives a move before the
        // press.
        h.MouseMove(window, {at.X + 1, at.Y});
        h.Click(window, at);
    } else if (n == "row" || n == "dblrow") {
        const String path = a[0];
        TPropertyGrid* grid = GridOf(path);
        using P = TPropertyGrid::TPart;
        // "dblrow" always aims at the value. "row" takes its second argument, or the name when
        // there is none; an unrecognized word also ends up at the name.
        const String part = n == "dblrow" ? "value" : a.size() > 1 ? LowerCase(a[1]) : "name";
        const P which = part == "value"      ? P::Value
                        : part == "button"   ? P::Button
                        : part == "expander" ? P::Expander
                                             : P::Name;
        const TRect r = grid->PartRect(path, which);
        // An empty rectangle means the row does not have that part, such as an expander on a
        // property without sub-properties.
        if (IsRectEmpty(r)) throw EInvalidOperation("The row " + path + " has no " + part);
        auto [window, p] = At(grid, Centre(r));
        h.Click(window, p);
        if (n == "dblrow") {
            h.MouseDown(window, TRawButton::Left, p, {}, 2);
            h.MouseUp(window, TRawButton::Left, p);
        }
    } else if (n == "pick") {
        TValueList* list = FWindow.InspectorView()->Grid()->ValueList();
        if (!list->IsOpen()) throw EInvalidOperation("No value list is open");
        const String value = Unquoted(a[0]);
        const Integer i = list->IndexOf(value);
        if (i < 0) throw EPropertyError("'" + value + "' is not in the list");
        // The entry is made current before its rectangle is asked for, so that a scroll caused by
        // the selection is already taken into account.
        list->SetItemIndex(i);
        auto [window, p] = At(list, Centre(list->EntryRect(i)));
        h.MouseMove(window, p);
        h.Click(window, p);
    } else if (n == "answer") {
        const String w = LowerCase(a[0]);
        // Words other than yes, no and ok count as cancel, misspelt ones too.
        const Integer r = w == "yes" ? mrYes : w == "no" ? mrNo : w == "ok" ? mrOk : mrCancel;
        // The answer is queued for a later message box, so in a script this command stands before
        // the one that asks.
        h.MessageBoxAnswers.push_back(r);
    } else if (n == "wait") {
        Application->AdvanceTime(static_cast<UInt64>(Number(a[0])));
    } else {
        return false;
    }
    return true;
}

// No value means the path is not one of the window's, and RunScript then asks the design script. A
// recognized path with a wrong row name throws instead.
std::optional<std::string> TWindowScript::Read(const std::string& Path) {
    if (Path == "@file") return FWindow.FileName();
    if (Path == "@caption") return FWindow.Caption();
    if (Path == "@unsaved") return FWindow.IsModified() ? "True" : "False";
    if (Path == "@status") {
        std::string s;
        TStatusPanels& p = *FWindow.StatusBar()->Panels();
        for (Integer i = 0; i < p.Count(); ++i)
            s += (i ? " | " : "") + p.Items(i)->Text();
        return s;
    }
    if (Path == "@tree") {
        TTreeNode* n = FWindow.Tree()->Selected();
        return n ? n->Text() : std::string();
    }
    if (Path.starts_with("@row(") && Path.back() == ')') {
        // Cuts off the five characters of "@row(" and the closing bracket: of the 15 characters of
        // "@row(Font.Size)" the 9 in the middle remain.
        const String row = Path.substr(5, Path.size() - 6);
        TPropertySheetView* view = FWindow.InspectorView();
        const TPropertySheetRow* r = view->Properties()->Row(row);
        if (!r) r = view->Events()->Row(row);
        if (!r) throw EPropertyError("Unknown property: '" + row + "'");
        // With several components selected whose values differ, the result is empty, as there is
        // no common value to report.
        return r->Editor->AllEqual() ? r->Editor->GetValue() : std::string();
    }
    if (Path == "@list") {
        TValueList* list = FWindow.InspectorView()->Grid()->ValueList();
        std::string s;
        if (list->IsOpen())
            for (const String& v : list->Values())
                s += (s.empty() ? "" : ", ") + v;
        return s;
    }
    if (Path == "@menu") {
        std::string s;
        TMenuItem* items = OpenMenu()->Item();
        for (Integer i = 0; i < items->Count(); ++i) {
            TMenuItem* item = items->Items(i);
            // Captions come without ampersands, a tick is written out, and " >" marks an item with
            // a sub-menu.
            s += (i ? ", " : "") + WithoutAmpersands(item->Caption()) +
                 (item->Checked() ? " (checked)" : "") + (item->Count() ? " >" : "");
        }
        return s;
    }
    if (Path == "@recent") {
        std::string s;
        // Folders are dropped, so the result does not depend on where the files lie.
        for (const String& f : FWindow.Settings().Recent())
            s += (s.empty() ? "" : ", ") + std::filesystem::path(f).filename().string();
        return s;
    }
    if (Path == "@palette") {
        TTabSheet* page = FWindow.Palette()->ActivePage();
        return page ? page->Caption() : std::string();
    }
    if (Path == "@running") return FWindow.RunningForm() ? FWindow.RunningForm()->Caption() : "";
    // A designed component's property, where the window has no component of that name.
    const std::size_t dot = Path.find('.');
    // Tries the longest component path first and shortens it dot by dot. For "Panel1.Font.Size" it
    // looks for "Panel1.Font", then for "Panel1", and there reads "Font.Size".
    if (dot != std::string::npos && !FWindow.FindComponent(Path.substr(0, dot)))
        for (std::size_t at = Path.rfind('.'); at != std::string::npos && at > 0;
             at = Path.rfind('.', at - 1))
            if (TComponent* c = FWindow.Designer()->FindComponentPath(Path.substr(0, at)))
                return GetPropText(c, Path.substr(at + 1), FWindow.Designer()->Root());
    return std::nullopt;
}

} // namespace

// Returns 0 when the script ran through, 1 when the run failed and 2 when it could not be parsed;
// in the last case no command has been executed.
int RunScript(TDesignerWindow& Window, const std::string& ScriptFile) {
    TWindowScript window(Window);
    velta::TScriptExtension extension;
    extension.Commands = velta::DesignCommands;
    // The design commands and the window's are parsed as one vocabulary; which side carries a
    // command out is decided when it runs.
    extension.Commands.insert(extension.Commands.end(), WindowCommands.begin(),
                              WindowCommands.end());
    const std::string name = ScriptFile == "-" ? "<stdin>" : ScriptFile;
    std::vector<TScriptCommand> commands;
    try {
        commands = velta::ParseScript(velta::ReadText(ScriptFile), name, &extension);
    } catch (const velta::TScriptError& e) {
        std::cerr << e.Message << '\n';
        return 2;
    }
    extension.Execute = [&](const TScriptCommand& C, std::ostream& Out) {
        // The designer's commands work on the form designed now (New and Open change it).
        velta::TDesignScript design(*Window.Designer());
        // The window gets the command first, and the design script sees only those it does not
        // know.
        const bool done = window.Execute(C, Out) || design.Execute(C, Out);
        Window.Sync();
        return done;
    };
    extension.Read = [&](const std::string& Path) -> std::optional<std::string> {
        // Reads sync too, because the form may have changed since the last command, or a command
        // may have thrown before its own sync.
        Window.Sync();
        if (auto v = window.Read(Path)) return v;
        return velta::TDesignScript(*Window.Designer()).Read(Path);
    };
    // While a dialog is open, names are looked up in it, matching the order in
    // TWindowScript::Control.
    extension.LookupRoot = [&]() -> TComponent* {
        if (TCustomForm* modal = Application->ModalForm()) return modal;
        return &Window;
    };
    velta::TFormSession session(&Window, &Window);
    velta::TScriptRunner runner(session, std::move(commands), name, std::cout, std::cerr,
                                &extension);
    return runner.Run() ? 0 : 1;
}

void SaveShots(TDesignerWindow& Window, const std::string& Folder) {
    // The overload with an error code does not throw, so the failure can be reported with the
    // folder's name.
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    if (error)
        throw EFCreateError("Cannot create the folder \"" + Folder + "\": " + error.message());
    Window.Show();
    // The same page name that the samples package registers its controls under.
    Window.Palette()->ShowPage("Velta VCL Samples");
    TFormDesigner& d = *Window.Designer();
    TComponent* root = d.Root();
    // Selects the first component, if there is one, so that the picture shows the inspector at
    // work.
    if (root->ComponentCount() > 0) d.SetSelection({root->Components(0)});
    Window.Sync();
    // The actions as the idle time leaves them, which a headless run never reaches.
    Window.UpdateActions();
    Application->ProcessMessages();
    velta::SaveWindowPng(&Window, (std::filesystem::path(Folder) / "designer.png").string());

    // The context menu of a list box: the form's first, or one dropped for it.
    TComponent* list = nullptr;
    // Stops at the first hit; InheritsFrom accepts descendants of the list box as well.
    for (Integer i = 0; i < root->ComponentCount() && !list; ++i)
        if (root->Components(i)->InheritsFrom(ClassOf<TListBox>())) list = root->Components(i);
    // This adds a list box to the open document, but only in memory, as nothing here saves the
    // form. With a grid of 8 it goes to (16, 16).
    if (!list) list = d.DropComponent(ClassOf<TListBox>(), {d.GridSize() * 2, d.GridSize() * 2});
    d.SetSelection({list});
    Window.Sync();
    Application->ProcessMessages();
    auto* control = dynamic_cast<TControl*>(list);
    // The menu opens at the middle of the control, given in screen coordinates.
    Window.ShowContextMenu(list,
                           control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
    // Lets the menu be painted before the picture is taken; it is closed only afterwards.
    Application->ProcessMessages();
    velta::SaveWindowPng(&Window, (std::filesystem::path(Folder) / "designer-menu.png").string());
    Window.ContextMenu()->CloseMenu();
}

} // namespace designer
