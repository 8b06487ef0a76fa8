/*
 * Checks two sides of component streaming: the property tables of the spinners and the bar chart,
 * and the text the form writer makes from them. The first tests query the tables directly through
 * Names and Written, which repeats the writer's decision in small. The later ones build a form in
 * memory, write it as text, cut single children out with Block, read the text back and write it
 * again. Equal text from both writes shows that nothing was lost or added. Children must be named
 * before writing, because Block and FindComponent look them up by name.
 */
#include "SpinnerTestSupport.h"

#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <vcl/Classes.h>
#include <vcl/ImgList.h>

#include <algorithm>

using namespace mvtest;

namespace {

// Helpers that ask a class or an object about its published properties. The tests that stream a
// whole form build their own local root and leave the fixture's Form alone.
class PublishedTables : public FormTest {
protected:
    // Keeps the table's own order and includes inherited entries, so two classes can be compared
    // by their whole lists.
    static std::vector<String> Names(TClass C) {
        std::vector<String> v;
        for (PPropInfo p : GetPropList(C))
            v.push_back(p->Name);
        return v;
    }
    // Stored as the writer decides: stored, and differing from a declared default.
    static bool Written(const TObject* O, const char* Name) {
        // An unknown name records a test failure and then counts as not written, so a misspelt
        // property is reported instead of dereferencing null.
        PPropInfo p = GetPropInfo(O, Name);
        EXPECT_NE(nullptr, p) << Name;
        if (!p || !p->IsStored(O)) return false;
        // The order of the checks matters: a property without a default, or one flagged
        // StoredAtDefault, is written whatever its value. The comparison below is reached just for
        // properties that declare a default, and it reads them as ordinals.
        if (!p->HasDefault || p->StoredAtDefault) return true;
        return GetOrdProp(O, Name) != p->Default;
    }
};

// True when Wanted appears in All in the same relative order. Other names may stand in between, so
// new properties do not break a caller as long as the order holds.
bool InOrder(const std::vector<String>& All, const std::vector<String>& Wanted) {
    auto it = All.begin();
    for (const String& w : Wanted) {
        it = std::find(it, All.end(), w);
        if (it == All.end()) return false;
    }
    return true;
}

} // namespace

TEST_F(PublishedTables, TheSpinnerPublishesItsPropertiesInOrder) {
    const auto names = Names(ClassOf<TMvSpinner>());
    EXPECT_TRUE(
        InOrder(names, {"ButtonColor", "ButtonWidth", "Increment",      "Value",       "OnChange",
                        "OnChanging",  "Color",       "DragCursor",     "DragMode",    "Enabled",
                        "Font",        "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",
                        "TabOrder",    "TabStop",     "Visible",        "OnClick",     "OnDragDrop",
                        "OnDragOver",  "OnEndDrag",   "OnEnter",        "OnExit",      "OnKeyDown",
                        "OnKeyPress",  "OnKeyUp",     "OnMouseDown",    "OnMouseMove", "OnMouseUp",
                        "OnStartDrag"}));
    EXPECT_EQ(TypeInfo_TColor(), GetPropInfo(ClassOf<TMvSpinner>(), "ButtonColor")->PropType);
    // The cursor spinner derives directly from TMvSpinner and publishes nothing of its own, so the
    // two lists are equal in full, not merely in order.
    EXPECT_EQ(ClassOf<TMvSpinner>(), ClassOf<TMvCursorSpinner>()->Parent);
    EXPECT_EQ(Names(ClassOf<TMvSpinner>()), Names(ClassOf<TMvCursorSpinner>()));
}

TEST_F(PublishedTables, AFreshSpinnerWritesValueAndParentColorOnly) {
    auto* s = Add<TMvCursorSpinner>("Spin1");
    EXPECT_TRUE(Written(s, "Value"));       // no default: always
    EXPECT_TRUE(Written(s, "ParentColor")); // default true, set false
    EXPECT_FALSE(GetOrdProp(s, "ParentColor"));
    for (const char* n :
         {"ButtonColor", "ButtonWidth", "Increment", "Color", "DragCursor", "DragMode", "Enabled",
          "Height", "HelpContext", "ParentShowHint", "TabStop", "Visible", "Width"})
        EXPECT_FALSE(Written(s, n)) << n;
    // Moving a property off its default is enough to have it written: 24 and -2 both differ from
    // the declared defaults that were just seen to be skipped.
    s->SetButtonWidth(24);
    s->SetIncrement(-2);
    EXPECT_TRUE(Written(s, "ButtonWidth"));
    EXPECT_TRUE(Written(s, "Increment"));
    // Writes through the property table and reads through the method, so the entry has to be wired
    // to the same value.
    SetOrdProp(s, "Value", 12);
    EXPECT_EQ(12, s->Value());
}

