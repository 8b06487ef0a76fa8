// velta design [--package PATH]... [--no-packages] [FORM] SCRIPT: drives the form
// designer with a script, headless. The commands of `velta run` apply to the
// designed form (or to the modal dialog while one is open); the designer's own
// commands are added to them here.
#include "DesignScript.h"

#include <designide/DesignPackages.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <iostream>

namespace velta {

using namespace vcl;

// The command line and the script's text are checked first, then style and packages load, then the
// form opens, so a typo ends the command before any package is loaded. Failures caught up to there
// return 2; 1 means the script failed or its PNG could not be written.
int DesignCommand(const TArgs& Args) {
    std::vector<std::string> packages;
    bool noPackages = false;
    TArgs rest;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        // A last --package has no value to take, so it drops through to rest, where the check
        // below finds it.
        if (Args[i] == "--package" && i + 1 < Args.size())
            packages.push_back(Args[++i]);
        else if (Args[i] == "--no-packages")
            noPackages = true;
        else
            rest.push_back(Args[i]);
    }
    TScriptExtension extension;
    extension.Commands = DesignCommands;
    TFormOptions options;
    std::vector<TScriptCommand> commands;
    std::string scriptName;
    try {
        // Comes before ParseFormOptions, which would reject the word as an unknown option instead
        // of a missing value.
        if (std::find(rest.begin(), rest.end(), "--package") != rest.end())
            throw TUsageError{"--package needs a value"};
        options = ParseFormOptions(rest);
        if (options.Positional.empty() || options.Positional.size() > 2)
            throw TUsageError{
                "usage: velta design [--package PATH]... [--no-packages] [FORM] SCRIPT"};
        const std::string& script = options.Positional.back();
        scriptName = script == "-" ? "<stdin>" : script;
        // At this point the extension holds just its command shapes; its functions need the
        // designer and are filled in before the runner is made.
        commands = ParseScript(ReadText(script), scriptName, &extension);
    } catch (const TUsageError& e) {
        std::cerr << "velta design: " << e.Message << '\n';
        return 2;
    } catch (const TScriptError& e) {
        std::cerr << e.Message << '\n';
        return 2;
    }
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    SetScreenPixelsPerInch(options.Dpi);
    std::shared_ptr<TFormDesigner> designer;
    try {
        if (!options.Style.empty()) TStyleManager::SetStyle(options.Style);
        for (const std::string& p : packages)
            LoadDesignPackage(p);
    } catch (const Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
    // Naming a package turns this search off. A named package must load, while a found one that
    // raises EDesignPackageError is reported and skipped.
    if (packages.empty() && !noPackages)
        for (const String& p : FindDesignPackages()) {
            try {
                LoadDesignPackage(p);
            } catch (const EDesignPackageError& e) {
                std::cerr << "velta design: " << e.Message() << '\n';
            }
        }
    try {
        designer = options.Positional.size() == 2 ? TFormDesigner::Open(options.Positional[0])
                                                  : TFormDesigner::CreateNew();
    } catch (const Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
    TDesignScript design(*designer);
    // This and Read hold design by reference, so design has to outlive the runner.
    extension.Execute = [&](const TScriptCommand& C, std::ostream& Out) {
        return design.Execute(C, Out);
    };
    extension.Read = [&](const std::string& Path) { return design.Read(Path); };
    extension.LookupRoot = []() -> TComponent* { return Application->ModalForm(); };
    // The block ends the session before designer.reset(), because the session's destructor still
    // calls into the designer's form.
    bool ok = false;
    {
        TFormSession session(designer->Form(), designer->Root());
        TScriptRunner runner(session, std::move(commands), scriptName, std::cout, std::cerr,
                             &extension);
        ok = runner.Run();
        // The picture is written even after a failed script, showing the form as the script left
        // it.
        if (!options.Output.empty()) {
            try {
                SaveWindowPng(designer->Form(), options.Output);
            } catch (const Exception& e) {
                std::cerr << "velta design: " << e.Message() << '\n';
                ok = false;
            }
        }
    }
    designer.reset();
    return ok ? 0 : 1;
}

} // namespace velta
