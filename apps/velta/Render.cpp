// velta render FORM [-o OUT.png]: shows a form headless and saves its pixels.
#include "FormSession.h"

#include <vcl/backend/Headless.h>

#include <iostream>

namespace velta {

// Returns 0 once the picture is saved, 1 when the form cannot be created, and 2 for bad usage or
// another error.
int RenderCommand(const TArgs& Args) {
    TFormOptions options;
    try {
        options = ParseFormOptions(Args);
        if (options.Positional.size() != 1)
            throw TUsageError{"usage: velta render FORM [-o OUT.png]"};
    } catch (const TUsageError& e) {
        std::cerr << "velta render: " << e.Message << '\n';
        return 2;
    }
    // Without -o the picture goes beside the form file's name, in the current folder.
    std::string out = options.Output;
    if (out.empty()) {
        const std::string& form = options.Positional[0];
        const std::size_t slash = form.find_last_of('/');
        std::string base = slash == std::string::npos ? form : form.substr(slash + 1);
        const std::size_t dot = base.find_last_of('.');
        // "forms/Main.txt" becomes "Main.png". A dot in first place counts as part of the name, so
        // ".main" becomes ".main.png".
        out = (dot == std::string::npos || dot == 0 ? base : base.substr(0, dot)) + ".png";
    }
    // Set before the session builds the form, so that its windows are headless from the start.
    vcl::SetWindowSystem(std::make_unique<vcl::THeadlessWindowSystem>());
    try {
        TFormSession session(options.Positional[0], options);
        session.Form()->Show();
        // Delivers what Show has queued, so the form has settled before its pixels are read.
        vcl::Application->ProcessMessages();
        SaveWindowPng(session.Form(), out);
        return 0;
    } catch (const vcl::EFCreateError& e) {
        std::cerr << "velta render: " << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Filer and parser messages are printed as they stand; other errors get the form's path in
        // front.
        std::cerr << (dynamic_cast<const vcl::EFilerError*>(&e) ||
                              dynamic_cast<const vcl::EParserError*>(&e)
                          ? static_cast<const vcl::Exception&>(e).Message()
                          : options.Positional[0] + ": error: " + ErrorText(e))
                  << '\n';
        return 2;
    }
}

} // namespace velta
