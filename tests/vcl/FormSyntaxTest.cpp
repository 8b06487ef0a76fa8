/*
 * Checks the text side of forms in both directions. Bytes are decoded by TFormText, parsed into a
 * tree of TFormObject and printed in one canonical layout, and a print must read back to the same
 * print. A table covers the single items of the syntax, and the forms of the repository cover real
 * use. Other tests go on to components and hold the component writer to the same layout. The last
 * ones check that quoted strings, in UTF-8 or in ASCII with character codes, read back as the same
 * text.
 */
#include "TextFormClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vcl;
using namespace formtest;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and bytes as they are in the file, which the encoding tests depend
// on. A file that cannot be opened gives an empty string, and parsing that is an error.
String Load(const fs::path& Path) {
    std::ifstream f(Path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

String Canonical(std::string_view Text) {
    return PrintFormSyntax(ParseFormSyntax(Text, "test.vfm"));
}

// Property lines inside a one-object form.
String InForm(const String& Lines) { return "object Form1: TForm\n" + Lines + "end\n"; }

// Input and Expected are property lines with the two blanks they have in a form; InForm puts the
// object and end lines around both. Name goes into the trace of a failure.
struct TSyntaxCase {
    const char* Name;
    const char* Input;
    const char* Expected;
};

// Each item of the syntax that forms in the wild use, and its canonical form.
const TSyntaxCase PropertyCases[] = {
    {"codes above 255", "  Caption = #1055#1088#1080\n", "  Caption = 'При'\n"},
    {"quoted runs and codes", "  Caption = 'caf'#233' ok'\n", "  Caption = 'café ok'\n"},
    {"hex code", "  Caption = #$41#$e9\n", "  Caption = 'Aé'\n"},
    {"surrogate pair", "  Caption = #55357#56832\n", "  Caption = '😀'\n"},
    {"surrogate pair split by +", "  Caption = 'a'#55357 +\n    #56832'b'\n",
     "  Caption = 'a😀b'\n"},
    {"lone high surrogate", "  Caption = #55357'x'\n", "  Caption = '\xEF\xBF\xBDx'\n"},
    {"high surrogate at the end", "  Caption = 'x'#55357\n", "  Caption = 'x\xEF\xBF\xBD'\n"},
    {"lone low surrogate", "  Caption = #56832\n", "  Caption = '\xEF\xBF\xBD'\n"},
    {"two high surrogates", "  Caption = #55357#55357#56832\n", "  Caption = '\xEF\xBF\xBD😀'\n"},
    {"control codes", "  Caption = 'it''s'#13#10'done'\n", "  Caption = 'it''s'#13#10'done'\n"},
    {"strings joined over lines", "  Caption = 'one ' +\n    'two ' +\n    'three'\n",
     "  Caption = 'one two three'\n"},
    {"value on the next line", "  Caption =\n    'text'\n  Width =\n    12\n",
     "  Caption = 'text'\n  Width = 12\n"},
    {"empty string", "  Hint = ''\n", "  Hint = ''\n"},
    {"number list", "  DesignSize = (316 89)\n", "  DesignSize = (\n    316\n    89)\n"},
    {"string list", "  Lines.Strings = ('AK' 'AL'\n 'AZ')\n",
     "  Lines.Strings = (\n    'AK'\n    'AL'\n    'AZ')\n"},
    {"empty list", "  Items.Strings = ()\n", "  Items.Strings = ()\n"},
    {"nested list", "  Data = (1 (2 3) 'x')\n",
     "  Data = (\n    1\n    (\n      2\n      3)\n    'x')\n"},
    {"ident list", "  Kinds = (alpha Beta)\n", "  Kinds = (\n    alpha\n    Beta)\n"},
    {"float with 18 decimals", "  Ratio = 2.500000000000000000\n", "  Ratio = 2.5\n"},
    {"whole float", "  Ratio = 1.000000000000000000\n", "  Ratio = 1.0\n"},
    {"float exponent", "  Ratio = -1.5E-0007\n", "  Ratio = -1.5e-07\n"},
    {"decimal integers", "  Left = 007\n  Top = -3\n", "  Left = 7\n  Top = -3\n"},
    {"hex keeps its digits", "  Color = $0000ff\n  Mask = -$10\n",
     "  Color = $0000FF\n  Mask = -$10\n"},
    {"Null and nil", "  Value = Null\n  PopupMenu = nil\n", "  Value = Null\n  PopupMenu = nil\n"},
    {"references through frames", "  Target = Frame1 . Edit1\n", "  Target = Frame1.Edit1\n"},
    {"dotted names keep their case", "  font.name = 'Serif'\n  Margins.Left = 2\n",
     "  font.name = 'Serif'\n  Margins.Left = 2\n"},
    {"set", "  Anchors = [akLeft,akTop ,  akBottom]\n", "  Anchors = [akLeft, akTop, akBottom]\n"},
    {"empty set", "  Anchors = []\n", "  Anchors = []\n"},
    {"set of numbers", "  Bits = [0, 3]\n", "  Bits = [0, 3]\n"},
    {"collection", "  Columns = < item Caption = 'a' Width = 4 end item end >\n",
     "  Columns = <\n    item\n      Caption = 'a'\n      Width = 4\n    end\n    item\n    "
     "end>\n"},
    {"collection items with indexes", "  Columns = <\n    ITEM [1]\n      Width = 4\n    END>\n",
     "  Columns = <\n    item [1]\n      Width = 4\n    end>\n"},
    {"empty collection", "  Columns = <>\n", "  Columns = <>\n"},
    {"list inside an item", "  Panels = <\n    item\n      Lines = ('a')\n    end>\n",
     "  Panels = <\n    item\n      Lines = (\n        'a')\n    end>\n"},
    {"binary split as the writer splits it",
     "  Data = {000102030405060708090A0B0C0D0E0F 101112131415161718191A1B1C1D1E1F\n 2021}\n",
     "  Data = {\n    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n    "
     "2021}\n"},
    {"lower-case binary digits", "  Data = {0a ff}\n", "  Data = {\n    0AFF}\n"},
    {"empty binary", "  Data = {}\n", "  Data = {}\n"},
    {"names in other scripts", "  Ação = 1\n", "  Ação = 1\n"},
};

} // namespace

TEST(FormSyntax, EachSyntaxItemPrintsInTheCanonicalLayout) {
    for (const TSyntaxCase& c : PropertyCases) {
        SCOPED_TRACE(c.Name);
        // Codes after # are UTF-16 units, so two can make one character: #55357#56832 is (55357 -
        // 55296) * 1024 + (56832 - 56320) + 65536 = 128512, which is U+1F600. A half without its
        // partner prints as U+FFFD. Numbers differ in what they keep: 007 prints as 7, but $0000ff
        // as $0000FF, with its zeros.
        String canonical = Canonical(InForm(c.Input));
        EXPECT_EQ(canonical, InForm(c.Expected));
        EXPECT_EQ(Canonical(canonical), canonical);
    }
}

TEST(FormSyntax, ObjectsOfEveryKind) {
    const char* input = "INHERITED FrmCliente: TFrmCliente\n"
                        "  Object Panel1: TPanel [0]\n"
                        "    object TLabel\n"
                        "    end\n"
                        "    object : TTimer\n"
                        "      Interval = 5\n"
                        "    End\n"
                        "  end\n"
                        "  inline Frame11: TFrame1 [ 2 ]\n"
                        "  end\n"
                        "  Caption = 'after the children'\n"
                        "end";
    // Properties are printed before child objects whatever their order in the input, keywords in
    // lower case, and a missing name takes its colon with it: object : TTimer becomes object
    // TTimer.
    const char* expected = "inherited FrmCliente: TFrmCliente\n"
                           "  Caption = 'after the children'\n"
                           "  object Panel1: TPanel [0]\n"
                           "    object TLabel\n"
                           "    end\n"
                           "    object TTimer\n"
                           "      Interval = 5\n"
                           "    end\n"
                           "  end\n"
                           "  inline Frame11: TFrame1 [2]\n"
                           "  end\n"
                           "end\n";
    EXPECT_EQ(Canonical(input), expected);

    TFormObject root = ParseFormSyntax(input, "f.vfm");
    EXPECT_EQ(root.Kind, TFormObjectKind::Inherited);
    ASSERT_EQ(root.Children.size(), 2u);
    const TFormObject& panel = root.Children[0];
    EXPECT_EQ(panel.Index, 0);
    EXPECT_EQ(panel.Line, 2);
    EXPECT_EQ(panel.Children[0].Name, "");
    EXPECT_EQ(panel.Children[0].ClassName, "TLabel");
    EXPECT_EQ(panel.Children[1].ClassName, "TTimer");
    EXPECT_EQ(root.Children[1].Kind, TFormObjectKind::Inline);
    EXPECT_EQ(root.Properties[0].Line, 11);
}

TEST(FormSyntax, LineEndsBlanksAndTheFinalLineBreakDoNotMatter) {
    const String canonical = "object Form1: TForm\n  Caption = 'a'\n  Lines = (\n    'x')\nend\n";
    // The four inputs have CRLF line ends, blanks and tabs before line ends, no final line break,
    // and a byte order mark. The mark goes straight to the parser here, without TFormText, so the
    // parser has to skip it itself.
    for (const char* input : {
             "object Form1: TForm\r\n  Caption = 'a'\r\n  Lines = (\r\n    'x')\r\nend\r\n",
             "object Form1: TForm   \n  Caption = 'a'\t \n  Lines = (   \n 'x' )  \nend  ",
             "object Form1: TForm\n  Caption = 'a'\n  Lines = ('x')\nend",
             "\xEF\xBB\xBFobject Form1: TForm\n  Caption = 'a'\n  Lines = ('x')\nend\n",
         })
        EXPECT_EQ(Canonical(input), canonical) << input;
}

TEST(FormSyntax, ValuesReadAtTheParserAndPrintAtAnyIndent) {
    // One parser holds three values and a word. Each ParseFormValue stops behind its value, so the
    // next call goes on from there and the word is left at the end.
    TFormParser p("(316 89) <item Width = 1 end> 'caf'#233 next", "v.vfm");
    TFormValue list = ParseFormValue(p);
    EXPECT_EQ(list.Kind, TFormValueKind::List);
    ASSERT_EQ(list.Elements.size(), 2u);
    EXPECT_EQ(list.Elements[1].Int, 89);
    EXPECT_EQ(FormValueText(list, {.OneLine = true}), "(316 89)");
    String out;
    AppendFormValue(out, list, 2);
    // Elements stand one level deeper than the indent given: (2 + 1) * 2 = 6 blanks. The opening
    // bracket gets none, since in a form it follows the name and = on the same line.
    EXPECT_EQ(out, "(\n      316\n      89)");

    TFormValue items = ParseFormValue(p);
    EXPECT_EQ(FormValueText(items, {.OneLine = true}), "<item Width = 1 end>");
    EXPECT_EQ(FormValueText(items), "<\n  item\n    Width = 1\n  end>");

    TFormValue text = ParseFormValue(p);
    EXPECT_EQ(text.Text, "café");
    EXPECT_EQ(FormValueText(text, {.Ascii = true}), "'caf'#233");
    EXPECT_TRUE(p.IsIdent("next"));

    TFormParser q("Font.Style = [fsBold] end", "p.vfm");
    String line;
    AppendFormProperty(line, ParseFormProperty(q), 1);
    EXPECT_EQ(line, "  Font.Style = [fsBold]\n");
    EXPECT_TRUE(q.IsIdent("end"));
}

TEST(FormSyntax, ErrorsNameTheFileAndLine) {
    struct TErrorCase {
        const char* Input;
        const char* Message;
    };
    const TErrorCase cases[] = {
        {"", "e.vfm:1: Unexpected end of file"},
        {"object F: TForm\n  Caption = 'a'\n", "e.vfm:2: Unexpected end of file"},
        {"object F: TForm\n  Caption 'a'\nend\n", "e.vfm:2: '=' expected"},
        {"object F: TForm\n  Anchors = [akLeft, 'x']\nend\n", "e.vfm:2: Invalid set element"},
        {"object F: TForm\n  Anchors = [akLeft akTop]\nend\n", "e.vfm:2: ',' expected"},
        {"object F: TForm\n  Items = <\n    Width = 1>\nend\n", "e.vfm:3: 'item' expected"},
        {"object F: TForm\n  Caption = )\nend\n", "e.vfm:2: Invalid property value"},
        {"object F: TForm\n  object B: TButton [x]\n  end\nend\n", "e.vfm:2: Number expected"},
        {"object F: TForm\nend\nobject G: TForm\nend\n", "e.vfm:3: End of file expected"},
        {"property F: TForm\nend\n", "e.vfm:1: 'object' expected"},
        {"object F: TForm\n  Caption = 'open\nend\n", "e.vfm:2: Unterminated string"},
        {"object F: TForm\n  Data = {0A\n  0}\nend\n", "e.vfm:3: Invalid binary value"},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Input);
        try {
            ParseFormSyntax(c.Input, "e.vfm");
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(FormSyntax, DeepNestingIsAnErrorNotACrash) {
    // Neither text closes what it opens, so an error is due in any case. The point is that the
    // parser gets to raise it with 100000 lists or 10000 objects open, rather than running out of
    // stack.
    String lists = "object F: TForm\n  A = " + String(100000, '(') + "\nend\n";
    EXPECT_THROW(ParseFormSyntax(lists, "deep.vfm"), EParserError);
    String objects;
    for (int i = 0; i < 10000; ++i)
        objects += "object TA\n";
    EXPECT_THROW(ParseFormSyntax(objects, "deep.vfm"), EParserError);
}

// Every form file of the repository: printing is a fixed point of parsing.
TEST(FormSyntax, EveryFormOfTheRepositoryReadsBackFromItsPrint) {
    const fs::path source(VELTA_SOURCE_DIR);
    int forms = 0;
    // directory_iterator does not go into subdirectories, so tests/forms/syntax is listed beside
    // tests/forms. A directory that is not there throws and fails the test.
    for (const char* dir : {"tests/forms", "tests/forms/syntax", "tests/apps/data",
                            "examples/forms", "apps/gallery", "VeltaSamplesVclDb", "docs"})
        for (const auto& entry : fs::directory_iterator(source / dir)) {
            if (entry.path().extension() != ".vfm") continue;
            SCOPED_TRACE(entry.path().string());
            String bytes = Load(entry.path());
            TFormText text(bytes);
            TFormObject tree = ParseFormSyntax(text.Text(), entry.path().string());
            String printed = PrintFormSyntax(tree);
            // The tree must survive printing, which finds values that print steadily but wrongly.
            // The next check is for the layout.
            EXPECT_EQ(ParseFormSyntax(printed, "printed.vfm"), tree);
            EXPECT_EQ(PrintFormSyntax(ParseFormSyntax(printed, "printed.vfm")), printed);
            ++forms;
        }
    // Without a lower bound the test would pass on directories that hold no forms.
    EXPECT_GE(forms, 15);
}

TEST(FormSyntax, TheWritersOutputIsCanonical) {
    String text = Load(fs::path(VELTA_SOURCE_DIR) / "tests/forms/every-kind.vfm");
    std::unique_ptr<TComponent> form(ReadComponentText(text, "every-kind.vfm"));
    String written = WriteComponentText(form.get());
    // WriteComponentText starts from components and PrintFormSyntax from a tree, so this holds the
    // two to one layout.
    EXPECT_EQ(Canonical(written), written);
}

// ---------------------------------------------------------------- text decoding

TEST(FormText, Utf8IsViewedInPlaceAndOtherBytesReadAsWindows1252) {
    const String utf8 = "object F: TForm\n  Caption = 'Ação €'\nend\n";
    TFormText plain(utf8);
    EXPECT_EQ(plain.Encoding(), TFormEncoding::Utf8);
    // The same address means that nothing was copied: Text looks into utf8, which has to live as
    // long as plain is used.
    EXPECT_EQ(plain.Text().data(), utf8.data());

    const String withBom = "\xEF\xBB\xBF" + utf8;
    TFormText bom(withBom);
    EXPECT_EQ(bom.Encoding(), TFormEncoding::Utf8Bom);
    EXPECT_EQ(bom.Text(), utf8);

    // Every byte of 0x80-0x9F has its Windows-1252 character; undefined ones stay C1.
    TFormText legacy("'A\xE7\xE3o \x80 \x96 \x9F \x81 \xFF'");
    EXPECT_EQ(legacy.Encoding(), TFormEncoding::Windows1252);
    // 0x80, 0x96 and 0x9F become €, – and Ÿ. 0x81 has no character there and becomes U+0081, which
    // is C2 81 in UTF-8.
    EXPECT_EQ(legacy.Text(), "'Ação € – Ÿ \xC2\x81 ÿ'");
    EXPECT_STREQ(FormEncodingName(legacy.Encoding()), "Windows-1252");

    // Overlong forms, encoded surrogates, code points past U+10FFFF and cut
    // sequences are not UTF-8.
    for (const char* bytes :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xE2\x82", "\xBF"})
        EXPECT_EQ(TFormText(bytes).Encoding(), TFormEncoding::Windows1252) << bytes;
    // The last sequence is U+10FFFF, the highest code point there is. F4 90 80 80 above would be
    // the one after it, so the limit is tested from both sides.
    EXPECT_EQ(TFormText("\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF").Encoding(), TFormEncoding::Utf8);
}

TEST(FormText, AWindows1252FileReadsAsItsCharacters) {
    String bytes = Load(fs::path(VELTA_SOURCE_DIR) / "tests/forms/syntax/windows-1252.vfm");
    TFormText text(bytes);
    EXPECT_EQ(text.Encoding(), TFormEncoding::Windows1252);
    TFormObject root = ParseFormSyntax(text.Text(), "windows-1252.vfm");
    EXPECT_EQ(root.Properties[0].Value.Text, "Relatório de vendas – € 1.000");
    EXPECT_EQ(root.Children[0].Properties[0].Value.Text, "Ação");

    // The reader is given raw bytes here and does the decoding itself: F3 is ó and 80 is €.
    std::unique_ptr<TComponent> form(ReadComponentText(
        "object F: TSampleForm\r\n  Caption = 'Relat\xF3rio \x80'\r\nend", "legacy.vfm"));
    EXPECT_EQ(As<TSampleForm>(form.get())->Caption(), "Relatório €");
}

// ---------------------------------------------------------------- writing strings

TEST(FormWriterStrings, QuotedRunsAndCodes) {
    struct TCase {
        const char* Value;
        const char* Utf8;
        const char* Ascii;
    };
    // In Ascii a character above 127 leaves the quotes and becomes its UTF-16 units: é is #233,
    // and 😀 takes two codes. Bytes that are not UTF-8 are replaced one by one, so the two of the
    // cut sequence give #65533 twice. The literal with FF is split because b is a hex digit and
    // would be read as part of the escape.
    const TCase cases[] = {
        {"", "''", "''"},
        {"it's", "'it''s'", "'it''s'"},
        {"a\r\nb", "'a'#13#10'b'", "'a'#13#10'b'"},
        {"café", "'café'", "'caf'#233"},
        {"éa", "'éa'", "#233'a'"},
        {"При", "'При'", "#1055#1088#1080"},
        {"a😀", "'a😀'", "'a'#55357#56832"},
        {"€\t", "'€'#9", "#8364#9"},
        // Not UTF-8: written as U+FFFD so the file stays UTF-8.
        {"a\xFF"
         "b",
         "'a\xEF\xBF\xBD"
         "b'",
         "'a'#65533'b'"},
        {"\xE2\x82", "'\xEF\xBF\xBD\xEF\xBF\xBD'", "#65533#65533"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        String utf8, ascii;
        AppendQuotedString(utf8, c.Value);
        AppendQuotedString(ascii, c.Value, true);
        EXPECT_EQ(utf8, c.Utf8);
        EXPECT_EQ(ascii, c.Ascii);
        // Both read back as the same text.
        TFormParser p(ascii, "s.vfm");
        TFormParser q(utf8, "s.vfm");
        // The two are compared with each other and not with Value, since bytes that were replaced
        // do not come back.
        EXPECT_EQ(p.StringValue(), q.StringValue());
    }
}

TEST(FormWriterStrings, AsciiFormsHaveNoByteAbove127AndReadBackTheSame) {
    std::unique_ptr<TComponent> form(
        ReadComponentText("object F: TSampleForm\n  Caption = 'Ação 😀'\n  Letter = 'é'\n"
                          "  Lines.Strings = (\n    'Привет')\nend\n",
                          "u.vfm"));
    String ascii = WriteComponentText(form.get(), true);
    for (char c : ascii)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << ascii;
    EXPECT_NE(ascii.find("Caption = 'A'#231#227'o '#55357#56832"), String::npos) << ascii;
    std::unique_ptr<TComponent> again(ReadComponentText(ascii, "a.vfm"));
    // Both are written in the default form, so the characters behind the codes must be back, in
    // the string, the single character and the list.
    EXPECT_EQ(WriteComponentText(again.get()), WriteComponentText(form.get()));
}
