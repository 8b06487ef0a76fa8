// velta dump FORM [--strict] [--ascii]: reads a form file and writes it back in the
// canonical layout. Without --strict it keeps what this program does not know.
#include "Commands.h"

#include <vcl/Classes.h>

#include <iostream>
#include <memory>

namespace velta {

int DumpCommand(const TArgs& Args) {
    vcl::TFormReadMode mode = vcl::TFormReadMode::rmKeep;
    // --ascii: characters above 127 as #NNN codes.
    bool ascii = false;
    std::vector<std::string> files;
    for (const std::string& a : Args) {
        if (a == "--strict")
            mode = vcl::TFormReadMode::rmStrict;
        else if (a == "--ascii")
            ascii = true;
        else
            files.push_back(a);
    }
    if (files.size() != 1 || (files[0].size() > 1 && files[0][0] == '-')) {
        std::cerr << "usage: velta dump FORM [--strict] [--ascii]\n";
        return 1;
    }
    try {
        std::unique_ptr<vcl::TComponent> root(vcl::ReadComponentFile(files[0], nullptr, mode));
        std::cout << vcl::WriteComponentText(root.get(), ascii);
        return 0;
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
}

} // namespace velta
