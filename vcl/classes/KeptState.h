// What a form read in keeping mode holds for an object beyond its published
// properties: the properties this program does not know, as the text of their
// values, and how its entry was written, so that writing it gives back what was read.
#pragma once

#include "vcl/classes/FormSyntax.h"

#include <vector>

namespace vcl {

struct TKeptProperty {
    // As the form wrote it, dotted for a path through unknown objects: Margins.Left.
    String Name;
    TFormValue Value;
};

struct TKeptState {
    // In the order the form gave them.
    std::vector<TKeptProperty> Properties;
    // The entry is written from Properties alone: a placeholder of an unknown
    // class, or a component whose ancestor's form is missing, whose file stores
    // only what differs from that ancestor.
    bool Verbatim = false;
    // Written "inherited" rather than "object".
    bool Inherited = false;
    // The "[N]" after the class name: the position in the ancestor's creation order.
    Integer CreationIndex = -1;
    // A defined property read under another name (Lines.WideStrings for Lines.Strings)
    // is written under that name again: the defined name, then the one written.
    std::vector<std::pair<String, String>> Spellings;
};

} // namespace vcl
