/*
 * Sets and reads properties as text through dotted paths such as Panel1.Edit.Value or
 * Items[1].Value. MakeForm reads a small form whose component names the paths and references use;
 * SetPropText then parses a value into it and GetPropText gives the value back in canonical
 * spelling. The tests cover accepted values, refused ones, and a run of edits that is written out,
 * read again and compared. Rows of a table share one form and run in order, so a later row may
 * rely on an earlier one.
 */
#include "TextFormClasses.h"

#include <vcl/Graphics.h>

#include <gtest/gtest.h>

using namespace vcl;
using namespace formtest;

namespace {

// Builds the form afresh for each test and hands over ownership. Label1 lies inside Panel1, yet
// the paths and references below reach it by its bare name, so it is looked up from the root and
// not through its parent.
std::unique_ptr<TSampleForm> MakeForm() {
    return std::unique_ptr<TSampleForm>(
        As<TSampleForm>(ReadComponentText("object Form1: TSampleForm\n"
                                          "  object Button1: TSampleWidget\n"
                                          "  end\n"
                                          "  object Panel1: TSamplePanel\n"
                                          "    object Label1: TSampleWidget\n"
                                          "    end\n"
                                          "  end\n"
                                          "end\n",
                                          "props.vfm")));
}

} // namespace

TEST(PropText, SetThenGetGivesTheCanonicalText) {
    auto form = MakeForm();
    // Canonical differs from Text where input is looser than output: -$10 is hexadecimal and comes
    // back as -16, taclient gets its declared case, and set elements return in enumeration order.
    // Items[1].Value needs the two items made by the row before it.
    struct {
        const char* Path;
        const char* Text;
        const char* Canonical;
    } cases[] = {
        {"Width", "120", "120"},
        {"Value", "-$10", "-16"},
        {"Big", "-9223372036854775808", "-9223372036854775808"},
        {"Ratio", "2", "2.0"},
        {"Caption", "'it''s'#10", "'it''s'#10"},
        {"Letter", "'Z'", "'Z'"},
        {"Visible", "false", "False"},
        {"Align", "taclient", "taClient"},
        {"Color", "tcRed", "tcRed"},
        {"Color", "$00ABCDEF", "$00ABCDEF"},
        {"Color", "$FF000008", "tcWindowText"},
        {"Font.Style", "[tsItalic,tsBold]", "[tsBold, tsItalic]"},
        {"Font.Style", "[]", "[]"},
        {"Font.Name", "'Serif'", "'Serif'"},
        {"Lines.Strings", "('a' 'b')", "('a' 'b')"},
        {"Items", "<item Caption = 'Q1' end item Value = 7 end>",
         "<item Caption = 'Q1' Value = 5 end item Value = 7 end>"},
        {"Items[1].Value", "9", "9"},
        {"Buddy", "Label1", "Label1"},
        {"Buddy", "nil", "nil"},
        {"Data", "{0a1B}", "{0A1B}"},
        {"OnChange", "ButtonClick", "ButtonClick"},
        {"Button1.Caption", "'OK'", "'OK'"},
        {"Panel1.Edit.Value", "3", "3"},
        {"Panel1.Edit.Buddy", "Button1", "Button1"},
        {"Panel1.Edit", "nil", nullptr}, // read-only: refused below
    };
    for (const auto& c : cases) {
        // A null Canonical marks a row that must not be set here; the refusal itself is tested
        // with the invalid values.
        if (!c.Canonical) continue;
        SetPropText(form.get(), c.Path, c.Text);
        EXPECT_EQ(GetPropText(form.get(), c.Path), c.Canonical) << c.Path << " = " << c.Text;
    }
    // An object has no value text of its own, so its class name in parentheses stands for it.
    // Panel1.Edit shows that a read-only property can still be read.
    EXPECT_EQ(GetPropText(form.get(), "Font"), "(TSampleFont)");
    EXPECT_EQ(GetPropText(form.get(), "Panel1.Edit"), "(TSampleWidget)");
    // Calling the handler proves that the name was bound to the form's method, since ButtonClick
    // stores its sender in LastSender.
    form->OnChange()(form.get());
    EXPECT_EQ(form->LastSender, form.get());
}

