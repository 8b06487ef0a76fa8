// The file-save dialog: its defaults, the default extension, the folder that
// must exist, the overwrite prompt, and its chooser driven as a user would.
#include "StdCtrlsTestSupport.h"
#include "TestSupport.h"

#include <vcl/Dialogs.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Every test starts with a temporary folder that holds only report.txt, and with a dialog that
// opens there, adds "txt" and asks before replacing a file.
class SaveDialogs : public StdCtrlsTest {
protected:
    test::TempDir Dir;
    TSaveDialog* Dialog = nullptr;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        test::WriteFileBytes(Dir.File("report.txt"), "kept\n");
        // The form owns the dialog, so no test deletes it. The base SetUp runs first because Form
        // comes from that fixture.
        Dialog = new TSaveDialog(Form.get());
        Dialog->SetDefaultExt("txt");
        Dialog->SetInitialDir(Dir.Path());
        Dialog->SetOptions({TOpenOption::ofHideReadOnly, TOpenOption::ofOverwritePrompt,
                            TOpenOption::ofEnableSizing});
    }
    // Queues the names the user would enter, one for each time the dialog asks, then runs it.
    // Names left over stay in the queue and would answer the next run.
    bool Answer(std::initializer_list<std::optional<String>> Answers) {
        for (const auto& a : Answers)
            H.FileDialogAnswers.push_back(a);
        return Dialog->Execute();
    }
};

TEST_F(SaveDialogs, ANewNameGetsTheDefaultExtensionAndItsFolderMustExist) {
    // The first name is refused with a message because its folder is missing; the dialog then asks
    // again and takes "letter", which becomes letter.txt.
    EXPECT_TRUE(Answer({"nosuch/x", "letter"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("letter.txt"));
    ASSERT_EQ(H.Messages().size(), 1u);
    EXPECT_THAT(H.Messages()[0].Text, ::testing::HasSubstr("The folder does not exist."));
    // A name that already has an extension keeps it: no "txt" is added.
    EXPECT_TRUE(Answer({"notes.md"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("notes.md"));
}

TEST_F(SaveDialogs, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* What;
        std::vector<Integer> Prompt;
        bool Overwrite;
        bool Chosen;
        Integer Prompts;
    };
    // Each case enters "report", then "other" if the first is refused. An empty Prompt leaves the
    // message box without a scripted answer, which counts as a refusal.
    const Case cases[] = {
        {"yes", {mrYes}, true, true, 1},
        {"no, then another name", {mrNo}, true, true, 1},
        {"unanswered: the file is kept", {}, true, true, 1},
        {"without the option nobody asks", {}, false, true, 0},
    };
    for (const Case& c : cases) {
        H.ResetCounters();
        H.FileDialogAnswers.clear();
        for (Integer a : c.Prompt)
            H.MessageBoxAnswers.push_back(a);
        // The same dialog serves all cases, so its options carry over, and each case must include
        // or exclude the prompt explicitly.
        TOpenOptions options = Dialog->Options();
        if (c.Overwrite)
            options.Include(TOpenOption::ofOverwritePrompt);
        else
            options.Exclude(TOpenOption::ofOverwritePrompt);
        Dialog->SetOptions(options);
        // With mrYes the result is report.txt and with mrNo other.txt. With no answer it depends
        // on the option: prompting on keeps the file (other.txt), prompting off takes report.txt
        // unasked.
        const bool replace = c.Prompt.empty() ? !c.Overwrite : c.Prompt[0] == mrYes;
        EXPECT_EQ(Answer({"report", "other"}), c.Chosen) << c.What;
        EXPECT_EQ(Dialog->FileName(), Dir.File(replace ? "report.txt" : "other.txt")) << c.What;
        // Has to stop the test on a mismatch, because the lines below index the first message.
        ASSERT_EQ(static_cast<Integer>(H.Messages().size()), c.Prompts) << c.What;
        if (c.Prompts) {
            EXPECT_EQ(H.Messages()[0].Title, "Confirm Save As");
            EXPECT_EQ(H.Messages()[0].Text,
                      "report.txt already exists.\nDo you want to replace it?");
        }
        // When "report" is accepted, "other" is still queued and must not leak into a later run.
        H.FileDialogAnswers.clear();
    }
    // The dialog only names the file: what was there stays until the program writes.
    EXPECT_EQ(test::ReadFileBytes(Dir.File("report.txt")), "kept\n");
}

TEST_F(SaveDialogs, TheChooserIsTitledSaveAsAndSavesATypedName) {
    String title, button;
    // No answers are queued here, so the real chooser form opens, and this handler acts as the
    // user while it is modal. A filled title means the handler was called again, so Enter did not
    // close the form.
    H.OnWait = [&] {
        auto* chooser = dynamic_cast<TFileChooserForm*>(Application->ModalForm());
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(title.empty()) << "the chooser is still open";
        title = chooser->Caption();
        button = chooser->OpenButton()->Caption();
        // Keys go to the focused control, so the name box needs the focus before the typing.
        chooser->NameEdit()->SetFocus();
        H.Type(chooser->Handle(), "minutes");
        H.Key(chooser->Handle(), VK_RETURN);
    };
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(button, "&Save");
    EXPECT_EQ(Dialog->FileName(), Dir.File("minutes.txt"));
    Dialog->SetTitle("Export");
    // The next handler uses an empty title as its sign of a first call.
    title.clear();
    H.OnWait = [&] {
        ASSERT_TRUE(title.empty()) << "the chooser is still open";
        title = Application->ModalForm()->Caption();
        H.Key(Application->ModalForm()->Handle(), VK_ESCAPE);
    };
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(title, "Export");
}

TEST_F(SaveDialogs, FormsStoreWhatDiffersFromTheOpenDialogsDefaults) {
    TForm form(nullptr);
    form.SetName("Form1");
    auto* d = new TSaveDialog(&form);
    d->SetName("SaveDialog1");
    // Both searches give the same position only if "end" directly follows the object's header, so
    // an untouched dialog stores no properties.
    EXPECT_EQ(WriteComponentText(&form).find("SaveDialog1: TSaveDialog\n  end"),
              WriteComponentText(&form).find("SaveDialog1"));
    d->SetDefaultExt("csv");
    d->SetFilter("Comma Separated|*.csv");
    d->SetOptions({TOpenOption::ofOverwritePrompt, TOpenOption::ofEnableSizing});
    const String text = WriteComponentText(&form);
    EXPECT_NE(text.find("  object SaveDialog1: TSaveDialog\n    DefaultExt = 'csv'\n"
                        "    Filter = 'Comma Separated|*.csv'\n"
                        "    Options = [ofOverwritePrompt, ofEnableSizing]\n  end\n"),
              String::npos)
        << text;
    // Reading the text back and writing it again must reproduce it exactly, so nothing is lost or
    // added on the way.
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

} // namespace
