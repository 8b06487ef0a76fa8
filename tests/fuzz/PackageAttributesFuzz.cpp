// Fuzz target of the package attribute reader: any bytes either carry
// attributes with a name or none; the reader never reads outside them.
#include <designide/PackageAttributes.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (auto a = vcl::ParsePackageAttributes(Data, Size); a && a->Name.empty()) std::abort();
    return 0;
}