TEST(PropText, RefusesUnknownNamesAndInvalidValues) {
    auto form = MakeForm();
    struct {
        const char* Path;
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Foo", "1", "Unknown property: 'Foo'"},
        {"Font.Foo", "1", "Unknown property: 'Font.Foo'"},
        {"Nobody.Caption", "'x'", "Unknown property: 'Nobody.Caption'"},
        {"Width.Foo", "1", "Unknown property: 'Width.Foo'"},
        {"Items[x].Value", "1", "Unknown property: 'Items[x].Value'"},
        {"Width", "'wide'", "Invalid property value"},
        {"Width", "12 13", "Invalid property value"},
        {"Width", "", "Unexpected end of file"},
        {"Width", "-1", "Width must not be negative"},
        {"Small", "300", "Invalid property value"},
        {"Align", "taNowhere", "Invalid property value"},
        {"Caption", "'open", "Unterminated string"},
        {"Buddy", "Nobody", "Component 'Nobody' not found"},
        {"OnChange", "Nothing", "Method 'Nothing' not found"},
        {"Panel1.Edit", "nil", "Property Panel1.Edit is read-only"},
    };
    // The loop goes on after a wrongly accepted value, so one run reports every such row. An
    // exception other than EPropertyError ends the test.
    for (const auto& c : cases) {
        try {
            SetPropText(form.get(), c.Path, c.Text);
            ADD_FAILURE() << c.Path << " = " << c.Text << " was accepted";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Path << " = " << c.Text;
        }
    }
    // 85 is the width a new widget starts with, so no refused row left a trace. The text 12 13,
    // for example, must not store 12 before the 13 is found to be too much.
    EXPECT_EQ(form->Width(), 85);
    EXPECT_THROW(GetPropText(form.get(), "Nope"), EPropertyError);
    // Items is a real property and the index is well formed but past the end, so the list's own
    // error comes through instead of an unknown property.
    EXPECT_THROW(GetPropText(form.get(), "Items[3].Value"), EListError);
}

// A designer session: edits through type information, saved and loaded again,
// give back the same form.
TEST(PropText, StreamOfEditsRoundTrips) {
    auto form = MakeForm();
    // Order matters here: the Items edit makes two items, the second one empty, and the next edit
    // then fills Items[1].
    const std::pair<const char*, const char*> edits[] = {
        {"Caption", "'Orders'"},
        {"Width", "640"},
        {"Color", "$00F0F0F0"},
        {"Font.Style", "[tsUnderline]"},
        {"Lines.Strings", "('one' 'two' 'three')"},
        {"Items", "<item Caption = 'Q1' Target = Button1 end item end>"},
        {"Items[1].Caption", "'Q2'"},
        {"Button1.Buddy", "Panel1"},
        {"Button1.OnChange", "ButtonClick"},
        {"Panel1.Edit.Caption", "'inner'"},
        {"Panel1.Left", "12"},
        {"Label1.Ratio", "0.1"},
        {"Data", "{DEADBEEF}"},
    };
    for (const auto& [path, text] : edits)
        SetPropText(form.get(), path, text);
    String saved = WriteComponentText(form.get());

    std::unique_ptr<TComponent> loaded(ReadComponentText(saved, "saved.vfm"));
    EXPECT_EQ(WriteComponentText(loaded.get()), saved);
    // Equal texts alone would miss a value that the writer leaves out, as it would be absent from
    // both. Comparing path by path shows it: a dropped Label1.Ratio would read as 0.1 in one form
    // and as the default in the other.
    for (const auto& [path, text] : edits)
        EXPECT_EQ(GetPropText(loaded.get(), path), GetPropText(form.get(), path)) << path;
}

TEST(PropText, PlatformColoursAreNamedOrHex) {
    // A TFont on the stack, with no form around it, is enough: SetPropText and GetPropText work on
    // an object that is not a component.
    TFont font;
    SetPropText(&font, "Color", "clBtnFace");
    EXPECT_EQ(font.Color(), clBtnFace);
    EXPECT_EQ(GetPropText(&font, "Color"), "clBtnFace");
    SetPropText(&font, "Color", "$00336699");
    EXPECT_EQ(GetPropText(&font, "Color"), "$00336699");
    SetPropText(&font, "Style", "[fsItalic, fsBold]");
    EXPECT_EQ(GetPropText(&font, "Style"), "[fsBold, fsItalic]");
}
