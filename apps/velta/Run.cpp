// velta run FORM SCRIPT [-o OUT.png]: drives a form with a script, headless.
#include "Script.h"

#include <vcl/backend/Headless.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace velta {

static std::string ReadScript(const std::string& Name) {
    std::ostringstream text;
    if (Name == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(Name, std::ios::binary);
    if (!in) throw TScriptError{Name + ":0: cannot open the script"};
    text << in.rdbuf();
    return text.str();
}

// Returns 0 when the script passed, 1 when a command or the picture failed, and 2 when the
// arguments, the script or the form could not be used. The script is parsed in full before the
// form is loaded.
int RunCommand(const TArgs& Args) {
    TFormOptions options;
    std::vector<TScriptCommand> commands;
    std::string scriptName;
    try {
        options = ParseFormOptions(Args);
        if (options.Positional.size() != 2)
            throw TUsageError{"usage: velta run FORM SCRIPT [-o OUT.png]"};
        scriptName = options.Positional[1] == "-" ? "<stdin>" : options.Positional[1];
        commands = ParseScript(ReadScript(options.Positional[1]), scriptName);
    } catch (const TUsageError& e) {
        std::cerr << "velta run: " << e.Message << '\n';
        return 2;
    } catch (const TScriptError& e) {
        std::cerr << e.Message << '\n';
        return 2;
    }
    vcl::SetWindowSystem(std::make_unique<vcl::THeadlessWindowSystem>());
    std::unique_ptr<TFormSession> session;
    try {
        session = std::make_unique<TFormSession>(options.Positional[0], options);
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
    TScriptRunner runner(*session, std::move(commands), scriptName, std::cout, std::cerr);
    bool ok = runner.Run();
    // The picture is saved after a failed script too, and shows the state it ended in.
    if (!options.Output.empty()) {
        try {
            SaveWindowPng(session->Form(), options.Output);
        } catch (const vcl::Exception& e) {
            std::cerr << "velta run: " << e.Message() << '\n';
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

} // namespace velta
