// Reading users' forms in keeping mode: application roots, handlers without code,
// placeholders for unknown classes and unknown properties, all written back as read.
#include "ControlsTestSupport.h"
#include "TextFormClasses.h"

#include <vcl/Classes.h>
#include <vcl/Forms.h>
#include <vcl/Menus.h>
#include <vcl/StdCtrls.h>
#include <vcl/classes/FormReader.h>
#include <vcl/classes/FormSyntax.h>
#include <vcl/classes/FormText.h>

#include <filesystem>

using namespace vcl;
using namespace vcltest;

namespace {

const String RealWorld = String(VELTA_SOURCE_DIR) + "/tests/forms/real-world/";

// The unique_ptr owns the root, so a test drops the whole tree when it ends.
std::unique_ptr<TComponent> Keep(const String& Text, const String& FileName = "user.vfm") {
    return std::unique_ptr<TComponent>(
        ReadComponentText(Text, FileName, nullptr, TFormReadMode::rmKeep));
}

std::unique_ptr<TComponent> KeepFile(const String& Name) {
    return std::unique_ptr<TComponent>(
        ReadComponentFile(RealWorld + Name, nullptr, TFormReadMode::rmKeep));
}

// Follows a path such as Frame1.Edit1, looking up each part among the components of the one found
// before it. A missing part ends the walk with null, and an empty path gives Root itself.
TComponent* Find(TComponent* Root, const char* Path) {
    TComponent* c = Root;
    std::string_view rest(Path);
    while (c && !rest.empty()) {
        std::size_t dot = rest.find('.');
        c = c->FindComponent(String(rest.substr(0, dot)));
        // The last part has no dot and must leave rest empty: npos + 1 wraps to 0, so substr would
        // give the same part again.
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return c;
}

// What this library's controls still store their own way: labels the size their
// text takes here.
bool StoredOtherwise(const TFormObject& Object, const TFormProperty& Property) {
    return SameText(Object.ClassName, "TLabel") &&
           (SameText(Property.Name, "Width") || SameText(Property.Name, "Height"));
}

// Every property of In (and of its children, found by name and class) is in Out
// with the same value; Where names the object in failures.
void ExpectPropertiesKept(const TFormObject& In, const TFormObject& Out, const String& Where) {
    // The check goes one way: a property that Out has beyond those of In is no failure.
    for (const TFormProperty& p : In.Properties) {
        if (StoredOtherwise(In, p)) continue;
        bool found = false;
        for (const TFormProperty& q : Out.Properties)
            if (SameText(p.Name, q.Name)) {
                found = true;
                EXPECT_EQ(FormValueText(q.Value), FormValueText(p.Value))
                    << Where << "." << p.Name << " (line " << p.Line << ")";
            }
        EXPECT_TRUE(found) << Where << "." << p.Name << " (line " << p.Line << ") is lost";
    }
    // Marks the children of Out that have found their match. Two unnamed children of one class and
    // index would otherwise both match the first, and the loss of the second would go unseen.
    std::vector<bool> taken(Out.Children.size());
    for (const TFormObject& child : In.Children) {
        std::size_t i = 0;
        while (i < Out.Children.size() &&
               (taken[i] || !SameText(Out.Children[i].Name, child.Name) ||
                !SameText(Out.Children[i].ClassName, child.ClassName) ||
                Out.Children[i].Kind != child.Kind || Out.Children[i].Index != child.Index))
            ++i;
        if (i == Out.Children.size()) {
            ADD_FAILURE() << Where << "." << child.Name << ": " << child.ClassName << " is lost";
            continue;
        }
        taken[i] = true;
        ExpectPropertiesKept(child, Out.Children[i], Where + "." + child.Name);
    }
}

// Shows the root as velta render does: a control in a form of its own, a form as it is.
void Render(TComponent* Root) {
    // A host for roots that are not forms. A root that is no control either, such as a data
    // module, leaves it empty, and the empty form is shown.
    auto host = std::make_unique<TForm>(nullptr);
    TCustomForm* form = dynamic_cast<TCustomForm*>(Root);
    if (!form) {
        form = host.get();
        if (auto* control = dynamic_cast<TControl*>(Root)) control->SetParent(host.get());
    }
    form->Show();
    Application->ProcessMessages();
    // The control leaves the host before the host is destroyed at the end of this function, since
    // Root still belongs to the caller.
    if (auto* control = dynamic_cast<TControl*>(Root); control && !dynamic_cast<TCustomForm*>(Root))
        control->SetParent(nullptr);
}

class FormKeeping : public HeadlessTest {};
class RealWorldForms : public HeadlessTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

// Each form parses, dumps, renders and dumps again identically, and loses no line.
TEST_P(RealWorldForms, ReadWriteAndReadAgainChangeNothing) {
    const String file = RealWorld + GetParam();
    TFileStream stream(file, fmOpenRead);
    const String bytes = stream.ReadAll();
    // Parsed without making any component, this tree is the measure of what the file says.
    // TFormText comes first because a file may be in Windows-1252, and it turns that into UTF-8
    // for the parser.
    const TFormObject input = ParseFormSyntax(TFormText(bytes).Text(), file);
    auto root = KeepFile(GetParam());
    const String once = WriteComponentText(root.get());
    Render(root.get());
    auto again = Keep(once, "once.vfm");
    EXPECT_EQ(WriteComponentText(again.get()), once);
    // The text comparison would pass if both writings lost the same line. Comparing with the tree
    // of the file itself finds that.
    ExpectPropertiesKept(input, ParseFormSyntax(once, "once.vfm"), input.Name);
}

INSTANTIATE_TEST_SUITE_P(FormKeeping, RealWorldForms,
                         ::testing::Values("customers.vfm", "order-edit.vfm", "data-module.vfm",
                                           "contact-frame.vfm", "syntax-items.vfm",
                                           "legacy-1252-crlf.vfm"),
                         [](const auto& Info) {
                             // GoogleTest takes only letters, digits and underscores in the names
                             // of parameterized tests: order-edit.vfm becomes order_edit.
                             String n = Info.param;
                             n = n.substr(0, n.find('.'));
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST_F(FormKeeping, ApplicationRootsReportTheirClassAndBehaveAsTheKindTheFileShows) {
    struct Case {
        const char* File;
        TClass Kind;
        const char* ClassName;
    };
    for (const Case& c : {Case{"customers.vfm", ClassOf<TForm>(), "TFrmCustomers"},
                          Case{"order-edit.vfm", ClassOf<TForm>(), "TFrmOrderEdit"},
                          Case{"contact-frame.vfm", ClassOf<TFrame>(), "TFraContact"},
                          Case{"data-module.vfm", ClassOf<TComponent>(), "TDmMain"}}) {
        auto root = KeepFile(c.File);
        // The root reports the class named in the file though no such class is registered, and
        // still answers as the library class in Kind.
        EXPECT_EQ(root->ClassName(), c.ClassName) << c.File;
        EXPECT_TRUE(root->InheritsFrom(c.Kind)) << c.File;
        EXPECT_EQ(GetClass(c.ClassName), nullptr) << "stand-ins stay out of the registry";
    }
    // A form is a TComponent too, so the check of the kind above does not tell a module from a
    // form. The cast does.
    auto module = KeepFile("data-module.vfm");
    EXPECT_EQ(dynamic_cast<TControl*>(module.get()), nullptr);
    auto form = KeepFile("customers.vfm");
    EXPECT_EQ(As<TForm>(form.get())->Caption(), "Customers");
}

TEST_F(FormKeeping, ADataModuleKeepsComponentsThatCouldHaveAParent) {
    const String text = "object Dm: TDm\n"
                        "  object W: TSampleWidget\n"
                        "    Value = 0\n"
                        "    Font.Style = []\n"
                        "  end\n"
                        "end\n";
    auto root = Keep(text);
    EXPECT_EQ(dynamic_cast<TControl*>(root.get()), nullptr);
    EXPECT_EQ(WriteComponentText(root.get()), text);

    // A control cannot sit in a data module: it is kept as a placeholder there.
    const String withButton = "object Dm: TDm\n"
                              "  object Timer1: TAcmeTimer\n"
                              "    Interval = 500\n"
                              "  end\n"
                              "  object B: TButton\n"
                              "    Caption = 'x'\n"
                              "  end\n"
                              "end\n";
    auto module = Keep(withButton);
    // A missing B would give null here too. The comparison of the text below shows that it is
    // there and keeps its caption.
    EXPECT_EQ(dynamic_cast<TControl*>(Find(module.get(), "B")), nullptr);
    EXPECT_EQ(WriteComponentText(module.get()), withButton);
}

TEST_F(FormKeeping, HandlersWithoutCodeKeepTheirNamesAndDoNothing) {
    auto form = KeepFile("customers.vfm");
    auto* find = As<TButton>(Find(form.get(), "btnFind"));
    // The event counts as assigned although there is no code behind it, so that its name can be
    // asked for and written back. Calling it has no effect.
    ASSERT_TRUE(find->OnClick());
    EXPECT_EQ(find->OnClick().MethodName(), "btnFindClick");
    find->Click();
    EXPECT_EQ(GetPropText(form.get(), "btnFind.OnClick"), "btnFindClick");
    EXPECT_NE(WriteComponentText(form.get()).find("      OnClick = btnFindClick\n"), String::npos);
}

TEST_F(FormKeeping, PlaceholderControlsAreAlignedHostChildrenAndShowAsABox) {
    auto form = KeepFile("customers.vfm");
    auto* grid = As<TWinControl>(Find(form.get(), "grdCustomers"));
    EXPECT_EQ(grid->ClassName(), "TAcmeDBGrid");
    EXPECT_TRUE(grid->InheritsFrom(ClassOf<TPlaceholderControl>()));
    EXPECT_EQ(grid->Align(), TAlign::alClient);
    // Rect takes edges and not sizes: the grid is 634 wide and 371 - 41 = 330 high.
    EXPECT_EQ(grid->BoundsRect(), Rect(0, 41, 634, 371));
    EXPECT_EQ(grid->TabOrder(), 1);

    auto box = Keep("object F: TForm\n"
                    "  Color = clWhite\n"
                    "  object Chart: TAcmeChart\n"
                    "    Left = 10\n    Top = 10\n    Width = 80\n    Height = 40\n"
                    "    object Inner: TButton\n"
                    "      Left = 50\n      Top = 8\n      Width = 20\n      Height = 20\n"
                    "    end\n"
                    "  end\n"
                    "end\n");
    auto* f = As<TForm>(box.get());
    EXPECT_EQ(As<TControl>(Find(f, "Inner"))->Parent(), Find(f, "Chart"));
    f->Show();
    Application->ProcessMessages();
    // The chart covers 10 to 89 across and 10 to 49 down. (5, 5) lies outside it on the white
    // form, (10, 30) on its left edge and (12, 38) within, clear of Inner, which starts at 10 + 50
    // = 60.
    const TPixel background = H.Pixel(f->Handle(), 5, 5);
    const TPixel frame = H.Pixel(f->Handle(), 10, 30);
    const TPixel inside = H.Pixel(f->Handle(), 12, 38);
    EXPECT_NE(frame, background);
    EXPECT_NE(inside, background);
    EXPECT_NE(frame, inside);
}

// Non-visual placeholders that the form puts inside an unknown control stay
// inside it, in their places among its controls.
TEST_F(FormKeeping, PlaceholdersInsidePlaceholderControlsAreWrittenBackInPlace) {
    const String file = String(VELTA_SOURCE_DIR) + "/tests/forms/roundtrip/nested-placeholders.vfm";
    TFileStream stream(file, fmOpenRead);
    const String bytes = stream.ReadAll();
    auto form =
        std::unique_ptr<TComponent>(ReadComponentFile(file, nullptr, TFormReadMode::rmKeep));
    // The file is compared byte for byte, so it has to be in the writer's own layout to begin
    // with.
    EXPECT_EQ(WriteComponentText(form.get()), bytes);
    TComponent* grid = Find(form.get(), "grdOrders");
    TComponent* view = Find(form.get(), "grdOrdersView");
    ASSERT_TRUE(grid && view);
    EXPECT_EQ(view->GetParentComponent(), grid);
    // What the control held goes with it.
    delete grid;
    EXPECT_EQ(Find(form.get(), "grdOrdersLevel"), nullptr);
    EXPECT_EQ(Find(form.get(), "pnlFooterSummary"), nullptr);
    // The names grdOrdersView and grdOrdersLevel begin with grdOrders too, so this one search
    // shows that no trace of the three is written.
    EXPECT_EQ(WriteComponentText(form.get()).find("grdOrders"), String::npos);
}

TEST_F(FormKeeping, APlaceholderControlMovedSizedOrReorderedWritesWhereItIsNow) {
    auto form = Keep("object F: TForm\n"
                     "  object Chart: TAcmeChart\n"
                     "    Width = 80\n    Height = $28\n    Shade = 3\n    TabOrder = 0\n"
                     "  end\n"
                     "  object Button1: TButton\n"
                     "    TabOrder = 1\n"
                     "  end\n"
                     "end\n");
    const String before = WriteComponentText(form.get());
    auto* chart = As<TWinControl>(Find(form.get(), "Chart"));
    EXPECT_EQ(chart->BoundsRect(), Rect(0, 0, 80, 40));
    chart->SetBounds(0, 0, 80, 40);
    EXPECT_EQ(WriteComponentText(form.get()), before);
    // The values that changed, in their places; one the form left out after the one before it.
    chart->SetBounds(5, 0, 80, 40);
    chart->SetWidth(90);
    // Taking place 0 pushes the chart to 1, though nothing sets the chart's own order.
    As<TWinControl>(Find(form.get(), "Button1"))->SetTabOrder(0);
    String moved = before;
    // 15 is the length of the line replaced, its blanks and line break included; the TabOrder
    // lines have 17. Top is still 0 and so gets no line.
    moved.replace(moved.find("    Width = 80\n"), 15, "    Left = 5\n    Width = 90\n");
    moved.replace(moved.find("    TabOrder = 0\n"), 17, "    TabOrder = 1\n");
    // Both lines read TabOrder = 1 by now. rfind takes the last, which is the button's; find would
    // hit the chart's, changed just before.
    moved.replace(moved.rfind("    TabOrder = 1\n"), 17, "    TabOrder = 0\n");
    EXPECT_EQ(WriteComponentText(form.get()), moved);
}

// A face colour given on a form of another colour comes back from a second round,
// though the controls store it their own way.
TEST_F(FormKeeping, AFaceColourGivenAsTheControlsDefaultSurvivesTwoRounds) {
    auto form = std::unique_ptr<TComponent>(ReadComponentFile(
        String(VELTA_SOURCE_DIR) + "/tests/forms/roundtrip/parent-color-given.vfm", nullptr,
        TFormReadMode::rmKeep));
    auto again = Keep(WriteComponentText(form.get()), "once.vfm");
    // The colours are read from the second form, made from the text the first one wrote, so a
    // colour dropped in writing shows here.
    for (const char* name : {"chkGiven", "rbGiven", "lblGiven", "grpGiven"})
        EXPECT_EQ(As<TControl>(Find(again.get(), name))->Color(), clBtnFace) << name;
}

TEST_F(FormKeeping, PlaceholderComponentsKeepTheirChildrenInOrder) {
    auto form = KeepFile("customers.vfm");
    TComponent* query = Find(form.get(), "qryCustomers");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->ClassName(), "TFDQuery");
    EXPECT_EQ(dynamic_cast<TControl*>(query), nullptr);
    // The fields are components of the query, in the order of the file. The assertion stops the
    // test before Components is asked for an index that is not there.
    ASSERT_EQ(query->ComponentCount(), 2);
    EXPECT_EQ(query->Components(0)->Name(), "qryCustomersID");
    EXPECT_EQ(query->Components(1)->ClassName(), "TStringField");
    const String text = WriteComponentText(form.get());
    EXPECT_NE(text.find("  object qryCustomers: TFDQuery\n"
                        "    Connection = DmMain.Connection\n"
                        "    SQL.Strings = (\n"
                        "      'select ID, NAME, CITY'\n"),
              String::npos)
        << text;
}

TEST_F(FormKeeping, UnknownPropertiesAndUnfitReferencesStayAsTextAfterTheKnownOnes) {
    auto form = KeepFile("customers.vfm");
    const String text = WriteComponentText(form.get());
    // Menu names a placeholder the form cannot take.
    EXPECT_NE(text.find("  Menu = MainMenu1\n"), String::npos) << text;
    // The first position marks the end of the edit's known properties, where the event follows;
    // the second marks what was kept as text. Comparing them below checks the order.
    const std::size_t known = text.find("      TabOrder = 0\n      OnChange = edtSearchChange");
    const std::size_t kept =
        text.find("      TextHint = 'Name or city'\n      StyleElements = [seFont, seBorder]\n");
    EXPECT_NE(known, String::npos) << text;
    EXPECT_NE(kept, String::npos) << text;
    EXPECT_LT(known, kept);
}

TEST_F(FormKeeping, KeptReferencesFindWhatTheirRootHasLater) {
    std::unique_ptr<TComponent> root(ReadComponentText(R"(object Form1: TForm
  inline Frame1: TFrame
    PopupMenu = PopupMenu1
    TabOrder = 0
  end
end
)",
                                                       "form", nullptr, TFormReadMode::rmKeep));
    auto* frame = dynamic_cast<TControl*>(root->FindComponent("Frame1"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->PopupMenu(), nullptr);
    // A call that finds nothing leaves the reference waiting, so it can be made again when the
    // root has gained components.
    ResolveKeptReferences(root.get());
    EXPECT_EQ(frame->PopupMenu(), nullptr); // still nothing of that name
    // The root owns the menu, so the test does not delete it. The name is what the kept reference
    // is matched by.
    auto* menu = new TPopupMenu(root.get());
    menu->SetName("PopupMenu1");
    ResolveKeptReferences(root.get());
    EXPECT_EQ(frame->PopupMenu(), menu);
    const String text = WriteComponentText(root.get());
    // The resolved reference is written among the known properties, in front of TabOrder, and
    // once: the second search starts past the first hit and finds none, so the kept text is not
    // written beside it.
    EXPECT_LT(text.find("PopupMenu = PopupMenu1"), text.find("TabOrder = 0"));
    EXPECT_EQ(text.find("PopupMenu = ", text.find("PopupMenu = ") + 1), String::npos);
}

TEST_F(FormKeeping, InheritedEntriesWithoutAncestorWriteBackOnlyWhatTheyGave) {
    auto form = KeepFile("order-edit.vfm");
    const String text = WriteComponentText(form.get());
    EXPECT_EQ(text.substr(0, text.find('\n')), "inherited FrmOrderEdit: TFrmOrderEdit");
    // Left and Height have values in the panel as well, but the file gives only Top and Width, so
    // no other line may appear before btnOk.
    EXPECT_NE(text.find("  inherited pnlFooter: TPanel\n    Top = 330\n    Width = 520\n"
                        "    inherited btnOk: TButton\n      Left = 352\n"
                        "      OnClick = btnOkClick\n    end\n"),
              String::npos)
        << text;
    EXPECT_NE(text.find("  object lblCustomer: TLabel [2]\n"), String::npos);
    EXPECT_NE(text.find("  inline fraAddress: TFraAddress\n"), String::npos);
    // Applied too: the form shows what it gives.
    EXPECT_EQ(As<TControl>(Find(form.get(), "pnlFooter"))->Top(), 330);
}

// Each value misses in its own way: an enumeration name and a set member that are not known, a
// string where a number belongs, a collection the button does not have, a handler without code.
// The set is kept whole, the known biSystemMenu with it.
TEST_F(FormKeeping, ValuesThatDoNotFitTheirPropertyAreKept) {
    auto form = Keep("object F: TForm\n"
                     "  Position = poSomewhereNew\n"
                     "  BorderIcons = [biSystemMenu, biFuture]\n"
                     "  object B: TButton\n"
                     "    Width = 'wide'\n"
                     "    Items = <\n      item\n        Caption = 'x'\n      end>\n"
                     "    OnClick = FormCreate\n"
                     "  end\n"
                     "end\n");
    const String text = WriteComponentText(form.get());
    // The line break in front makes each match start at the beginning of a line, so the indent,
    // and with it the level of the object, is checked too.
    for (const char* line :
         {"\n  Position = poSomewhereNew\n", "\n  BorderIcons = [biSystemMenu, biFuture]\n",
          "\n    Width = 'wide'\n",
          "\n    Items = <\n      item\n        Caption = 'x'\n      end>\n",
          "\n    OnClick = FormCreate\n"})
        EXPECT_NE(text.find(line), String::npos) << line << " in\n" << text;
    auto again = Keep(text);
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

TEST_F(FormKeeping, UnknownPropertiesOfItemsAndSubObjectsStayOnThem) {
    // Font.Quality is unknown to the font and Weight to the item. Comparing the whole text shows
    // that each is written where it stood and not gathered at the end of the form.
    const String text = "object F: TSampleForm\n"
                        "  Value = 0\n"
                        "  Font.Style = [tsBold]\n"
                        "  Font.Quality = fqClearType\n"
                        "  Items = <\n"
                        "    item\n"
                        "      Caption = 'Q1'\n"
                        "      Value = 5\n"
                        "      Weight = 3\n"
                        "    end>\n"
                        "end\n";
    auto form = Keep(text);
    auto* sample = As<formtest::TSampleForm>(form.get());
    ASSERT_EQ(sample->Items()->Count(), 1);
    EXPECT_EQ(WriteComponentText(form.get()), text);
}

TEST_F(FormKeeping, StrictModeReportsWhatItDoesNotKnowWithFileAndLine) {
    // No mode is passed, so the reader is strict. The four texts have an unknown class, an unknown
    // property, a handler without code and an unknown root class.
    for (const char* text :
         {"object F: TForm\n  object G: TAcmeGrid\n  end\nend\n",
          "object F: TForm\n  TextHint = 'x'\nend\n",
          "object F: TForm\n  OnCreate = FormCreate\nend\n", "object F: TFrmCustomers\nend\n"}) {
        try {
            std::unique_ptr<TComponent>(ReadComponentText(text, "strict.vfm"));
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            // rfind from position 0 can only match at the very start, so the message has to begin
            // with the file name.
            EXPECT_EQ(e.Message().rfind("strict.vfm:", 0), 0u) << e.Message();
        }
    }
}

TEST_F(FormKeeping, PropertyTextOfListsIsTheirFormValueOnOneLine) {
    auto form = KeepFile("order-edit.vfm");
    EXPECT_EQ(GetPropText(form.get(), "cbxCustomer.Items"),
              "('Alpha Imports' 'Borealis Freight' 'Cedar & Sons')");
    EXPECT_EQ(GetPropText(form.get(), "cbxCustomer.Items.Count"), "3");
    auto sample = Keep("object F: TSampleForm\n"
                       "  Items = <\n    item\n      Caption = 'Q1'\n    end\n    item\n    end>\n"
                       "end\n");
    // The second item is empty in the text, yet shows Value = 5: a new item starts with that, and
    // the value is printed whether given or not.
    EXPECT_EQ(GetPropText(sample.get(), "Items"),
              "<item Caption = 'Q1' Value = 5 end item Value = 5 end>");
    EXPECT_EQ(GetPropText(sample.get(), "Items.Count"), "2");
}
