// velta dump FORM [--strict] [--ascii]: reads a form file and writes it back in the
// canonical layout. Without --strict it keeps what this program does not know.
#include "Commands.h"

#include <vcl/Classes.h>

#include <iostream>
#include <memory>

namespace velta {

int DumpCommand(const TArgs& Args) {
    vcl::TFormReadMode mode = vcl::TFormReadMode::rmKeep;
    std::string form;
    // --ascii: characters above 127 as #NNN codes.
    bool ascii = false, wrong = false;
    for (const std::string& a : Args) {
        if (a == "--ascii")
            ascii = true;
        else if (a == "--strict")
            mode = vcl::TFormReadMode::rmStrict;
        else if (form.empty() && !a.starts_with("--"))
            form = a;
        else
            wrong = true;
    }
    if (form.empty() || wrong) {
        std::cerr << "usage: velta dump FORM [--strict] [--ascii]\n";
        return 1;
    }
    try {
        std::unique_ptr<vcl::TComponent> root(vcl::ReadComponentFile(form, nullptr, mode));
        std::cout << vcl::WriteComponentText(root.get(), ascii);
        return 0;
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
}

} // namespace velta