TEST_F(PublishedTables, BarsAlwaysWriteColourAndValue) {
    // The whole list is compared here, so a property added to the bar breaks this line.
    EXPECT_EQ((std::vector<String>{"Caption", "Color", "Value"}), Names(ClassOf<TMvBar>()));
    auto* c = Add<TMvBarChart>("Chart1");
    TMvBar* bar = c->Bars()->Add();
    EXPECT_TRUE(Written(bar, "Color"));
    EXPECT_TRUE(Written(bar, "Value"));
    EXPECT_TRUE(InOrder(Names(ClassOf<TMvBarChart>()), {"Bars", "ShowCaptions", "Font"}));
    EXPECT_FALSE(Written(c, "ShowCaptions"));
    // The property hands out the chart's own collection, not a copy.
    EXPECT_EQ(c->Bars(), GetObjectProp(c, "Bars"));
}

namespace {

// The text the form writer gives for the child Name of Root, up to its "end".
String Block(const String& Text, const String& Name) {
    // The two leading spaces pick a direct child of the root, and the colon keeps a name from
    // matching a longer one that starts with it.
    const auto at = Text.find("  object " + Name + ":");
    if (at == String::npos) return "(no " + Name + ")";
    // Exactly two spaces before "end" close the child; the "end" of a bar item is indented by six
    // and is passed over. The marker is 7 characters long, hence end + 7 to keep it in the result.
    const auto end = Text.find("\n  end\n", at);
    return Text.substr(at, end + 7 - at);
}

} // namespace

// Through the real writer and back: what is always stored, what never is, and
// the bars item by item.
TEST_F(PublishedTables, TheTextFormWriterFollowsThePublishedTables) {
    TForm root(nullptr);
    root.SetName("StreamForm");
    Integer top = 0;
    // Adds 30 before use, so the four controls land at 30, 60, 90 and 120, the Top values in the
    // expected text.
    auto add = [&](auto* C, const char* Name) {
        C->SetName(Name);
        C->SetLeft(8);
        C->SetTop(top += 30);
        C->SetParent(&root);
        return C;
    };
    add(new TMvSpinner(&root), "spnPlain");
    add(new TMvImageListSpinner(&root), "spnNoList");
    auto* styled = add(new TMvStyleSpinner(&root), "spnStyled");
    auto* chart = add(new TMvBarChart(&root), "chtBars");
    // The list has an owner but no parent. It needs a name, since the spinner's Images line refers
    // to it by that name.
    auto* list = new TImageList(&root);
    list->SetName("imlButtons");
    styled->SetImages(list);
    styled->SetImageIndexPlus(3);
    styled->SetVclStyleAware(false);
    // An empty caption leaves the first item without a Caption line; the second item shows one.
    chart->AddBar(5, clHighlight, "");
    chart->AddBar(-7, clRed, "Q1");

    const String text = WriteComponentText(&root);
    // Value and ParentColor appear although nothing set them. Width, Height and the other
    // properties at their defaults stay out.
    EXPECT_EQ("  object spnPlain: TMvSpinner\n"
              "    Left = 8\n"
              "    Top = 30\n"
              "    Value = 0\n"
              "    ParentColor = False\n"
              "    TabOrder = 0\n"
              "  end\n",
              Block(text, "spnPlain"));
    // Both image indexes are written at -1, while the unset Images reference leaves no line.
    EXPECT_EQ("  object spnNoList: TMvImageListSpinner\n"
              "    Left = 8\n"
              "    Top = 60\n"
              "    Value = 0\n"
              "    ParentColor = False\n"
              "    TabOrder = 1\n"
              "    ImageIndexMinus = -1\n"
              "    ImageIndexPlus = -1\n"
              "  end\n",
              Block(text, "spnNoList"));
    EXPECT_EQ("  object spnStyled: TMvStyleSpinner\n"
              "    Left = 8\n"
              "    Top = 90\n"
              "    Value = 0\n"
              "    ParentColor = False\n"
              "    TabOrder = 2\n"
              "    Images = imlButtons\n"
              "    ImageIndexMinus = -1\n"
              "    ImageIndexPlus = 3\n"
              "    VclStyleAware = False\n"
              "  end\n",
              Block(text, "spnStyled"));
    EXPECT_EQ("  object chtBars: TMvBarChart\n"
              "    Left = 8\n"
              "    Top = 120\n"
              "    Width = 200\n"
              "    Height = 100\n"
              "    Bars = <\n"
              "      item\n"
              "        Color = clHighlight\n"
              "        Value = 5\n"
              "      end\n"
              "      item\n"
              "        Caption = 'Q1'\n"
              "        Color = clRed\n"
              "        Value = -7\n"
              "      end>\n"
              "  end\n",
              Block(text, "chtBars"));

    // And back: a new form reads the same values, the reference resolved.
    std::unique_ptr<TComponent> copy(ReadComponentText(text, "stream.vfm"));
    auto* s = dynamic_cast<TMvStyleSpinner*>(copy->FindComponent("spnStyled"));
    ASSERT_NE(nullptr, s);
    // The reference must lead to the list inside the copy, not to the one in the original form.
    EXPECT_EQ(copy->FindComponent("imlButtons"), s->Images());
    EXPECT_EQ(3, s->ImageIndexPlus());
    EXPECT_FALSE(s->VclStyleAware());
    EXPECT_FALSE(s->ParentColor());
    auto* c = dynamic_cast<TMvBarChart*>(copy->FindComponent("chtBars"));
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(2, c->Bars()->Count());
    EXPECT_EQ("Q1", c->Bars()->Items(1)->Caption());
    EXPECT_EQ(-7, c->Bars()->Items(1)->Value());
    EXPECT_EQ(text, WriteComponentText(copy.get()));
}

