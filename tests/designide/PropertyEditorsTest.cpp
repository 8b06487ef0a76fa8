// Every property editor class: its values, attributes and text round trip.
#include "DesignTestSupport.h"

#include <vcl/StdCtrls.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

using enum TPropertyAttribute;

// One row of the table drives one run of the parameterized test. A null Input skips writing, and
// Shown is then compared with the value the fresh probe already has, as in the Name, Font, Lines
// and Items rows. An empty string is not null: the Letter row whose Refused is "" expects
// SetValue("") to throw.
struct TEditorCase {
    const char* Prop;
    const char* Editor;
    const char* Attributes;
    const char* Input;               // set through SetValue
    const char* Shown;               // GetValue afterwards (and reads back the same)
    const char* Refused;             // text SetValue rejects; null when none applies
    // Left empty, this leaves the list's contents unchecked, because the test cuts the real list
    // to this length before comparing.
    std::vector<String> FirstValues; // the first entries of GetValues
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// row, for example "Small <- 255". The null check is needed because streaming a null char pointer
// is undefined.
void PrintTo(const TEditorCase& C, std::ostream* Os) {
    *Os << C.Prop << " <- " << (C.Input ? C.Input : "(none)");
}

class PropertyEditors : public DesignTest, public ::testing::WithParamInterface<TEditorCase> {};

// Runs each row through the same steps in order: static facts of the editor, the write and round
// trip, the refused text, then the value list. Later steps see the value left by the earlier ones,
// so the refusal check compares against the written value and not the initial one.
TEST_P(PropertyEditors, ValuesAttributesAndRoundTrip) {
    const TEditorCase& c = GetParam();
    auto* probe = AddProbe("Probe1");
    // The Buddy row needs this second probe: it writes "Probe2" and expects both probes in the
    // value list.
    AddProbe("Probe2");
    IPropertyPtr prop = Props({probe})[c.Prop];
    // An assertion, not an expectation, since the lines below dereference prop.
    ASSERT_TRUE(prop) << c.Prop;
    EXPECT_EQ(prop->EditorClassName(), c.Editor);
    EXPECT_EQ(PropertyAttributesToString(prop->GetAttributes()), c.Attributes);
    EXPECT_EQ(prop->GetComponent(0), probe);
    EXPECT_EQ(prop->PropCount(), 1);
    if (c.Input) {
        // The Styles rows list paReadOnly and still expect this call to succeed, so the attribute
        // alone does not stop a write made through SetValue.
        prop->SetValue(c.Input);
        EXPECT_EQ(prop->GetValue(), c.Shown);
        // Checked before the second SetValue, so it covers exactly one edit; whether writing back
        // the same text counts as another is left open.
        EXPECT_EQ(Designer->ModifiedCount, 1);
        // The displayed text must itself be valid input. For Ratio, "-2.5e10" is shown as
        // "-25000000000", and that longer form has to parse back to the same value.
        prop->SetValue(prop->GetValue());
        EXPECT_EQ(prop->GetValue(), c.Shown);
    } else {
        EXPECT_EQ(prop->GetValue(), c.Shown);
    }
    if (c.Refused) {
        // Kept as a copy so that a throwing SetValue can be shown to leave the property as it was,
        // not half changed.
        const String before = prop->GetValue();
        EXPECT_ANY_THROW(prop->SetValue(c.Refused));
        EXPECT_EQ(prop->GetValue(), before);
    }
    auto values = Values(prop);
    // Must come before the resize, which would otherwise pad a list that is too short with empty
    // strings.
    ASSERT_GE(values.size(), c.FirstValues.size());
    values.resize(c.FirstValues.size());
    EXPECT_EQ(values, c.FirstValues);
}

// These texts are compared with the whole result of PropertyAttributesToString, so the order and
// spacing of the names matter as much as the set itself.
const char* const MultiRevert = "[paMultiSelect, paRevertable]";
const char* const List = "[paValueList, paMultiSelect, paSortList, paRevertable]";

// The numeric rows sit on the limits: Small takes 255 and refuses 256, Index takes 2147483647 and
// refuses one more. Test names must be unique within the suite, and Letter, Ratio, Styles and
// Color each appear twice, so the generator at the end appends the row index, giving Letter3 and
// Letter4.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PropertyEditors,
    ::testing::Values(
        TEditorCase{"Count", "TIntegerProperty", MultiRevert, " -42", "-42", "4x", {}},
        TEditorCase{"Small", "TIntegerProperty", MultiRevert, "255", "255", "256", {}},
        TEditorCase{
            "Index", "TIntegerProperty", MultiRevert, "2147483647", "2147483647", "2147483648", {}},
        TEditorCase{"Letter", "TCharProperty", MultiRevert, "#9", "#9", "ab", {}},
        TEditorCase{"Letter", "TCharProperty", MultiRevert, "z", "z", "", {}},
        TEditorCase{"Kind",
                    "TEnumProperty",
                    List,
                    "pklarge",
                    "pkLarge",
                    "pkHuge",
                    {"pkNone", "pkSmall", "pkLarge"}},
        TEditorCase{"Flag",
                    "TBoolProperty",
                    "[paValueList, paMultiSelect, paRevertable]",
                    "true",
                    "True",
                    "yes",
                    {"False", "True"}},
        TEditorCase{"Ratio", "TFloatProperty", MultiRevert, "0.1", "0.1", "1,5", {}},
        TEditorCase{"Ratio", "TFloatProperty", MultiRevert, "-2.5e10", "-25000000000", "nan", {}},
        TEditorCase{"Text", "TStringProperty", MultiRevert, " it's ", " it's ", nullptr, {}},
        TEditorCase{"Caption",
                    "TCaptionProperty",
                    "[paMultiSelect, paAutoUpdate, paRevertable]",
                    "&Save",
                    "&Save",
                    nullptr,
                    {}},
        TEditorCase{
            "Name", "TComponentNameProperty", "[paRevertable]", nullptr, "Probe1", nullptr, {}},
        TEditorCase{"Styles",
                    "TSetProperty",
                    "[paSubProperties, paMultiSelect, paReadOnly, paRevertable]",
                    "[ fsItalic, fsBold ]",
                    "[fsBold,fsItalic]",
                    "[fsHeavy]",
                    {}},
        TEditorCase{"Styles",
                    "TSetProperty",
                    "[paSubProperties, paMultiSelect, paReadOnly, paRevertable]",
                    "[]",
                    "[]",
                    "fsBold",
                    {}},
        TEditorCase{"Color",
                    "TColorProperty",
                    "[paValueList, paMultiSelect, paRevertable]",
                    "clred",
                    "clRed",
                    "notacolour",
                    {"clBlack", "clMaroon", "clGreen"}},
        TEditorCase{"Color",
                    "TColorProperty",
                    "[paValueList, paMultiSelect, paRevertable]",
                    "$00123456",
                    "$00123456",
                    nullptr,
                    {}},
        TEditorCase{"Cursor",
                    "TCursorProperty",
                    List,
                    "crHandPoint",
                    "crHandPoint",
                    "crNope",
                    {"crDefault", "crNone", "crArrow"}},
        TEditorCase{"Font",
                    "TFontProperty",
                    "[paSubProperties, paMultiSelect, paReadOnly]",
                    nullptr,
                    "(TFont)",
                    nullptr,
                    {}},
        TEditorCase{"Lines",
                    "TStringListProperty",
                    "[paDialog, paMultiSelect, paReadOnly]",
                    nullptr,
                    "(TStrings)",
                    nullptr,
                    {}},
        TEditorCase{"Items",
                    "TCollectionProperty",
                    "[paDialog, paReadOnly]",
                    nullptr,
                    "(TCollection)",
                    nullptr,
                    {}},
        TEditorCase{"Buddy",
                    "TComponentProperty",
                    "[paValueList, paMultiSelect, paSortList, paRevertable, paReference]",
                    "Probe2",
                    "Probe2",
                    "Form1",
                    {"Probe1", "Probe2"}},
        TEditorCase{"OnClick",
                    "TMethodProperty",
                    List,
                    "Probe1Click",
                    "Probe1Click",
                    "1abc",
                    {"Probe1Click"}}),
    [](const auto& Info) { return String(Info.param.Prop) + std::to_string(Info.index); });

