// File filters of the file dialogs: "Text Files|*.txt|All Files|*.*" is two
// choices, each a description and its masks (several separated by ';').
#pragma once

#include "vcl/System.h"

#include <vector>

namespace vcl {

struct TFileFilter {
    String Description;
    std::vector<String> Masks;
};

// Pairs of description and masks; blanks around masks are dropped, and a
// description without masks at the end is left out.
std::vector<TFileFilter> ParseFilter(const String& Filter);

// '*' matches any run of characters, '?' one character; ASCII letters match
// either case, and "*.*" also matches names without a dot.
bool MatchesMask(const String& FileName, const String& Mask);
bool MatchesFilter(const String& FileName, const TFileFilter& Filter);

} // namespace vcl
