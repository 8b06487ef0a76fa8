// The scripts of `velta run`: one command a line, driving a form as a user would
// and checking what it shows.
#pragma once

#include "FormSession.h"

#include <functional>
#include <iosfwd>
#include <optional>

namespace velta {

// "SCRIPT:LINE: message": a script that cannot run.
struct TScriptError {
    std::string Message;
};

struct TScriptCommand {
    int Line = 0;
    std::string Name;              // move, press, ..., expect-error, shot
    std::vector<std::string> Args; // the words after the name
    std::string Rest;              // set/expect: the value text as written
    vcl::TShiftState Mods;         // shift, ctrl, alt
};

// The shape of a command: how many words follow its name.
struct TCommandShape {
    const char* Name;
    int Words;        // words after the name (before modifiers or the value)
    bool Mods;        // shift / ctrl / alt may follow
    bool Rest;        // a value text follows
    int Optional = 0; // further words that may follow
};

// What a command that builds on `velta run` adds to its scripts: commands,
// @ values, and where names are looked up.
struct TScriptExtension {
    std::vector<TCommandShape> Commands;
    // Runs a command; false when it is none of the extension's.
    std::function<bool(const TScriptCommand& C, std::ostream& Out)> Execute;
    // The text of an @ value; nullopt when it is none of the extension's.
    std::function<std::optional<std::string>(const std::string& Path)> Read;
    // The component whose names the script's paths use; null: the session's root.
    std::function<vcl::TComponent*()> LookupRoot;
};

// Parses the whole script first, so that a mistake stops it before anything runs.
std::vector<TScriptCommand> ParseScript(const std::string& Text, const std::string& ScriptName,
                                        const TScriptExtension* Extension = nullptr);

// Runs the commands against the session's form in the headless window system:
// each command runs when the application is idle, as between two user actions.
// Output of print and pixel goes to Out, failures and errors to Err.
class TScriptRunner {
public:
    TScriptRunner(TFormSession& Session, std::vector<TScriptCommand> Commands,
                  std::string ScriptName, std::ostream& Out, std::ostream& Err,
                  const TScriptExtension* Extension = nullptr);
    // Shows the form, runs the script through the message loop; true when every
    // expect held and no command raised an exception that nothing claimed.
    bool Run();

private:
    void Step();
    void Execute(const TScriptCommand& C);
    void Flush();
    void Fail(int Line, const std::string& Message);
    vcl::TCustomForm* Target() const { return FSession.ActiveForm(); }
    vcl::HWND Window() const { return Target()->Handle(); }
    // The text of a path: an @ value of the application or a published property.
    std::string Read(const std::string& Path);
    std::string PropertyPath(const std::string& Path) const;
    vcl::TComponent* FindComponentPath(const std::string& Path) const;
    vcl::TComponent* LookupRoot() const;

    struct TError {
        int Line;
        std::string Text;    // "EClass: message"
        std::string Message; // the message alone
    };

    TFormSession& FSession;
    const TScriptExtension* FExtension;
    std::vector<TScriptCommand> FCommands;
    std::string FScriptName;
    std::ostream& FOut;
    std::ostream& FErr;
    std::size_t FNext = 0;
    int FCurrentLine = 0;
    std::optional<TError> FPending;
    bool FFailed = false;
};

} // namespace velta
