// The radio group's verbs and its editor dialog.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl_Design/MvRadioGroupEditor.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

// Checks the radio group's component editor: its Select Item submenu and the dialog that edits
// caption, columns and items with a live preview. The tests queue a handler, click Edit Items, and
// work on the dialog from inside its modal loop; after it closes they compare the group and the
// designer's count of modifications. Files for the Load button are written to a temporary folder
// made for each test, and the open dialog is answered from a queue that has to be filled before
// Load is pressed. A last test builds the dialog alone and checks its form resource and its
// layout.
std::vector<String> Lines(const TStrings* S) {
    std::vector<String> lines;
    for (Integer i = 0; i < S->Count(); ++i)
        lines.push_back(S->Strings(i));
    return lines;
}

class RadioGroupEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Group = new TRadioGroup(Form.get());
        Group->SetName("RadioGroup1");
        Group->SetParent(Form.get());
        Group->SetBounds(10, 10, 200, 150);
        Group->SetCaption("Colours");
        // A folder of its own: tests run side by side in processes whose objects
        // may well sit at the same addresses.
        std::string pattern = (std::filesystem::temp_directory_path() / "mv-radio-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X characters, so it needs the writable
        // buffer, and pattern is the real path only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        // Cleared here and in TearDown, so that an answer one test did not use cannot reach a
        // dialog of another.
        H.FileDialogAnswers.clear();
    }
    void TearDown() override {
        std::filesystem::remove_all(Dir);
        H.FileDialogAnswers.clear();
        EditorTest::TearDown();
    }
    void SetItems(std::initializer_list<const char*> Items, Integer Index) {
        // The items go in before the index, which has to name an existing item.
        for (const char* s : Items)
            Group->Items()->Add(s);
        Group->SetItemIndex(Index);
    }
    String WriteFile(const String& Name, const String& Bytes) {
        const String path = (Dir / Name).string();
        // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }
    // Opens the dialog through the menu, runs Fn inside its modal loop and ends it with Result,
    // without pressing a button. The call returns after the dialog has closed, so the caller can
    // check the group right away: mrOk copies the edits back, mrCancel drops them.
    void EditItems(std::function<void(TMvRadioGroupEditDlg*)> Fn, TModalResult Result) {
        OnModal([Fn, Result](TCustomForm* Dlg) {
            auto* dlg = As<TMvRadioGroupEditDlg>(Dlg);
            Fn(dlg);
            dlg->SetModalResult(Result);
        });
        Menu<TMvRadioGroupEditor>(Group)->Items(0)->Click();
    }
    TRadioGroup* Group = nullptr;
    std::filesystem::path Dir;
};

TEST_F(RadioGroupEditorTest, SelectItemIsOfferedOnceTheGroupHasItems) {
    EXPECT_THAT(Describe(Menu<TMvRadioGroupEditor>(Group)), ElementsAre("0 'Edit Items...'"));
    SetItems({"A", "B", "C"}, 1);
    EXPECT_THAT(Describe(Menu<TMvRadioGroupEditor>(Group)),
                ElementsAre("0 'Edit Items...'", "1 'Select Item'", "1.0 'A' tag=0",
                            "1.1 'B' checked tag=1", "1.2 'C' tag=2"));
    TMvRadioGroupEditor editor(Group, Designer);
    EXPECT_EQ(editor.GetVerb(2), "");
    // Verb 1 merely holds the submenu and verb 2 does not exist; neither may touch the form.
    editor.ExecuteVerb(1);
    editor.ExecuteVerb(2);
    EXPECT_EQ(Designer->ModifiedCount, 0);
}

