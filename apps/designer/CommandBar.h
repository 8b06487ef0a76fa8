// The designer's commands, each once as an action of the window's action list,
// and what shows them: the window's main menu, a tool bar of buttons with
// pictures, and the actions' shortcuts. The actions' OnUpdate enables them when
// the application is idle. Only this unit knows how menus and tool bars are made.
//
// Names, which scripts use: the action SaveAction, its menu item SaveItem and
// tool button SaveButton; the menus FileMenu, EditMenu, RunMenu; MainMenu,
// ToolBar, Actions, ToolImages.
#pragma once

#include <vcl/ActnList.h>
#include <vcl/ComCtrls.h>
#include <vcl/Menus.h>
#include <vcl/menus/MenuPopup.h>

#include <functional>

namespace designer {

using namespace vcl;

struct TCommand {
    TCommand(String AName, String AMenu, String ACaption, TShortCut AShortCut, bool ATool,
             std::function<void()> AExecute, std::function<bool()> AEnabled = nullptr)
        : Name(std::move(AName)), Menu(std::move(AMenu)), Caption(std::move(ACaption)),
          ShortCut(AShortCut), Tool(ATool), Execute(std::move(AExecute)),
          Enabled(std::move(AEnabled)) {}
    String Name;    // the action's, menu item's and tool button's name: "Save"
    String Menu;    // the menu it is on: "File"; "-" before the name draws a line first
    String Caption; // "&Save"
    TShortCut ShortCut = 0;
    bool Tool = false; // also on the tool bar, with its picture
    // Null: a menu item without an action, for sub-items of its own (the recent files).
    std::function<void()> Execute;
    std::function<bool()> Enabled; // null: always
};

// A caption as it shows: "&Save" is "Save", "&&" an ampersand.
String WithoutAmpersands(const String& S);

class TCommandBar {
public:
    // Makes the actions, Form's main menu and the tool bar (at Form's top).
    TCommandBar(TCustomForm* Form, std::vector<TCommand> Commands);
    TCommandBar(const TCommandBar&) = delete;
    TCommandBar& operator=(const TCommandBar&) = delete;

    TMainMenu* MainMenu() const { return FMainMenu; }
    TToolBar* ToolBar() const { return FToolBar; }
    TActionList* Actions() const { return FActions; }
    // The action of a command ("Save"), null when it is none or has no action.
    TAction* Action(const String& Name) const;
    // The main menu's item of a menu ("File"), null when none.
    TMenuItem* Menu(const String& Name) const;
    // Opens a menu from the menu bar, as a click on it does.
    void OpenMenu(const String& Name);
    // The menu bar's open list, or null.
    TMenuPopup* OpenList() const;
    // Runs the command of that name when enabled; false when it is none or disabled.
    bool Run(const String& Name);
    // Enables and disables the actions as their commands say, as the idle time does.
    void Update();
    // The menu item of a command, for sub-items of its own (the recent files).
    TMenuItem* Item(const String& Name) const;

private:
    TCustomForm* FForm;
    TActionList* FActions = nullptr;
    TImageList* FImages = nullptr;
    TMainMenu* FMainMenu = nullptr;
    TToolBar* FToolBar = nullptr;
};

} // namespace designer
