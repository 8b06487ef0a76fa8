/*
 * Reads text forms into live components and writes them back, checking both the objects and the
 * exact text. Most tests go through Read, which parses a string and takes ownership of the root,
 * then look at properties, references, handlers and parents, or compare WriteComponentText with
 * the expected output. The frame tests add roots that load their own resource in the constructor,
 * so a later read meets components that already exist. The widgets record what they saw in Loaded,
 * which lets the tests check the order of creating, resolving references and notifying.
 */
#include "TextFormClasses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vcl;
using namespace formtest;

namespace {

// Opens the file in binary mode so that line ends arrive unchanged, since the result is compared
// character by character. A file that cannot be opened gives an empty string, which the reader
// then refuses as an unexpected end of file.
String LoadFixture(const String& Name) {
    std::ifstream f(String(VELTA_SOURCE_DIR) + "/tests/forms/" + Name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Takes ownership of the root that ReadComponentText returns. T must fit the class named in the
// text; test.vfm serves just as the file name for error messages.
template <class T = TSampleForm> std::unique_ptr<T> Read(const String& Text) {
    return std::unique_ptr<T>(As<T>(ReadComponentText(Text, "test.vfm")));
}

// Looks the name up from Root, whatever the parent is: Label1 is found this way although it sits
// inside Panel1.
TSampleWidget* Widget(TComponent* Root, const char* Name) {
    return As<TSampleWidget>(Root->FindComponent(Name));
}

} // namespace

TEST(TextForm, FormWithEveryValueKindWritesBackIdentically) {
    String text = LoadFixture("every-kind.vfm");
    auto form = Read(text);
    // Holds only while the fixture is itself in canonical form, so an edit to it must use the
    // spelling and order that the writer produces.
    EXPECT_EQ(WriteComponentText(form.get()), text);

    EXPECT_EQ(form->Caption(), "it's\r\ndone");
    EXPECT_EQ(form->Left(), -3);
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would give
    // 9007199254740992.
    EXPECT_EQ(form->Big(), 9007199254740993);
    EXPECT_EQ(form->Small(), 255);
    EXPECT_EQ(form->Ratio(), 2.5);
    EXPECT_EQ(form->Letter(), U'é');
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Align(), TSampleAlign::taClient);
    EXPECT_EQ(form->Color(), 0x00FF8000);
    EXPECT_EQ(form->Font()->Style(), (TSampleStyles{TSampleStyle::tsBold, TSampleStyle::tsItalic}));
    EXPECT_EQ(form->Font()->Color(), tcRed);
    // Text ends every line with a line feed, the last one included.
    EXPECT_EQ(form->Lines()->Text(), "AK\nAL\n");
    ASSERT_EQ(form->Items()->Count(), 2);
    EXPECT_EQ(As<TSampleItem>(form->Items()->Items(0))->Target(), Widget(form.get(), "Label1"));
    ASSERT_EQ(form->Data.size(), 33u);
    // Index 32 is the last of the 33 bytes, so the end of the binary block is checked as well as
    // its length.
    EXPECT_EQ(form->Data[32], 0xFF);
    EXPECT_EQ(form->Panel1->Edit()->Caption(), "inner");
    // The reference leads from a sub-component inside Panel1 to a widget outside it, so names
    // there are resolved against the root.
    EXPECT_EQ(form->Panel1->Edit()->Buddy(), form->Button1);
    EXPECT_EQ(Widget(form.get(), "Label1")->Parent(), form->Panel1);
}

TEST(TextForm, ColoursAreNamedWhereANameExistsElseHex) {
    // $FF00000F is the number behind tcBtnFace and 255 is 0x0000FF, that is tcRed, so a plain
    // number in the text turns into a name on output.
    auto form = Read("object F: TSampleForm\n  Color = $FF00000F\n  Font.Color = 255\nend\n");
    EXPECT_EQ(form->Color(), tcBtnFace);
    EXPECT_EQ(form->Font()->Color(), tcRed);
    form->SetColor(0x123456);
    // No name exists for this value, so it must come out as all eight hexadecimal digits. The cast
    // is there because the literal does not fit a signed 32-bit integer.
    form->Font()->SetColor(static_cast<TSampleColor>(0xFF000123));
    EXPECT_EQ(WriteComponentText(form.get()), "object F: TSampleForm\n"
                                              "  Value = 0\n"
                                              "  Color = $00123456\n"
                                              "  Font.Style = []\n"
                                              "  Font.Color = $FF000123\n"
                                              "end\n");
}

TEST(TextForm, WritesOnlyWhatDiffersFromTheDefaults) {
    TSampleForm form(nullptr);
    form.SetName("Form1");
    // The constructor argument makes form the owner, which frees w; the parent is set separately
    // below and decides that w is written inside the form's block.
    auto* w = new TSampleWidget(&form);
    w->SetName("W");
    w->SetParentComponent(&form);
    w->SetWidth(85);                 // the default
    w->SetCaption("");               // empty strings are not stored
    w->SetOnChange([](TObject*) {}); // a handler without a name cannot be stored
    // Value is always stored; so is a set without a default. Items says it is
    // stored only with items, so the empty list stays out rather than being <>.
    EXPECT_EQ(WriteComponentText(&form), "object Form1: TSampleForm\n"
                                         "  Value = 0\n"
                                         "  Font.Style = []\n"
                                         "  object W: TSampleWidget\n"
                                         "    Value = 0\n"
                                         "    Font.Style = []\n"
                                         "  end\n"
                                         "end\n");
}

TEST(TextForm, ReadingBindsFieldsAndHandlersOfTheRoot) {
    auto form = Read("object Form1: TSampleForm\n"
                     "  object Button1: TSampleWidget\n"
                     "    OnChange = buttonclick\n"
                     "  end\n"
                     "  object Panel1: TSamplePanel\n"
                     "  end\n"
                     "end\n");
    ASSERT_NE(form->Button1, nullptr);
    EXPECT_EQ(form->Button1->Name(), "Button1");
    EXPECT_EQ(form->Panel1, form->FindComponent("Panel1"));
    ASSERT_TRUE(form->Button1->OnChange());
    // The text says buttonclick: method names match regardless of case, and the handler keeps the
    // declared spelling for writing.
    EXPECT_EQ(form->Button1->OnChange().MethodName(), "ButtonClick");
    // The event belongs to the button but the method to the root, so the sender ends up in the
    // form's LastSender.
    form->Button1->OnChange()(form->Button1);
    EXPECT_EQ(form->LastSender, form->Button1);
}

TEST(TextForm, LoadedRunsOnceAfterForwardReferencesAreResolved) {
    // Later is named twice before its block appears, so these references have to wait until the
    // object exists; Later's own reference to Form1 points backwards.
    auto form = Read("object Form1: TSampleForm\n"
                     "  Buddy = Later\n"
                     "  object Early: TSampleWidget\n"
                     "    Buddy = Later\n"
                     "  end\n"
                     "  object Later: TSampleWidget\n"
                     "    Buddy = Form1\n"
                     "  end\n"
                     "end\n");
    TSampleWidget* early = Widget(form.get(), "Early");
    TSampleWidget* later = Widget(form.get(), "Later");
    // The cast gives the list a single element type; without it the braces would mix TSampleForm*
    // and TSampleWidget* and not compile.
    for (TSampleWidget* w : {static_cast<TSampleWidget*>(form.get()), early, later}) {
        EXPECT_EQ(w->LoadedCalls, 1) << w->Name();
        // Loaded runs between two states: reading is already over, but the component still counts
        // as loading until the call has returned.
        EXPECT_FALSE(w->ReadingAtLoaded) << w->Name();
        EXPECT_TRUE(w->LoadingAtLoaded) << w->Name();
        EXPECT_FALSE(w->IsLoading()) << w->Name();
    }
    // BuddyAtLoaded was copied inside Loaded, so it proves that the reference was in place by then
    // and not merely after the read.
    EXPECT_EQ(form->BuddyAtLoaded, later);
    EXPECT_EQ(early->BuddyAtLoaded, later);
    EXPECT_EQ(later->BuddyAtLoaded, form.get());
}

TEST(TextForm, SubComponentsAreLoadedWithTheirOwner) {
    auto form = Read("object Form1: TSampleForm\n"
                     "  object Panel1: TSamplePanel\n"
                     "    Edit.Caption = 'x'\n"
                     "  end\n"
                     "end\n");
    // Edit is made by the panel's constructor and has no object block of its own, yet it must get
    // its Loaded call like the components named in the text.
    EXPECT_EQ(form->Panel1->Edit()->LoadedCalls, 1);
    EXPECT_EQ(form->Panel1->Edit()->Caption(), "x");

    // A root's own sub-component is its property, never one of its children.
    auto panel = Read<TSamplePanel>("object TSamplePanel\n  Edit.Value = 2\nend\n");
    String written = WriteComponentText(panel.get());
    EXPECT_EQ(written, "object TSamplePanel\n"
                       "  Value = 0\n"
                       "  Font.Style = []\n"
                       "  Edit.Value = 2\n"
                       "  Edit.Font.Style = []\n"
                       "end\n");
    // Reads the written text once more and expects the same text again. The temporary that owns
    // the panel lives until the end of the full expression, so the pointer passed to the writer
    // stays valid.
    EXPECT_EQ(WriteComponentText(Read<TSamplePanel>(written).get()), written);
}

TEST(TextForm, FrameConstructorLoadsItsFormIntoItself) {
    TComponent owner(nullptr);
    auto* a = new TSampleFrame(&owner);
    auto* b = new TSampleFrame(&owner);
    // Both frames take their name from the same resource and share one owner, where names must be
    // unique, so the second gets a suffix.
    EXPECT_EQ(a->Name(), "SampleFrame");
    EXPECT_EQ(b->Name(), "SampleFrame_1");
    EXPECT_EQ(a->Width(), 200);
    ASSERT_NE(a->Button1, nullptr);
    // Each frame owns its own button, which is why two components named Button1 can exist under
    // the same outer owner.
    EXPECT_EQ(a->Button1->Owner(), a);
    EXPECT_EQ(a->Button1->Caption(), "OK");
    // Data is the object the handler is bound to: the frame that was being loaded.
    EXPECT_EQ(a->Button1->OnChange().Data(), a);
    EXPECT_EQ(a->LoadedCalls, 1);
    EXPECT_NE(a->Button1, b->Button1);
}

TEST(TextForm, FormFileOfAClassWithAResourceReadsIntoANewOne) {
    // The frame's constructor makes Button1 from its resource; the file names it again.
    String text = WriteComponentText(std::make_unique<TSampleFrame>(nullptr).get());
    auto frame = Read<TSampleFrame>(text);
    // The file's Button1 has to be matched with the one the constructor made. Creating another
    // would clash on the name or leave two components here.
    EXPECT_EQ(frame->ComponentCount(), 1);
    EXPECT_EQ(WriteComponentText(frame.get()), text);
}

TEST(TextForm, DerivedFrameReadsItsResourceAfterItsAncestors) {
    TSampleFrame2 frame(nullptr);
    EXPECT_EQ(frame.Name(), "SampleFrame");
    // The ancestor's resource sets 200 and the derived one 300, so the later value shows that the
    // derived resource was applied second; the caption goes from OK to Go in the same way.
    EXPECT_EQ(frame.Width(), 300);
    ASSERT_NE(frame.Button1, nullptr);
    EXPECT_EQ(frame.Button1->Caption(), "Go");
    EXPECT_EQ(frame.Button1->OnChange().MethodName(), "ButtonClick");
    ASSERT_NE(frame.Panel1, nullptr);
    EXPECT_EQ(frame.ComponentCount(), 2);

    // The same resources once more, read into an object built without them.
    TSampleForm plain(nullptr);
    // The second argument is the class where the search for resources stops. TSampleForm has none
    // of its own below TSampleWidget, so nothing is read and the result is false.
    EXPECT_FALSE(InitInheritedComponent(&plain, ClassOf<TSampleWidget>()));
    EXPECT_THROW(ReadComponentRes(HInstance(), "TNOSUCHFORM", &plain), EResNotFound);
    try {
        ReadComponentRes(HInstance(), "TSAMPLEFRAME2", &plain);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "TSAMPLEFRAME2:1: Cannot read a form of TSampleFrame2 into a "
                               "TSampleForm");
    }
}

