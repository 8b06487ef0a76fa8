// velta dump FORM [--ascii]: reads a form file and writes it back in the canonical
// layout.
#include "Commands.h"

#include <vcl/Classes.h>

#include <iostream>
#include <memory>

namespace velta {

int DumpCommand(const TArgs& Args) {
    // --ascii: characters above 127 as #NNN codes.
    bool ascii = Args.size() == 2 && Args[1] == "--ascii";
    if (Args.size() != 1 && !ascii) {
        std::cerr << "usage: velta dump FORM [--ascii]\n";
        return 1;
    }
    try {
        std::unique_ptr<vcl::TComponent> root(vcl::ReadComponentFile(Args[0]));
        std::cout << vcl::WriteComponentText(root.get(), ascii);
        return 0;
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
}

} // namespace velta
