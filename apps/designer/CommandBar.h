// The designer's commands, each once, and what shows them: a menu bar of
// buttons that open drop-down menus, a tool bar of buttons, and the keyboard's
// shortcuts. Only this unit knows how menus and tool bars are made.
#pragma once

#include <vcl/Buttons.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Menus.h>

#include <functional>

namespace designer {

using namespace vcl;

struct TCommand {
    TCommand(String AName, String AMenu, String ACaption, TShortCut AShortCut, bool ATool,
             std::function<void()> AExecute, std::function<bool()> AEnabled = nullptr)
        : Name(std::move(AName)), Menu(std::move(AMenu)), Caption(std::move(ACaption)),
          ShortCut(AShortCut), Tool(ATool), Execute(std::move(AExecute)),
          Enabled(std::move(AEnabled)) {}
    String Name;    // the tool button's and the menu item's name: "Save"
    String Menu;    // the menu it is on: "File"; "-" before the name draws a line first
    String Caption; // "&Save"
    TShortCut ShortCut = 0;
    bool Tool = false; // also on the tool bar
    std::function<void()> Execute;
    std::function<bool()> Enabled; // null: always
};

// A caption as it shows: "&Save" is "Save", "&&" an ampersand.
String WithoutAmpersands(const String& S);

class TCommandBar {
public:
    // Makes the menu bar (MenuBar) and the tool bar (ToolBar) on Form, at its top.
    TCommandBar(TCustomForm* Form, std::vector<TCommand> Commands);
    TCommandBar(const TCommandBar&) = delete;
    TCommandBar& operator=(const TCommandBar&) = delete;

    TPanel* MenuBar() const { return FMenuBar; }
    TPanel* ToolBar() const { return FToolBar; }
    // The drop-down of a menu ("File"), null when none.
    TPopupMenu* Menu(const String& Name) const;
    // Opens a menu below its button, as a click on it does.
    void OpenMenu(const String& Name);
    // Runs the command of that name when enabled; false when it is none or disabled.
    bool Run(const String& Name);
    // The command bound to the key, run; true when there was one.
    bool ShortCut(Word Key, TShiftState Shift);
    // Enables and disables the tool buttons and items as their commands say.
    void Update();
    // The menu item of a command, for sub-items of its own (the recent files).
    TMenuItem* Item(const String& Name) const;

private:
    const TCommand* Find(const String& Name) const;

    TCustomForm* FForm;
    std::vector<TCommand> FCommands;
    TPanel* FMenuBar = nullptr;
    TPanel* FToolBar = nullptr;
    std::vector<std::pair<String, TPopupMenu*>> FMenus;
    std::vector<std::pair<String, TSpeedButton*>> FMenuButtons;
};

} // namespace designer
