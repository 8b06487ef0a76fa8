// Fuzz target of the scripts of `velta run`: any text either parses into
// commands with the arguments their shapes need, or raises TScriptError with the
// script's name and line. Nothing runs: a script may name files to write.
#include "Script.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    try {
        for (const velta::TScriptCommand& c : velta::ParseScript(text, "fuzz.txt"))
            if (c.Line < 1 || c.Name.empty()) __builtin_trap();
    } catch (const velta::TScriptError& e) {
        if (e.Message.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    }
    return 0;
}