// A spinner set to follow its parent's colour, and fonts edited and put back to
// the parent's (neither class publishes ParentFont), read back as written.
TEST_F(PublishedTables, ParentColorAndFontsPutBackReadBackAsWritten) {
    TForm root(nullptr);
    root.SetName("StreamForm");
    auto* following = new TMvSpinner(&root);
    following->SetName("spnFollowing");
    following->SetParent(&root);
    following->SetParentColor(true);
    // One spinner and one chart go through the same steps; the root owns both and frees them.
    for (TControl* c : {static_cast<TControl*>(new TMvSpinner(&root)),
                        static_cast<TControl*>(new TMvBarChart(&root))}) {
        c->SetName(c->ClassName() == "TMvSpinner" ? "spnFont" : "chtFont");
        c->SetParent(&root);
        const Integer size = c->Font()->Size();
        // Two real changes that end at the starting size. A writer that went by "was touched"
        // instead of by value would leave Font lines in the text.
        c->Font()->SetSize(size + 2);
        c->Font()->SetSize(size);
    }

    const String text = WriteComponentText(&root);
    EXPECT_NE(Block(text, "spnFollowing").find("    ParentColor = True\n"), String::npos);
    EXPECT_NE(Block(text, "spnFont").find("    ParentColor = False\n"), String::npos);
    EXPECT_EQ(text.find("    Font."), String::npos) << text;
    std::unique_ptr<TComponent> copy(ReadComponentText(text, "stream.vfm"));
    auto* s = dynamic_cast<TMvSpinner*>(copy->FindComponent("spnFollowing"));
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(s->ParentColor());
    EXPECT_EQ(text, WriteComponentText(copy.get()));
}

// Bars is always stored: an empty chart says so, and reading that empties a chart
// that had bars.
TEST_F(PublishedTables, AChartWithoutBarsStoresAnEmptyList) {
    TForm root(nullptr);
    root.SetName("StreamForm");
    auto* chart = new TMvBarChart(&root);
    chart->SetName("chtBars");
    chart->SetParent(&root);
    const String text = WriteComponentText(&root);
    // Zero positions are written too, and the empty collection is spelled "<>" instead of being
    // left out.
    EXPECT_EQ("  object chtBars: TMvBarChart\n"
              "    Left = 0\n"
              "    Top = 0\n"
              "    Width = 200\n"
              "    Height = 100\n"
              "    Bars = <>\n"
              "  end\n",
              Block(text, "chtBars"));

    chart->AddBar(7, clRed, "Q1");
    // Reads into the existing root. The chart pointer is used afterwards, so the named child has
    // to be updated in place, and "Bars = <>" has to remove the bar added above.
    ReadComponentText(&root, text, "stream.vfm");
    EXPECT_EQ(0, chart->Bars()->Count());
    EXPECT_EQ(text, WriteComponentText(&root));
}
