// velta show FORM: the form in a real window until the user closes it.
#include "FormSession.h"

#include <iostream>

namespace velta {

// Returns 0 once the message loop ends, and 2 for wrong arguments, a missing display or an
// exception.
int ShowCommand(const TArgs& Args) {
    TFormOptions options;
    try {
        options = ParseFormOptions(Args);
        // An output file is refused although the option parser has a place for it; throwing here
        // shares the handler below with the parser's own usage errors.
        if (options.Positional.size() != 1 || !options.Output.empty())
            throw TUsageError{"usage: velta show FORM"};
    } catch (const TUsageError& e) {
        std::cerr << "velta show: " << e.Message << '\n';
        return 2;
    }
    try {
        // Tested before the session exists, so no form is loaded when nobody could see or close
        // it.
        if (std::string(vcl::CurrentWindowSystem().Name()) == "headless") {
            std::cerr
                << "velta show: no display to show a window on (set DISPLAY or WAYLAND_DISPLAY)\n";
            return 2;
        }
        TFormSession session(options.Positional[0], options);
        vcl::Application->SetTitle(session.Form()->Caption());
        vcl::Application->SetMainForm(session.Form());
        vcl::Application->Run();
        return 0;
    } catch (const std::exception& e) {
        // Filer and parser errors print their message alone; others get the command's prefix.
        std::cerr << (dynamic_cast<const vcl::EFilerError*>(&e) ||
                              dynamic_cast<const vcl::EParserError*>(&e)
                          ? static_cast<const vcl::Exception&>(e).Message()
                          : "velta show: " + ErrorText(e))
                  << '\n';
        return 2;
    }
}

} // namespace velta