// Expanding a set property yields one Boolean editor per possible member, each spanning the whole
// selection. Writing one of them must touch that member alone in each object.
TEST_F(DesignTest, SetPropertyOffersOneElementPerMember) {
    auto* a = AddProbe("A");
    auto* b = AddProbe("B");
    a->SetStyles({TFontStyle::fsBold});
    b->SetStyles({TFontStyle::fsBold, TFontStyle::fsItalic});
    std::vector<IPropertyPtr> elements;
    Props({a, b})["Styles"]->GetProperties([&](const IPropertyPtr& P) { elements.push_back(P); });
    ASSERT_EQ(elements.size(), 4u);
    std::vector<String> names;
    // Builds entries such as "fsItalic=False?", where the question mark means the objects
    // disagree. Here A lacks fsItalic and B has it, and the value shown is that of A, the first
    // one selected.
    for (auto& e : elements)
        names.push_back(e->GetName() + "=" + e->GetValue() + (e->AllEqual() ? "" : "?"));
    EXPECT_THAT(names, ElementsAre("fsBold=True", "fsItalic=False?", "fsUnderline=False",
                                   "fsStrikeOut=False"));
    EXPECT_EQ(elements[0]->EditorClassName(), "TSetElementProperty");
    EXPECT_EQ(PropertyAttributesToString(elements[0]->GetAttributes()),
              "[paValueList, paMultiSelect, paSortList]");
    EXPECT_THAT(Values(elements[2]), ElementsAre("False", "True"));
    // Each object keeps its other members.
    elements[2]->SetValue("True");
    EXPECT_EQ(a->Styles(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
    EXPECT_EQ(b->Styles(),
              (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}));
    EXPECT_THROW(elements[2]->SetValue("maybe"), EPropertyError);
}

// A selection of two classes: each object's set is read and written through its
// own class's property (the sanitizer build sees a wrong one).
TEST_F(DesignTest, SetElementsOfAMixedSelectionUseEachObjectsOwnProperty) {
    auto* button = new TButton(Form.get());
    auto* edit = new TEdit(Form.get());
    button->SetParent(Form.get());
    edit->SetParent(Form.get());
    // Gives the edit akRight, which the button lacks, so the akRight element starts out unequal
    // across the two classes.
    edit->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
    std::vector<IPropertyPtr> elements;
    Props({button, edit})["Anchors"]->GetProperties(
        [&](const IPropertyPtr& P) { elements.push_back(P); });
    // The elements are indexed below, so the count has to be settled first.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[2]->GetName(), "akRight");
    EXPECT_FALSE(elements[2]->AllEqual());
    elements[2]->SetValue("True");
    EXPECT_TRUE(elements[2]->AllEqual());
    // The button is the object whose set had to change; the edit already contained akRight.
    EXPECT_TRUE(button->Anchors().Contains(TAnchorKind::akRight));
}

// Expanding a class property over two probes gives editors for the properties of both fonts at
// once, so one write through the Name editor reaches each font.
TEST_F(DesignTest, ClassPropertiesOfferTheObjectsProperties) {
    auto* a = AddProbe("A");
    auto* b = AddProbe("B");
    std::vector<String> subs;
    Props({a, b})["Font"]->GetProperties(
        [&](const IPropertyPtr& P) { subs.push_back(P->GetName() + ":" + P->EditorClassName()); });
    EXPECT_THAT(subs, ::testing::IsSupersetOf({"Name:TFontNameProperty", "Color:TColorProperty",
                                               "Style:TSetProperty"}));
    // Declared outside the callback so the shared pointer keeps the editor usable after the
    // enumeration has ended.
    IPropertyPtr name;
    Props({a, b})["Font"]->GetProperties([&](const IPropertyPtr& P) {
        if (P->GetName() == "Name") name = P;
    });
    name->SetValue("DejaVu Sans Mono");
    EXPECT_EQ(a->Font()->Name(), "DejaVu Sans Mono");
    EXPECT_EQ(b->Font()->Name(), "DejaVu Sans Mono");
    EXPECT_THAT(Values(name), ::testing::Contains("DejaVu Sans"));
    EXPECT_EQ(PropertyAttributesToString(name->GetAttributes()),
              "[paValueList, paMultiSelect, paSortList, paRevertable]");
}

TEST_F(DesignTest, ComponentPropertiesNameCompatibleComponentsOfTheRoot) {
    auto* a = AddProbe("A");
    AddProbe("B");
    auto* button = new TButton(Form.get());
    button->SetName("Button1");
    EXPECT_THAT(Values(Props({a})["Buddy"]), ElementsAre("A", "B")); // TProbe only
    EXPECT_THAT(Values(Props({a})["Link"]), ElementsAre("A", "B", "Button1"));
    // The same editor is kept through the writes below, so its GetValue has to follow the object's
    // current link, including after it is cleared.
    auto link = Props({a})["Link"];
    link->SetValue("Button1");
    EXPECT_EQ(a->Link(), button);
    EXPECT_EQ(link->GetValue(), "Button1");
    EXPECT_THROW(Props({a})["Buddy"]->SetValue("Button1"), EPropertyError); // wrong class
    EXPECT_THROW(link->SetValue("Nobody"), EPropertyError);
    // Empty text is a valid value meaning no component, unlike "Nobody", which names nothing and
    // throws.
    link->SetValue("");
    EXPECT_EQ(a->Link(), nullptr);
    EXPECT_EQ(link->GetValue(), "");
}

// Follows an event from unassigned to created, shared, renamed and cleared. The steps build on
// each other: the value list checked later depends on which handlers earlier steps made.
TEST_F(DesignTest, MethodPropertiesCreateRenameAndClearHandlers) {
    auto* a = AddProbe("Button1");
    auto* b = AddProbe("Button2");
    auto click = Props({a})["OnClick"];
    EXPECT_EQ(click->GetValue(), "");
    // Edit makes the usual name, has the designer create the handler and show it.
    click->Edit();
    EXPECT_EQ(click->GetValue(), "Button1Click");
    ASSERT_TRUE(a->OnClick());
    EXPECT_EQ(a->OnClick().MethodName(), "Button1Click");
    // The handler is bound to the form, not to the probe whose event it serves.
    EXPECT_EQ(a->OnClick().Data(), Form.get());
    a->OnClick()(a); // a handler without code runs and does nothing
    EXPECT_THAT(Designer->Shown, ElementsAre("Button1Click", "Button1Click"));
    // An existing handler is shared; a new name for a sole user renames it.
    Props({b})["OnClick"]->SetValue("Button1Click");
    EXPECT_EQ(b->OnClick().MethodName(), "Button1Click");
    Props({b})["OnChange"]->SetValue("Changed");
    // Button2's OnChange is the one user of "Changed", so this renames that handler instead of
    // adding another. That is why the list below holds "Renamed" and no longer "Changed".
    Props({b})["OnChange"]->SetValue("Renamed");
    EXPECT_EQ(b->OnChange().MethodName(), "Renamed");
    EXPECT_THAT(Designer->Log, ::testing::Contains("rename Changed Renamed"));
    EXPECT_THAT(Values(click), ElementsAre("Button1Click", "Renamed"));
    // Both share the click handler.
    EXPECT_TRUE(Props({a, b})["OnClick"]->AllEqual());
    // The space keeps this from being an identifier, so it cannot name a method.
    EXPECT_THROW(click->SetValue("no good"), EPropertyError);
    click->SetValue("");
    EXPECT_FALSE(a->OnClick());
    // The root's handlers carry its kind, not its number.
    auto* frame = new TEventProbe(Form.get());
    frame->SetName("Probe7");
    auto enter = Props({frame})["OnEnter"];
    // The cast reaches GetFormMethodName on the concrete editor. The expected name joins the
    // component's name, digit included, with the event name without its "On": "Probe7" and
    // "OnEnter" give "Probe7Enter".
    EXPECT_EQ(std::dynamic_pointer_cast<TMethodProperty>(enter)->GetFormMethodName(),
              "Probe7Enter");
}

TEST_F(DesignTest, ColorEntriesAreDrawnWithASwatch) {
    auto* a = AddProbe("A");
    auto color = Props({a})["Color"];
    // A borrowed view of the editor, valid only while color holds it.
    auto* drawing = dynamic_cast<ICustomPropertyListDrawing*>(color.get());
    ASSERT_TRUE(drawing);
    TBitmap bmp;
    bmp.SetSize(120, 16);
    TCanvas* canvas = bmp.Canvas();
    // Both are passed in with a starting size and adjusted by the calls: the width must grow
    // beyond 50 to make room for the swatch, while the height stays at 16.
    Integer w = 50, h = 16;
    drawing->ListMeasureWidth("clRed", canvas, w);
    drawing->ListMeasureHeight("clRed", canvas, h);
    EXPECT_GT(w, 50);
    EXPECT_EQ(h, 16);
    drawing->ListDrawValue("clRed", canvas, {0, 0, 120, 16}, true);
    EXPECT_EQ(canvas->Pixels(8, 8), clRed);                     // inside the swatch
    EXPECT_EQ(canvas->Pixels(1, 1), clBlack);                   // its frame
    // Near the right edge, clear of both swatch and text, so it shows the background. System
    // colours such as clHighlight must go through ColorToRGB before they can match a pixel.
    EXPECT_EQ(canvas->Pixels(118, 1), ColorToRGB(clHighlight)); // the selected text cell
    // Draws over the selected version on the same bitmap, so the highlight has to be fully
    // repainted.
    drawing->ListDrawValue("clRed", canvas, {0, 0, 120, 16}, false);
    EXPECT_EQ(canvas->Pixels(118, 1), ColorToRGB(clWindow));
}

// The shared drawing routine is tested the same way without a swatch: the pixel at 58 of 60 lies
// past the short text, and the second call must replace the highlight left by the first.
TEST_F(DesignTest, DefaultListDrawingUsesTheSelectionColours) {
    TBitmap bmp;
    bmp.SetSize(60, 16);
    DefaultPropertyListDrawValue("Wg", bmp.Canvas(), {0, 0, 60, 16}, true, 0);
    EXPECT_EQ(bmp.Canvas()->Pixels(58, 1), ColorToRGB(clHighlight));
    DefaultPropertyListDrawValue("Wg", bmp.Canvas(), {0, 0, 60, 16}, false, 0);
    EXPECT_EQ(bmp.Canvas()->Pixels(58, 1), ColorToRGB(clWindow));
}

} // namespace