TEST_F(RadioGroupEditorTest, PickingAnItemSelectsItAndPickingTheCheckedOneClears) {
    SetItems({"A", "B", "C"}, 1);
    // The first index is the Select Item verb, the second the item: this picks "B", which is
    // checked, so the selection goes to -1.
    Menu<TMvRadioGroupEditor>(Group)->Items(1)->Items(1)->Click();
    EXPECT_EQ(Group->ItemIndex(), -1);
    Menu<TMvRadioGroupEditor>(Group)->Items(1)->Items(2)->Click();
    EXPECT_EQ(Group->ItemIndex(), 2);
    // Entry 4 of the flat description is the third item: two verbs come first, then 1.0, 1.1 and
    // 1.2.
    EXPECT_THAT(Describe(Menu<TMvRadioGroupEditor>(Group))[4], "1.2 'C' checked tag=2");
    EXPECT_EQ(Designer->ModifiedCount, 2);
}

TEST_F(RadioGroupEditorTest, DialogShowsTheGroup) {
    SetItems({"Red", "Green"}, 1);
    Group->SetColumns(2);
    EditItems(
        [](TMvRadioGroupEditDlg* D) {
            EXPECT_EQ(D->Caption(), "Form1.RadioGroup1- RadioGroup Editor");
            EXPECT_EQ(D->edtCaption->Text(), "Colours");
            EXPECT_EQ(D->trkColumns->Position(), 2);
            EXPECT_THAT(Lines(D->edtItems->Lines()), ElementsAre("Red", "Green"));
            EXPECT_THAT(Lines(D->grpPreview->Items()), ElementsAre("Red", "Green"));
            EXPECT_EQ(D->grpPreview->ItemIndex(), 1);
            EXPECT_EQ(D->grpPreview->Caption(), "Colours");
            EXPECT_EQ(D->grpPreview->Columns(), 2);
        },
        mrCancel);
}

