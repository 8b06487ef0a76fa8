// velta-designer's headless modes: --script runs the `velta design` script
// language against the main window, --shots renders it.
//
// Besides the commands of `velta run` and `velta design`, a script has:
//   clickon NAME X Y [mods]      a click at (X, Y) of a control: one of the main
//   dblclickon / rclickon NAME X Y   window's (Palette's TButton, Surface, Tree, ...)
//   dragon NAME X1 Y1 X2 Y2 [mods]   or one of the designed form's
//   tab NAME CAPTION             clicks a tab of the Palette or the InspectorTabs
//   command NAME                 a menu command (New, Open, Save, SaveAs, Undo, ...)
//   menu NAME                    opens a drop-down of the menu bar (File, Edit, Run)
//   menuitem CAPTION[/SUB]       clicks an item of the open menu (the sub-item of an item)
//   row PATH [name|value|button|expander]   clicks that part of an inspector row
//   dblrow PATH                  double-clicks the row's value
//   pick VALUE                   clicks the entry of the open value list
//   answer yes|no|cancel|ok      the next message box's answer
//   wait MS                      lets time pass (timers run)
// and reads @file, @caption, @status, @tree, @row(PATH), @list, @menu, @recent,
// @palette, @running, @unsaved (True or False).
#pragma once

#include <string>

namespace designer {

class TDesignerWindow;

// Runs the script file on Window (shown headless); the process's exit code.
int RunScript(TDesignerWindow& Window, const std::string& ScriptFile);
// Writes DIR/designer.png and DIR/designer-menu.png; raises on a file that
// cannot be written.
void SaveShots(TDesignerWindow& Window, const std::string& Folder);

} // namespace designer
