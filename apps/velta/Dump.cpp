// velta dump FORM: reads a form file and writes it back in the canonical layout.
#include "Commands.h"

#include <vcl/Classes.h>

#include <iostream>
#include <memory>

namespace velta {

int DumpCommand(const TArgs& Args) {
    if (Args.size() != 1) {
        std::cerr << "usage: velta dump FORM\n";
        return 1;
    }
    try {
        std::unique_ptr<vcl::TComponent> root(vcl::ReadComponentFile(Args[0]));
        std::cout << vcl::WriteComponentText(root.get());
        return 0;
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
}

} // namespace velta
