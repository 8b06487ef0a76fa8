// The designer's commands of a script: `velta design` and velta-designer run
// them on top of those of `velta run`.
#pragma once

#include "Script.h"

#include <designide/FormDesigner.h>

namespace velta {

// The shapes of the designer's commands (palette, drop, select, ...).
extern const std::vector<TCommandShape> DesignCommands;

// The designer's side of a script.
class TDesignScript {
public:
    explicit TDesignScript(vcl::TFormDesigner& Designer) : FDesigner(Designer) {}

    bool Execute(const TScriptCommand& C, std::ostream& Out);
    std::optional<std::string> Read(const std::string& Path);

private:
    // "Button1.Font.Name": the component the longest leading names find (the
    // selection when none) and the property path after them.
    std::pair<std::vector<vcl::TPersistent*>, std::string> Split(const std::string& Path) const;
    vcl::IPropertyPtr Editor(const std::string& Path);
    vcl::TComponent* Component(const std::string& Path) const;
    vcl::TMenuItem* Verb(vcl::TPopupMenu& Menu, const std::string& Index) const;

    vcl::TFormDesigner& FDesigner;
};

// A script's text: the file, or standard input for "-"; raises TScriptError.
std::string ReadText(const std::string& Name);

} // namespace velta
