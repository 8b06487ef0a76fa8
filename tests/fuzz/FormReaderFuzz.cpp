// Fuzz target of the form reader: any text either reads into a form or raises
// one of the reader's errors, and what reads comes back from a round of writing
// and reading unchanged: read, write, read, write gives the same text twice.
// The standard controls and the spinners are linked in, so that layout takes
// part as it does in a user's form.
#include "../vcl/TextFormClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    vcl::String text(reinterpret_cast<const char*>(Data), Size);
    std::unique_ptr<vcl::TComponent> root;
    try {
        root.reset(vcl::ReadComponentText(text, "fuzz.vfm"));
    } catch (const vcl::Exception&) {
        return 0;
    }
    const vcl::String written = vcl::WriteComponentText(root.get());
    root.reset();
    try {
        root.reset(vcl::ReadComponentText(written, "written.vfm"));
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "what was written does not read: %s\n%s", e.Message().c_str(),
                     written.c_str());
        __builtin_trap();
    }
    const vcl::String again = vcl::WriteComponentText(root.get());
    if (again != written) {
        std::fprintf(stderr, "first writing:\n%s\nsecond writing:\n%s", written.c_str(),
                     again.c_str());
        __builtin_trap();
    }
    return 0;
}
