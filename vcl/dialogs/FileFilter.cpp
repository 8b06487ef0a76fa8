/*
 * Turns a dialog's filter string into lists of masks and tests file names against them.
 * ParseFilter cuts the string at '|' and each mask list at ';'. MatchesFilter tries the masks in
 * turn through MatchesMask, which answers the two catch-all masks itself and leaves the others to
 * Match.
 */
#include "vcl/dialogs/FileFilter.h"

#include "vcl/SysUtils.h"

namespace vcl {

namespace {

// Keeps empty parts, so descriptions and masks stay paired: "a||b" gives three parts.
std::vector<String> Split(const String& S, char Separator) {
    std::vector<String> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = S.find(Separator, start);
        parts.push_back(S.substr(start, end == String::npos ? String::npos : end - start));
        if (end == String::npos) return parts;
        start = end + 1;
    }
}

char Fold(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

bool Match(const char* Name, const char* Mask) {
    // Greedy with one backtrack point: the last '*' seen.
    const char* starMask = nullptr;
    const char* starName = nullptr;
    while (*Name) {
        if (*Mask == '*') {
            starMask = ++Mask;
            starName = Name;
        } else if (*Mask == '?' || (*Mask && Fold(*Mask) == Fold(*Name))) {
            // '?' takes a whole UTF-8 character.
            if (*Mask == '?')
                while ((static_cast<unsigned char>(Name[1]) & 0xC0) == 0x80)
                    ++Name;
            ++Mask;
            ++Name;
        } else if (starMask) {
            // Lets the last '*' take one more byte and retries the mask after it: with *.txt,
            // a.b.txt fails from the first dot and matches from the second.
            Mask = starMask;
            Name = ++starName;
        } else
            return false;
    }
    // Leftover stars match an empty run, so a* accepts a.
    while (*Mask == '*')
        ++Mask;
    return *Mask == 0;
}

} // namespace

std::vector<TFileFilter> ParseFilter(const String& Filter) {
    std::vector<TFileFilter> filters;
    if (Filter.empty()) return filters;
    std::vector<String> parts = Split(Filter, '|');
    // Three parts give one filter: at i = 2 the test 3 < 3 fails.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter f;
        f.Description = parts[i];
        for (const String& m : Split(parts[i + 1], ';')) {
            String mask = Trim(m);
            if (!mask.empty()) f.Masks.push_back(mask);
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

bool MatchesMask(const String& FileName, const String& Mask) {
    if (Mask == "*.*" || Mask == "*") return true;
    return Match(FileName.c_str(), Mask.c_str());
}

// A filter with no masks matches nothing.
bool MatchesFilter(const String& FileName, const TFileFilter& Filter) {
    for (const String& m : Filter.Masks)
        if (MatchesMask(FileName, m)) return true;
    return false;
}

} // namespace vcl
