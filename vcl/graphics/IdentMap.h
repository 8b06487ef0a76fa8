// Identifier tables of integer types that stream by name: colours, charsets
// and cursors.
#pragma once

#include "vcl/SysUtils.h"

#include <span>

namespace vcl::detail {

struct TIdentEntry {
    Int64 Value;
    const char* Name;
};

// The first identifier of Value.
inline bool IdentOfValue(std::span<const TIdentEntry> Table, Int64 Value, String& Ident) {
    for (const auto& e : Table)
        if (e.Value == Value) {
            Ident = e.Name;
            return true;
        }
    return false;
}

// The value of Ident, compared without regard to case.
inline bool ValueOfIdent(std::span<const TIdentEntry> Table, const String& Ident, Int64& Value) {
    for (const auto& e : Table)
        if (SameText(Ident, e.Name)) {
            Value = e.Value;
            return true;
        }
    return false;
}

} // namespace vcl::detail