TEST(TextForm, InlineFrameKeepsItsOwnComponentsAndHandlers) {
    const String text = "object Form1: TSampleForm\n"
                        "  Value = 0\n"
                        "  Font.Style = []\n"
                        "  inline Frame1: TSampleFrame\n"
                        "    Left = 8\n"
                        "    Width = 200\n"
                        "    Value = 0\n"
                        "    Font.Style = []\n"
                        "    object Button1: TSampleWidget\n"
                        "      Caption = 'Inside'\n"
                        "      Value = 0\n"
                        "      Font.Style = []\n"
                        "      Buddy = Form1\n"
                        "      OnChange = ButtonClick\n"
                        "    end\n"
                        "    object Extra: TSampleWidget\n"
                        "      Value = 0\n"
                        "      Font.Style = []\n"
                        "    end\n"
                        "  end\n"
                        "end\n";
    auto form = Read(text);
    // Width = 200 must be written although the frame's resource sets the same number: the value is
    // compared with the property's default of 85, not with the resource.
    EXPECT_EQ(WriteComponentText(form.get()), text);
    auto* frame = As<TSampleFrame>(form->FindComponent("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ComponentState().Contains(TComponentStateFlag::csInline));
    EXPECT_EQ(frame->Left(), 8);
    ASSERT_NE(frame->Button1, nullptr);
    EXPECT_EQ(frame->Button1->Caption(), "Inside");
    // A reference inside the frame may name the outer root, so lookup does not end at the frame.
    EXPECT_EQ(frame->Button1->Buddy(), form.get());
    // Form and frame both have a ButtonClick; a handler inside an inline frame binds to the frame.
    EXPECT_EQ(frame->Button1->OnChange().Data(), frame);
    // The name Button1 belongs to the frame here, so the form's field of the same name must stay
    // empty.
    EXPECT_EQ(form->Button1, nullptr);
}

TEST(TextForm, InheritedBlocksChangeWhatTheAncestorCreated) {
    TSampleFrame frame(nullptr);
    // Kept to show below that the inherited block changes this very object and does not replace
    // it.
    TSampleWidget* button = frame.Button1;
    ReadComponentText(&frame,
                      "inherited SampleFrame: TSampleFrame\n"
                      "  inherited Button1: TSampleWidget\n"
                      "    Caption = 'Cancel'\n"
                      "  end\n"
                      "  object Extra: TSampleWidget\n"
                      "  end\n"
                      "end\n",
                      "derived.vfm");
    EXPECT_EQ(frame.Button1, button);
    EXPECT_EQ(button->Caption(), "Cancel");
    EXPECT_EQ(frame.ComponentCount(), 2);
    // One call comes from the constructor's read of the resource, the other from the read above.
    EXPECT_EQ(button->LoadedCalls, 2);

    // An inherited block needs an existing component of that name; it never creates one.
    EXPECT_THROW(ReadComponentText(&frame,
                                   "inherited SampleFrame: TSampleFrame\n"
                                   "  inherited Missing: TSampleWidget\n"
                                   "  end\n"
                                   "end\n",
                                   "derived.vfm"),
                 EReadError);
    // TSampleFrame does not descend from TSamplePanel, so the root's class is refused even though
    // the form is otherwise empty.
    EXPECT_THROW(ReadComponentText(&frame, "object F: TSamplePanel\nend\n", "other.vfm"),
                 EReadError);
}

TEST(TextForm, CollectionsAreReplacedItemByItem) {
    // The second Items list replaces the first. The old item's reference to Form1 may still be
    // waiting when that item is destroyed, so it has to be dropped along with it.
    auto form = Read("object Form1: TSampleForm\n"
                     "  Items = <\n"
                     "    item\n"
                     "      Caption = 'old'\n"
                     "      Target = Form1\n"
                     "    end>\n"
                     "  Items = <\n"
                     "    item\n"
                     "      Caption = 'new'\n"
                     "    end\n"
                     "    item\n"
                     "      Target = Form1\n"
                     "    end>\n"
                     "end\n");
    ASSERT_EQ(form->Items()->Count(), 2);
    auto* first = As<TSampleItem>(form->Items()->Items(0));
    auto* second = As<TSampleItem>(form->Items()->Items(1));
    EXPECT_EQ(first->Caption(), "new");
    // The new item takes index 0 from the old one but has no Target in the text; a leftover
    // reference would show up here.
    EXPECT_EQ(first->Target(), nullptr);
    EXPECT_EQ(second->Target(), form.get());
}

TEST(TextForm, StringsAcceptCodesAndContinuationsAndWriteCanonically) {
    // #72 is H and #$21 is 33, an exclamation mark; the plus sign joins the string on the next
    // line.
    auto form = Read("object F: TSampleForm\n"
                     "  Caption = #72'i'#$21 +\n"
                     "    ' there'#9'end'\n"
                     "end\n");
    EXPECT_EQ(form->Caption(), "Hi! there\tend");
    // Codes for printable characters come back as plain text inside the quotes, while the tab
    // stays #9.
    EXPECT_NE(WriteComponentText(form.get()).find("  Caption = 'Hi! there'#9'end'\n"),
              String::npos);
}

TEST(TextForm, ReadsCarriageReturnsAndByteOrderMark) {
    // The three leading bytes are the UTF-8 byte order mark. The last escape can run straight into
    // the word object because o is not a hexadecimal digit and so ends it.
    auto form = Read("\xEF\xBB\xBFobject F: TSampleForm\r\n  Value = 4\r\nend\r\n");
    EXPECT_EQ(form->Value(), 4);
}

TEST(TextForm, FilesRoundTrip) {
    auto form = Read(LoadFixture("every-kind.vfm"));
    String path = String(VELTA_BINARY_DIR) + "/textform-roundtrip.vfm";
    // The copy goes to the build directory, so the source tree stays untouched.
    WriteComponentFile(path, form.get());
    std::unique_ptr<TComponent> again(ReadComponentFile(path));
    EXPECT_EQ(WriteComponentText(again.get()), LoadFixture("every-kind.vfm"));
    // A file that cannot be opened raises its own error and does not count as an empty form.
    EXPECT_THROW(ReadComponentFile(path + ".missing"), EFOpenError);
}
