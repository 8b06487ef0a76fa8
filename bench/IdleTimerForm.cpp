// idle_timer_form: a form that idles between timer events, for
// scripts/idle-cpu.sh. A TTimer counts seconds into a label and the focused
// edit's caret blinks; between those events the loop should sleep in the
// window system's wait, using no CPU.
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

#include <iostream>

using namespace vcl;

namespace {

class TIdleTimerForm : public TForm {
public:
    explicit TIdleTimerForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Idle with a timer");
        SetClientWidth(320);
        SetClientHeight(90);
        auto* edit = new TEdit(this);
        edit->SetBounds(16, 16, 200, 23);
        edit->SetParent(this);
        FSeconds = new TLabel(this);
        FSeconds->SetBounds(16, 52, 200, 17);
        FSeconds->SetParent(this);
        FSeconds->SetCaption("0 s");
        auto* timer = new TTimer(this);
        timer->SetInterval(1000);
        timer->SetOnTimer([this](TObject*) { FSeconds->SetCaption(IntToStr(++FTicks) + " s"); });
        SetActiveControl(edit);
    }

private:
    TLabel* FSeconds;
    Integer FTicks = 0;
};

} // namespace

int main() {
    if (std::string(CurrentWindowSystem().Name()) == "headless") {
        std::cerr << "idle_timer_form: no display (set DISPLAY or WAYLAND_DISPLAY)\n";
        return 2;
    }
    Application->Initialize();
    TIdleTimerForm form(nullptr);
    Application->SetMainForm(&form);
    form.Show();
    Application->Run();
    return 0;
}
