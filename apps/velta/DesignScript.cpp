/*
 * Runs the designer's script commands against one TFormDesigner and prints their results as lines
 * of text. Execute picks a branch by the command's name; the branches turn paths into components,
 * property editors or menu items through the private lookups, which raise an exception when a
 * component or menu item is not there. Read answers the @ names a script can ask for. The object
 * keeps no state but the designer reference, so selection, undo and clipboard effects carry from
 * one command to the next through the designer and the application.
 */
#include "DesignScript.h"

#include <designide/DesignPackages.h>
#include <vcl/Graphics.h>
#include <vcl/backend/Headless.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace velta {

using namespace vcl;

namespace {

// Doubles each inner quote so that Unquoted can restore the text: It's becomes 'It''s'.
std::string Quote(const std::string& S) {
    std::string r = "'";
    for (char c : S) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

// Text without a quote at both ends comes back unchanged, as does a single quote character alone.
// In 'It''s' the quote at index 3 is copied and the one at 4 skipped, giving It's; '' gives an
// empty string.
std::string Unquoted(const std::string& S) {
    if (S.size() < 2 || S.front() != '\'' || S.back() != '\'') return S;
    std::string r;
    for (std::size_t i = 1; i + 1 < S.size(); ++i) {
        r += S[i];
        if (S[i] == '\'') ++i;
    }
    return r;
}

// What names the argument in the error, as in "X must be a number, not 'a'".
Integer Number(const std::string& S, const char* What) {
    Integer v = 0;
    if (!TryStrToInt(S, v))
        throw EConvertError(std::string(What) + " must be a number, not '" + S + "'");
    return v;
}

} // namespace

// Execute indexes its arguments without checking how many there are, so the counts here must cover
// what each branch reads. The trailing 1 of drop and drawvalue matches their optional fourth
// argument, and the last true of setprop and measure matches their use of C.Rest. A new command
// needs both an entry here and a branch there.
const std::vector<TCommandShape> DesignCommands = {
    {"palette", 0, false, false},      {"drop", 3, false, false, 1},
    {"select", 1, false, false},       {"verbs", 1, false, false},
    {"verb", 2, false, false},         {"dblclick", 1, false, false},
    {"props", 1, false, false},        {"values", 1, false, false},
    {"attrs", 1, false, false},        {"setprop", 1, false, true},
    {"editprop", 1, false, false},     {"measure", 1, false, true},
    {"drawvalue", 3, false, false, 1}, {"answer-open", 1, false, false},
    {"ok", 0, false, false},           {"cancel", 0, false, false},
    {"tree", 0, false, false},         {"undo", 0, false, false},
    {"redo", 0, false, false},         {"delete", 0, false, false},
    {"copy", 0, false, false},         {"paste", 0, false, false},
    {"save", 1, false, false},
};

// Raises instead of returning null, so the commands can use the result directly.
TComponent* TDesignScript::Component(const std::string& Path) const {
    TComponent* c = FDesigner.FindComponentPath(Path);
    if (!c) throw EComponentError("Component '" + Path + "' not found");
    return c;
}

// Tries the whole path, then cuts it at each dot from the right. For "Button1.Font.Name" dot goes
// 17, 12, 7; if only "Button1" is a component, the result is that component and "Font.Name". A
// plain "Caption" has no dot to cut at and applies to the whole selection.
std::pair<std::vector<TPersistent*>, std::string>
TDesignScript::Split(const std::string& Path) const {
    std::size_t dot = Path.size();
    for (;;) {
        // A match of the full path is passed over, since it would leave no property name.
        if (TComponent* c = FDesigner.FindComponentPath(Path.substr(0, dot));
            c && dot < Path.size())
            return {{c}, Path.substr(dot + 1)};
        // The test for 0 keeps dot - 1 from wrapping round when the path starts with a dot.
        dot = dot == 0 ? std::string::npos : Path.rfind('.', dot - 1);
        if (dot == std::string::npos) return {FDesigner.Selection(), Path};
    }
}

IPropertyPtr TDesignScript::Editor(const std::string& Path) {
    auto [items, prop] = Split(Path);
    return FDesigner.Inspector().Find(items, prop);
}

// Indexes count from 0: "2" is the third item of the menu and "2.1" the second sub-item of that
// item. Both parts are checked against the counts before Items is called.
TMenuItem* TDesignScript::Verb(TPopupMenu& Menu, const std::string& Index) const {
    const std::size_t dot = Index.find('.');
    const Integer i = Number(Index.substr(0, dot), "The verb");
    if (i < 0 || i >= Menu.Items()->Count()) throw EMenuError("No verb " + Index);
    TMenuItem* item = Menu.Items()->Items(i);
    if (dot == std::string::npos) return item;
    const Integer j = Number(Index.substr(dot + 1), "The sub-item");
    if (j < 0 || j >= item->Count()) throw EMenuError("No verb " + Index);
    return item->Items(j);
}

// Returns false for a name it has no branch for. A command that fails raises an exception, so true
// means that it ran to its end.
bool TDesignScript::Execute(const TScriptCommand& C, std::ostream& Out) {
    const std::string& n = C.Name;
    const std::vector<std::string>& a = C.Args;
    if (n == "palette") {
        for (const TPalettePage& p : TFormDesigner::Palette()) {
            std::string classes;
            for (TClass c : p.Classes)
                classes += (classes.empty() ? "" : ", ") + c->Name;
            Out << "palette " << Quote(p.Name) << " = " << classes << std::endl;
        }
    } else if (n == "drop") {
        TClass c = TFormDesigner::PaletteClass(a[0]);
        if (!c) throw EComponentError("Class " + a[0] + " is not on the palette");
        TWinControl* parent = nullptr;
        // Without a fourth argument the parent stays null and the choice is left to DropComponent.
        if (a.size() > 3) {
            parent = dynamic_cast<TWinControl*>(Component(a[3]));
            if (!parent) throw EInvalidCast(a[3] + " cannot hold controls");
        }
        TComponent* made =
            FDesigner.DropComponent(c, {Number(a[1], "X"), Number(a[2], "Y")}, parent);
        Out << "dropped " << FDesigner.PathOf(made) << std::endl;
    } else if (n == "select") {
        std::vector<TPersistent*> items;
        std::size_t pos = 0;
        // The test is <= so that the piece after the last comma is handled too: "A,B" is cut at 1
        // and 3, and pos = 4 ends the loop. An unknown name raises before SetSelection, which
        // leaves the old selection in place.
        while (pos <= a[0].size()) {
            std::size_t comma = a[0].find(',', pos);
            if (comma == std::string::npos) comma = a[0].size();
            items.push_back(Component(a[0].substr(pos, comma - pos)));
            pos = comma + 1;
        }
        FDesigner.SetSelection(items);
    } else if (n == "verbs") {
        std::unique_ptr<TPopupMenu> menu = FDesigner.ContextMenu(Component(a[0]));
        auto editor = FDesigner.ComponentEditor(Component(a[0]));
        // Relies on the component editor's verbs coming first in the context menu, in the same
        // order; menu items after them are not listed. The printed numbers are those the verb
        // command takes.
        for (Integer i = 0; i < editor->GetVerbCount() && i < menu->Items()->Count(); ++i) {
            TMenuItem* item = menu->Items()->Items(i);
            Out << "verb " << i << " " << Quote(item->Caption())
                << (item->Checked() ? " checked" : "") << (item->Enabled() ? "" : " disabled")
                << std::endl;
            for (Integer j = 0; j < item->Count(); ++j) {
                TMenuItem* sub = item->Items(j);
                Out << "verb " << i << "." << j << " " << Quote(sub->Caption())
                    << (sub->Checked() ? " checked" : "") << " tag=" << sub->Tag() << std::endl;
            }
        }
    } else if (n == "verb") {
        // The menu is built anew for this command and must stay alive through the click, because
        // Verb returns a pointer into it.
        std::unique_ptr<TPopupMenu> menu = FDesigner.ContextMenu(Component(a[0]));
        FDesigner.ClickMenuItem(Verb(*menu, a[1]));
    } else if (n == "dblclick") {
        FDesigner.EditComponent(Component(a[0]));
    } else if (n == "props") {
        for (const TPropertySheetRow& r : FDesigner.Inspector().Rows({Component(a[0])}))
            Out << "prop " << r.Path << ": " << r.Editor->EditorClassName() << " = "
                << r.Editor->GetValue() << std::endl;
    } else if (n == "values") {
        std::string list;
        for (const String& v : TPropertySheet::Values(Editor(a[0])))
            list += (list.empty() ? "" : ", ") + Quote(v);
        Out << "values " << a[0] << " = " << list << std::endl;
    } else if (n == "attrs") {
        Out << "attrs " << a[0] << " = "
            << PropertyAttributesToString(Editor(a[0])->GetAttributes()) << std::endl;
    } else if (n == "setprop") {
        auto [items, prop] = Split(a[0]);
        FDesigner.Inspector().SetValue(items, prop, Unquoted(C.Rest));
    } else if (n == "editprop") {
        auto [items, prop] = Split(a[0]);
        FDesigner.Inspector().Edit(items, prop);
    } else if (n == "measure" || n == "drawvalue") {
        // measure takes all of the remaining text as its value; drawvalue has a file name after
        // the value, so its value is a single argument.
        const std::string value = Unquoted(n == "measure" ? C.Rest : a[1]);
        IPropertyPtr editor = Editor(a[0]);
        TBitmap bitmap;
        // Measuring only needs a canvas, so one pixel is enough; drawvalue enlarges the bitmap
        // once the size is known.
        bitmap.SetSize(1, 1);
        TSize proposed;
        const TSize size = TPropertySheet::MeasureValue(editor, value, bitmap.Canvas(), proposed);
        if (n == "measure") {
            Out << "measure " << a[0] << " " << C.Rest << " = " << size.cx << " x " << size.cy
                << " (proposed " << proposed.cx << " x " << proposed.cy << ")" << std::endl;
        } else {
            // A measured side of 0 still gives a bitmap of at least one pixel, while the drawing
            // rectangle keeps the measured size.
            bitmap.SetSize(std::max(1, size.cx), std::max(1, size.cy));
            const bool selected = a.size() > 3 && a[3] == "selected";
            TPropertySheet::DrawValue(editor, value, bitmap.Canvas(), {0, 0, size.cx, size.cy},
                                  selected);
            TPngImage png;
            png.SetSize(bitmap.Width(), bitmap.Height());
            for (Integer y = 0; y < bitmap.Height(); ++y)
                std::copy_n(bitmap.ScanLine(y), bitmap.Width(), png.ScanLine(y));
            png.SaveToFile(a[2]);
        }
    } else if (n == "answer-open") {
        // Queues the answer for a file dialog, so this has to run before the command that opens
        // the dialog. The word cancel is compared before unquoting: 'cancel' in quotes is a file
        // name.
        Headless().FileDialogAnswers.push_back(
            a[0] == "cancel" ? std::optional<String>() : std::optional<String>(Unquoted(a[0])));
    } else if (n == "ok" || n == "cancel") {
        TCustomForm* modal = Application->ModalForm();
        if (!modal) throw EInvalidOperation("No dialog is open");
        // Only sets the result on the open dialog; closing it is left to the dialog's own modal
        // loop.
        modal->SetModalResult(n == "ok" ? mrOk : mrCancel);
    } else if (n == "tree") {
        for (const TStructureNode& node : FDesigner.StructureTree())
            Out << std::string(2 * static_cast<std::size_t>(node.Level), ' ') << node.Caption
                << std::endl;
    } else if (n == "undo") {
        FDesigner.Undo();
    } else if (n == "redo") {
        FDesigner.Redo();
    } else if (n == "delete") {
        FDesigner.DeleteSelection();
    } else if (n == "copy") {
        FDesigner.CopySelection();
    } else if (n == "paste") {
        FDesigner.Paste();
    } else if (n == "save") {
        FDesigner.SaveToFile(Unquoted(a[0]));
    } else {
        return false;
    }
    return true;
}

// "@dialog" with no dialog open gives an empty string, a valid answer, whereas nullopt says the
// name is not one of the designer's.
std::optional<std::string> TDesignScript::Read(const std::string& Path) {
    if (Path == "@modified") return std::to_string(FDesigner.ModifiedCount());
    if (Path == "@selection") return FDesigner.SelectionText();
    if (Path == "@dialog") {
        TCustomForm* modal = Application->ModalForm();
        return modal ? modal->Caption() : std::string();
    }
    return std::nullopt;
}

std::string ReadText(const std::string& Name) {
    std::ostringstream text;
    if (Name == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    // Binary mode keeps the file's bytes as they are. The 0 in the error stands where a line
    // number goes, as no line has been read.
    std::ifstream in(Name, std::ios::binary);
    if (!in) throw TScriptError{Name + ":0: cannot open the script"};
    text << in.rdbuf();
    return text.str();
}

} // namespace velta
