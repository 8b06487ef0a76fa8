/*
 * Turns an editor's menu into lines of text that tests can compare, and presses a dialog's button
 * with simulated mouse input.
 */
#include "EditorTestSupport.h"

namespace designtest {

std::vector<String> Describe(TMenuItem* Root) {
    std::vector<String> lines;
    for (Integer i = 0; i < Root->Count(); ++i) {
        TMenuItem* item = Root->Items(i);
        lines.push_back(std::to_string(i) + " '" + item->Caption() + "'" +
                        (item->Checked() ? " checked" : ""));
        // Goes one level deep only: the first child of item 2 is listed as "2.0", and only
        // children show their tag.
        for (Integer j = 0; j < item->Count(); ++j) {
            TMenuItem* sub = item->Items(j);
            lines.push_back(std::to_string(i) + "." + std::to_string(j) + " '" + sub->Caption() +
                            "'" + (sub->Checked() ? " checked" : "") +
                            " tag=" + std::to_string(sub->Tag()));
        }
    }
    return lines;
}

void EditorTest::ClickButton(TCustomForm* Dlg, TControl* Button) {
    // The point is converted because the click goes to the dialog's window.
    const TPoint p = Dlg->ScreenToClient(Button->ClientToScreen({5, 5}));
    H.Click(Dlg->Handle(), p);
    Application->ProcessMessages();
}

} // namespace designtest