TEST_F(RadioGroupEditorTest, MemoLinesTrackBarAndCaptionShapeThePreviewAndOkCopiesBack) {
    EditItems(
        [this](TMvRadioGroupEditDlg* D) {
            // The keys are sent to the dialog's window and land in the focused control, so the
            // memo needs the focus first.
            D->edtItems->SetFocus();
            H.Type(D->Handle(), "One\rTwo\rThree");
            Application->ProcessMessages();
            EXPECT_THAT(Lines(D->grpPreview->Items()), ElementsAre("One", "Two", "Three"));
            EXPECT_EQ(D->grpPreview->ButtonCount(), 3);
            // A line break alone ends the last line; an empty line after it is a
            // button with an empty caption.
            H.Key(D->Handle(), VK_RETURN);
            Application->ProcessMessages();
            EXPECT_EQ(D->grpPreview->ButtonCount(), 3);
            // After the first Return the text ends in a line break and still has three lines; the
            // second one makes a fourth, empty line.
            H.Key(D->Handle(), VK_RETURN);
            Application->ProcessMessages();
            EXPECT_THAT(Lines(D->grpPreview->Items()), ElementsAre("One", "Two", "Three", ""));
            D->trkColumns->SetPosition(3);
            EXPECT_EQ(D->grpPreview->Columns(), 3);
            D->edtCaption->SetText("Numbers");
            EXPECT_EQ(D->grpPreview->Caption(), "Numbers");
            // A click on a preview button selects it.
            TRadioButton* two = D->grpPreview->Buttons(1);
            ClickButton(D, two);
            EXPECT_EQ(D->grpPreview->ItemIndex(), 1);
        },
        mrOk);
    EXPECT_THAT(Lines(Group->Items()), ElementsAre("One", "Two", "Three", ""));
    EXPECT_EQ(Group->Columns(), 3);
    EXPECT_EQ(Group->Caption(), "Numbers");
    EXPECT_EQ(Group->ItemIndex(), 1);
    // The many edits inside the dialog amount to one modification, made when OK copies them back.
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST_F(RadioGroupEditorTest, CancelAndClosingLeaveTheGroupUnchanged) {
    SetItems({"A", "B"}, 0);
    // Three ways out are tried, the Cancel result, closing the window and Escape, each after
    // changing something else: items, columns, caption. The checks at the end therefore cover one
    // field for each way.
    EditItems([](TMvRadioGroupEditDlg* D) { D->btnClear->Click(); }, mrCancel);
    OnModal([this](TCustomForm* Dlg) {
        As<TMvRadioGroupEditDlg>(Dlg)->trkColumns->SetPosition(4);
        H.CloseWindow(Dlg->Handle());
    });
    Menu<TMvRadioGroupEditor>(Group)->Items(0)->Click();
    OnModal([this](TCustomForm* Dlg) {
        As<TMvRadioGroupEditDlg>(Dlg)->edtCaption->SetText("x");
        H.Key(Dlg->Handle(), VK_ESCAPE);
    });
    Menu<TMvRadioGroupEditor>(Group)->Items(0)->Click();
    EXPECT_THAT(Lines(Group->Items()), ElementsAre("A", "B"));
    EXPECT_EQ(Group->Columns(), 1);
    EXPECT_EQ(Group->Caption(), "Colours");
    EXPECT_EQ(Designer->ModifiedCount, 0);
}

TEST_F(RadioGroupEditorTest, ClearThenOkLeavesNoItems) {
    SetItems({"A", "B"}, 1);
    // OnModal is used directly, since here the click on OK has to end the dialog itself.
    OnModal([this](TCustomForm* Dlg) {
        auto* D = As<TMvRadioGroupEditDlg>(Dlg);
        ClickButton(D, D->btnClear);
        EXPECT_EQ(D->edtItems->Lines()->Count(), 0);
        EXPECT_EQ(D->grpPreview->ButtonCount(), 0);
        ClickButton(D, D->btnOk);
    });
    Menu<TMvRadioGroupEditor>(Group)->Items(0)->Click();
    EXPECT_EQ(Group->Items()->Count(), 0);
    // Index 1 has no item left to name, so the selection falls back to none.
    EXPECT_EQ(Group->ItemIndex(), -1);
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST_F(RadioGroupEditorTest, LoadReadsATextFileIntoMemoAndPreview) {
    // The file mixes CRLF and LF, holds an empty line and has no line break at its end; five lines
    // have to come out of it.
    H.FileDialogAnswers.push_back(WriteFile("items.txt", "North\r\nEast\nSouth\n\nWest"));
    EditItems(
        [this](TMvRadioGroupEditDlg* D) {
            ClickButton(D, D->btnLoad);
            EXPECT_THAT(Lines(D->edtItems->Lines()),
                        ElementsAre("North", "East", "South", "", "West"));
            EXPECT_THAT(Lines(D->grpPreview->Items()),
                        ElementsAre("North", "East", "South", "", "West"));
        },
        mrOk);
    EXPECT_EQ(Group->Items()->Count(), 5);
}

TEST_F(RadioGroupEditorTest, ACancelledOrFailedLoadChangesNothing) {
    SetItems({"A", "B"}, 0);
    // One byte more than the limit, the smallest size that has to be refused.
    String big(TMvRadioGroupEditDlg::MaxLoadBytes + 1, 'x');
    String many;
    // Running up to and including MaxLoadLines gives one line too many. At two bytes a line the
    // file stays far below the byte limit, so the line limit is what refuses it.
    for (Integer i = 0; i <= TMvRadioGroupEditDlg::MaxLoadLines; ++i)
        many += "i\n";
    struct Case {
        // No value stands for an open dialog that the user cancelled.
        std::optional<String> Answer;
        const char* Error; // empty: no error
    };
    // The binary sample passes its length of 7, because its zero bytes would otherwise end the
    // string early. In the Latin-1 sample the byte E9 is followed by a line break, which is not
    // valid UTF-8.
    const Case cases[] = {
        {std::nullopt, ""},
        // The open dialog itself refuses a missing file and a folder.
        {(Dir / "missing.txt").string(), ""},
        {Dir.string(), ""},
        {WriteFile("binary.dat", String("PK\x03\x04\0\0\x01", 7)), "is not a text file"},
        {WriteFile("latin1.txt", "caf\xE9\n"), "is not a text file"},
        {WriteFile("big.txt", big), "at most 1024 KB"},
        {WriteFile("many.txt", many), "at most 1000 lines"},
    };
    EditItems(
        [&](TMvRadioGroupEditDlg* D) {
            // The cases share one dialog, so each load also shows that the refusal before it left
            // the dialog usable.
            for (const Case& c : cases) {
                H.FileDialogAnswers.push_back(c.Answer);
                if (*c.Error) {
                    try {
                        // The handler is called directly rather than through a click, so the
                        // exception arrives in this try block.
                        D->btnLoadClick(D->btnLoad);
                        ADD_FAILURE() << "no error for " << *c.Answer;
                    } catch (const EStreamError& e) {
                        EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.Error));
                    }
                } else {
                    D->btnLoadClick(D->btnLoad);
                }
                EXPECT_THAT(Lines(D->edtItems->Lines()), ElementsAre("A", "B"));
                EXPECT_THAT(Lines(D->grpPreview->Items()), ElementsAre("A", "B"));
            }
        },
        mrCancel);
}

