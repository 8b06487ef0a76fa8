// Fuzz target of the form syntax: any bytes either parse into a tree whose print
// parses back to the same tree and prints the same, or raise EParserError.
#include <vcl/Classes.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    vcl::TFormText text(std::string_view(reinterpret_cast<const char*>(Data), Size));
    vcl::TFormObject tree;
    try {
        tree = vcl::ParseFormSyntax(text.Text(), "fuzz.vfm");
    } catch (const vcl::EParserError&) {
        return 0;
    }
    for (bool ascii : {false, true}) {
        vcl::String printed = vcl::PrintFormSyntax(tree, {.Ascii = ascii});
        vcl::TFormObject again = vcl::ParseFormSyntax(printed, "printed.vfm");
        if (!(again == tree) || vcl::PrintFormSyntax(again, {.Ascii = ascii}) != printed)
            __builtin_trap();
    }
    return 0;
}
