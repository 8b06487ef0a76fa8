// The file-open dialog: answers a test supplies, checked as the dialog checks
// what a user types, and the dialog's own file chooser driven as a user would.
#include "StdCtrlsTestSupport.h"
#include "TestSupport.h"

#include <vcl/Dialogs.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Fixture with a temporary folder and a dialog set up to look in it. A test either queues answers
// through Answer, or leaves the queue empty and drives the chooser form from H.OnWait.
class OpenDialogs : public StdCtrlsTest {
protected:
    test::TempDir Dir;
    TOpenDialog* Dialog = nullptr;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        test::WriteFileBytes(Dir.File("items.txt"), "A\nB\n");
        // Lies outside the first filter, so it shows whether the filter limits what may be
        // answered or only what is listed.
        test::WriteFileBytes(Dir.File("picture.png"), "");
        std::filesystem::create_directory(Dir.File("sub"));
        test::WriteFileBytes(Dir.File("sub/inner.txt"), "C\n");
        Dialog = new TOpenDialog(Form.get());
        Dialog->SetDefaultExt("txt");
        Dialog->SetFilter("Text Files|*.txt|All Files|*.*");
        using enum TOpenOption;
        Dialog->SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing});
        // Relative answers such as "items" are resolved against this folder.
        Dialog->SetInitialDir(Dir.Path());
    }
    // Queues the answers and runs the dialog once; std::nullopt stands for Cancel. A refused
    // answer makes the dialog take the next one, and answers it doesn't reach stay in the queue
    // for a later Execute.
    bool Answer(std::initializer_list<std::optional<String>> Answers) {
        for (const auto& a : Answers)
            H.FileDialogAnswers.push_back(a);
        return Dialog->Execute();
    }
};

TEST_F(OpenDialogs, AnAnswerIsCheckedAndTheDefaultExtensionAdded) {
    EXPECT_TRUE(Answer({"items"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("items.txt"));
    EXPECT_EQ(Dialog->Files()->CommaText(), Dialog->FileName());
    EXPECT_TRUE(Answer({Dir.File("sub/inner.txt")}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("sub/inner.txt"));
    EXPECT_TRUE(H.Messages().empty());
}

TEST_F(OpenDialogs, AMissingFileIsRefusedWithAMessageAndTheNextAnswerTaken) {
    // The first four answers are refused with one message each, in this order, so the message
    // index equals the answer index. The fifth is accepted although "*.txt" is the first filter.
    EXPECT_TRUE(Answer({"missing", "sub/none.txt", "nosuch/x.txt", "sub", "picture.png"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("picture.png"));
    ASSERT_EQ(H.Messages().size(), 4u);
    EXPECT_THAT(H.Messages()[0].Text, ::testing::HasSubstr("missing.txt\nFile not found."));
    EXPECT_THAT(H.Messages()[2].Text, ::testing::HasSubstr("The folder does not exist."));
    EXPECT_THAT(H.Messages()[3].Text, ::testing::HasSubstr("This is a folder."));
}

TEST_F(OpenDialogs, CancelAndRunningOutOfAnswersChooseNothing) {
    Dialog->SetFileName("kept");
    Integer shows = 0, closes = 0;
    Dialog->SetOnShow([&](TObject*) { ++shows; });
    Dialog->SetOnClose([&](TObject*) { ++closes; });
    // Cancel ends the dialog at once, so "items" is never taken and the old file name stays.
    EXPECT_FALSE(Answer({std::nullopt, "items"}));
    EXPECT_EQ(Dialog->FileName(), "kept");
    EXPECT_EQ(H.FileDialogAnswers.size(), 1u); // the answer after Cancel stays for the next dialog
    // Without this the next dialog would take the leftover "items" first and succeed.
    H.FileDialogAnswers.clear();
    // The only answer is refused and the queue is then empty, which ends the dialog like Cancel.
    EXPECT_FALSE(Answer({"missing"}));
    // Both events come once for each Execute, even when nothing is chosen.
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(closes, 2);
}

TEST_F(OpenDialogs, WithoutFileMustExistANewNameIsTakenAndOnCanCloseDecides) {
    // Replaces the whole set, so neither the path nor the file has to exist; the default extension
    // is still added.
    Dialog->SetOptions({TOpenOption::ofHideReadOnly});
    EXPECT_TRUE(Answer({"new"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("new.txt"));
    Dialog->SetOnCanClose([](TObject*, bool& CanClose) { CanClose = false; });
    // The handler refuses a valid file and no answer is left, so Execute returns false and keeps
    // the earlier name.
    EXPECT_FALSE(Answer({"items.txt"}));
    EXPECT_EQ(Dialog->FileName(), Dir.File("new.txt"));
}

TEST_F(OpenDialogs, WithoutAnswersTheChooserOpensAndWorksLikeAnyForm) {
    std::vector<String> seen;
    Integer step = 0;
    // Called when the modal loop has run out of input. Each call performs one step, and the
    // counter lives outside the closure so that it lasts from call to call.
    H.OnWait = [&] {
        auto* chooser = dynamic_cast<TFileChooserForm*>(Application->ModalForm());
        // A failed ASSERT returns from this closure only, not from the test body.
        ASSERT_NE(chooser, nullptr);
        HWND w = chooser->Handle();
        switch (step++) {
        case 0:
            for (Integer i = 0; i < chooser->FileList()->Count(); ++i)
                seen.push_back(chooser->FileList()->Items()->Strings(i));
            // Into the subfolder by a double click on it.
            chooser->FileList()->SetItemIndex(chooser->FileList()->Items()->IndexOf("sub/"));
            H.Click(w,
                    {20, 40 + chooser->FileList()->ItemRect(chooser->FileList()->ItemIndex()).Top});
            // The click above supplied the first press and release; this press carries a click
            // count of 2, which completes the double click.
            H.MouseDown(
                w, TRawButton::Left,
                {20, 40 + chooser->FileList()->ItemRect(chooser->FileList()->ItemIndex()).Top}, {},
                2);
            H.MouseUp(w, TRawButton::Left, {20, 40});
            break;
        case 1:
            // The double click changed the folder inside the same chooser instead of closing it.
            EXPECT_EQ(chooser->Folder(), Dir.File("sub"));
            chooser->NameEdit()->SetFocus();
            // The typed name goes through the same steps as a queued answer: "inner" gains ".txt"
            // and is looked up in the folder now shown.
            H.Type(w, "inner");
            H.Key(w, VK_RETURN);
            break;
        default:
            FAIL() << "the chooser is still open";
        }
    };
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), Dir.File("sub/inner.txt"));
    // Folders first, then the files that the first filter lets through.
    EXPECT_EQ(seen, (std::vector<String>{"../", "sub/", "items.txt"}));
}

TEST_F(OpenDialogs, TheChoosersCancelButtonAndEscapeCancel) {
    // One Escape, then no more input (clearing OnWait from inside itself would
    // destroy the running closure).
    H.OnWait = [&, pressed = false]() mutable {
        // Reached only if Escape did not close the chooser; throwing breaks out of a modal loop
        // that would otherwise wait for ever.
        if (pressed) throw EInvalidOperation("The headless window system has no input to wait for");
        pressed = true;
        H.Key(Application->ModalForm()->Handle(), VK_ESCAPE);
    };
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), "");
}

} // namespace
