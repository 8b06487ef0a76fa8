// velta-designer's window, headless: start-up to a shown window with the design
// packages loaded; opening a form of 1,000 controls (beside reading and showing
// the same form as `velta render` does); selecting all of them with the
// inspector showing their common properties; and dragging 100 selected controls,
// one painted frame per iteration (items per second are frames per second).
#include "BenchSupport.h"

#include "DesignerWindow.h"

#include <designide/DesignPackages.h>
#include <vcl/Graphics.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

using namespace vcl;
using namespace bench;

namespace {

// A form of Count buttons in rows, written once.
std::string ThousandControlForm() {
    static const std::string file = [] {
        const auto path = std::filesystem::temp_directory_path() / "designer-bench-1000.vfm";
        std::ofstream out(path);
        out << "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 1600\n  Height = 1000\n"
               "  Caption = 'Thousand'\n";
        for (int i = 0; i < 1000; ++i)
            out << "  object Button" << i + 1 << ": TButton\n    Left = " << (i % 25) * 64
                << "\n    Top = " << (i / 25) * 24 << "\n    Width = 60\n    Height = 22\n"
                << "    Caption = 'B" << i + 1 << "'\n    TabOrder = " << i << "\n  end\n";
        out << "end\n";
        return path.string();
    }();
    return file;
}

void LoadPackages() {
    for (const String& p : FindDesignPackages())
        LoadDesignPackage(p);
}

// The last loaded first: it may require the ones before it.
void UnloadPackages() {
    const std::vector<const TDesignPackage*> loaded = LoadedDesignPackages();
    for (auto p = loaded.rbegin(); p != loaded.rend(); ++p)
        UnloadDesignPackage((*p)->Attributes.Name);
}

void BM_StartUpWithPackages(benchmark::State& State) {
    UseHeadless();
    for (auto _ : State) {
        LoadPackages();
        auto w = std::make_unique<designer::TDesignerWindow>(nullptr);
        w->Show();
        Application->ProcessMessages();
        State.PauseTiming();
        w.reset();
        UnloadPackages();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithPackages)->Unit(benchmark::kMillisecond);

void BM_OpenThousandControls(benchmark::State& State) {
    UseHeadless();
    if (LoadedDesignPackages().empty()) LoadPackages();
    auto w = std::make_unique<designer::TDesignerWindow>(nullptr);
    w->Show();
    for (auto _ : State) {
        w->OpenForm(ThousandControlForm());
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_OpenThousandControls)->Unit(benchmark::kMillisecond);

// What `velta render` does with the same form: read it, show it, paint it.
void BM_RenderThousandControls(benchmark::State& State) {
    UseHeadless();
    for (auto _ : State) {
        std::unique_ptr<TComponent> form(ReadComponentFile(ThousandControlForm()));
        auto* f = static_cast<TCustomForm*>(form.get());
        f->AfterConstruction();
        f->Show();
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_RenderThousandControls)->Unit(benchmark::kMillisecond);

void BM_SelectAllThousand(benchmark::State& State) {
    UseHeadless();
    if (LoadedDesignPackages().empty()) LoadPackages();
    auto w = std::make_unique<designer::TDesignerWindow>(nullptr);
    w->Show();
    w->OpenForm(ThousandControlForm());
    Application->ProcessMessages();
    TComponent* root = w->Designer()->Root();
    std::vector<TPersistent*> all;
    for (Integer i = 0; i < root->ComponentCount(); ++i)
        all.push_back(root->Components(i));
    std::size_t rows = 0;
    for (auto _ : State) {
        w->Designer()->SetSelection(all);
        w->Sync();
        Application->ProcessMessages();
        rows = w->InspectorView()->Properties()->Shown().size();
        State.PauseTiming();
        w->Designer()->SetSelection({root});
        w->Sync();
        State.ResumeTiming();
    }
    State.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SelectAllThousand)->Unit(benchmark::kMillisecond);

void BM_DragHundredControls(benchmark::State& State) {
    UseHeadless();
    if (LoadedDesignPackages().empty()) LoadPackages();
    auto w = std::make_unique<designer::TDesignerWindow>(nullptr);
    w->Show();
    w->OpenForm(ThousandControlForm());
    TComponent* root = w->Designer()->Root();
    std::vector<TPersistent*> hundred;
    for (Integer i = 0; i < 100; ++i)
        hundred.push_back(root->Components(i));
    w->Designer()->SetSelection(hundred);
    w->Sync();
    Application->ProcessMessages();
    THeadlessWindowSystem& h = Headless();
    designer::TDesignSurface* s = w->Surface();
    // In the window, whose client area starts below the menu bar.
    auto at = [&](TPoint P) {
        const TPoint c = w->ScreenToClient(s->ClientToScreen(P)), o = w->WindowClientOrigin();
        return TPoint{c.X + o.X, c.Y + o.Y};
    };
    h.MouseDown(w->Handle(), TRawButton::Left, at({30, 10}));
    Application->ProcessMessages();
    Integer step = 0;
    for (auto _ : State) {
        step = (step + 1) % 8;
        h.MouseMove(w->Handle(), at({30 + step * 8, 10 + step * 8}), {});
        Application->ProcessMessages();
        w->Sync();
        Application->ProcessMessages();
    }
    h.MouseUp(w->Handle(), TRawButton::Left, at({30 + step * 8, 10 + step * 8}));
    Application->ProcessMessages();
    State.SetItemsProcessed(State.iterations());
    // A drag that missed the selection would measure nothing.
    if (step != 0 && static_cast<TControl*>(hundred.front())->Left() == 0)
        State.SkipWithError("the drag did not move the selection");
}
BENCHMARK(BM_DragHundredControls)->Unit(benchmark::kMillisecond);

} // namespace