TEST_F(RadioGroupEditorTest, AFileThatCannotBeOpenedRaisesThePlatformsFileError) {
    SetItems({"A"}, 0);
    const String path = WriteFile("gone.txt", "B\n");
    H.FileDialogAnswers.push_back(path);
    EditItems(
        [&](TMvRadioGroupEditDlg* D) {
            // Gone between the dialog's check and the reading.
            D->dlgOpen->SetOnClose([&](TObject*) { std::filesystem::remove(path); });
            EXPECT_THROW(D->btnLoadClick(D->btnLoad), EFOpenError);
            EXPECT_THAT(Lines(D->edtItems->Lines()), ElementsAre("A"));
            EXPECT_THAT(Lines(D->grpPreview->Items()), ElementsAre("A"));
        },
        mrOk);
    // The dialog was closed with OK, so this would show anything the failed load had left in the
    // memo.
    EXPECT_THAT(Lines(Group->Items()), ElementsAre("A"));
}

TEST(RadioGroupEditDlg, LoadsItsFormResource) {
    TMvRadioGroupEditDlg dlg(nullptr);
    // Without a group there is nothing in front of the dash; with one its path goes there, as in
    // "Form1.RadioGroup1- RadioGroup Editor".
    EXPECT_EQ(dlg.Caption(), "- RadioGroup Editor");
    EXPECT_EQ(dlg.ClientWidth(), 523);
    EXPECT_EQ(dlg.ClientHeight(), 267);
    EXPECT_EQ(dlg.trkColumns->Min(), 1);
    EXPECT_EQ(dlg.trkColumns->Max(), 10);
    EXPECT_EQ(dlg.dlgOpen->DefaultExt(), "txt");
    EXPECT_EQ(dlg.dlgOpen->Filter(), "Text Files|*.txt|All Files|*.*");
    EXPECT_EQ(dlg.grpPreview->Items()->Count(), 0);
    EXPECT_TRUE(dlg.btnOk->Default());
    EXPECT_TRUE(dlg.btnCancel->Cancel());
    EXPECT_EQ(dlg.pnlPreview->BoundsRect(), (TRect{253, 0, 523, 239}));
    // Resizing gives the room to the preview and keeps OK and Cancel at the right.
    dlg.SetClientWidth(623);
    dlg.SetClientHeight(367);
    EXPECT_EQ(dlg.pnlOptions->Width(), 253);
    EXPECT_EQ(dlg.pnlPreview->Width(), 370);
    EXPECT_EQ(dlg.edtItems->Height(), 243);
    EXPECT_EQ(dlg.btnCancel->Left(), 544);
    EXPECT_EQ(dlg.pnlButtons->Top(), 339);
}

} // namespace
