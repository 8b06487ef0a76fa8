// Fuzz target of the form reader: any text either reads into a form that writes
// and reads back, or raises one of the reader's errors; nothing else happens.
#include "../vcl/TextFormClasses.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    vcl::String text(reinterpret_cast<const char*>(Data), Size);
    std::unique_ptr<vcl::TComponent> root;
    try {
        root.reset(vcl::ReadComponentText(text, "fuzz.vfm"));
    } catch (const vcl::Exception&) {
        return 0;
    }
    // What was read must write, and what was written must read back the same.
    vcl::String written = vcl::WriteComponentText(root.get());
    root.reset();
    root.reset(vcl::ReadComponentText(written, "written.vfm"));
    if (vcl::WriteComponentText(root.get()) != written) __builtin_trap();
    return 0;
}
