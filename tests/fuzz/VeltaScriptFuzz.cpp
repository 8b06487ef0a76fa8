// Fuzz target of the scripts of `velta run` and `velta design`: any text either
// parses into commands with the arguments their shapes need, or raises TScriptError
// with the script's name and line. Nothing runs: a script may name files to write.
#include "DesignScript.h"
#include "Script.h"

#include <cstddef>
#include <cstdint>

namespace {

void Parse(const std::string& Text, const velta::TScriptExtension* Extension) {
    try {
        for (const velta::TScriptCommand& c : velta::ParseScript(Text, "fuzz.txt", Extension))
            if (c.Line < 1 || c.Name.empty()) __builtin_trap();
    } catch (const velta::TScriptError& e) {
        if (e.Message.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const velta::TScriptExtension design{velta::DesignCommands, {}, {}, {}};
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    Parse(text, nullptr);
    Parse(text, &design);
    return 0;
}
