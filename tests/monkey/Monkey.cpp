// velta-monkey: random but valid use of a program on the headless window system.
// The gallery gets mouse moves, clicks, double clicks and drags inside the
// window, the wheel, keys, typed text, focus changes, page and style switches,
// the clock moving on, and at the end its database passes its integrity check;
// the designer is driven by DesignerMonkey.h. The seed is printed first, so a
// failing run comes back with --seed. Exits 0 only when the run ended clean.
#include "CustomersDatabase.h"
#include "DesignerMonkey.h"
#include "MainForm.h"

#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DB.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "usage: velta-monkey [--seed N] [--count N] [--app gallery|designer]\n";

struct TOptions {
    // A given seed of 0 is a valid choice, so SeedGiven and not the value tells main whether to
    // draw one at random.
    std::uint64_t Seed = 0;
    bool SeedGiven = false;
    long Count = 1000;
    std::string App = "gallery";
    bool Trace = false;
};

struct TUsageError {
    std::string Message;
};

// Throws TUsageError on a bad command line, which main turns into the usage text and exit code 2.
// An option given twice keeps its last value.
TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i past it, so it may be called
        // just once per option.
        auto number = [&]() -> long long {
            if (i + 1 >= argc) throw TUsageError{a + " needs a value"};
            char* end = nullptr;
            const long long v = std::strtoll(argv[++i], &end, 10);
            // strtoll stops at the first character it can't use: "12x" leaves end at the x and is
            // refused, and so is "-5" for its sign.
            if (*end || v < 0) throw TUsageError{a + " needs a number, not '" + argv[i] + "'"};
            return v;
        };
        if (a == "--seed") {
            o.Seed = static_cast<std::uint64_t>(number());
            o.SeedGiven = true;
        } else if (a == "--count") {
            o.Count = static_cast<long>(number());
        } else if (a == "--app") {
            if (i + 1 >= argc) throw TUsageError{"--app needs a value"};
            o.App = argv[++i];
        } else if (a == "--trace") {
            o.Trace = true;
        } else {
            throw TUsageError{"unknown option '" + a + "'"};
        }
    }
    // Checked after the loop, so a bad program name is reported after errors in the options
    // themselves, wherever --app stands.
    if (o.App != "gallery" && o.App != "designer")
        throw TUsageError{"no program '" + o.App + "' (gallery, designer)"};
    return o;
}

// Resident memory in kilobytes.
long ResidentKb() {
    // The first two fields are the total and the resident size, both in pages. If the file can't
    // be read both stay 0, and MemoryKept then leaves out the percentage.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // With pages of 4096 bytes each counts 4 kB, so 2500 resident pages give 10000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature. That test sits in an #if of
// its own because a preprocessor without __has_feature could not parse the call.
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// A fresh folder for the program's data, removed afterwards unless kept.
class TDataFolder {
public:
    // mkdtemp writes the chosen name over the X's, so it needs a writable string. The variables
    // steer later lookups of the user's data and config folders here, so the object must exist
    // before such a lookup.
    TDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "velta-monkey-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
        ::setenv("XDG_DATA_HOME", FPath.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (FPath / "config").c_str(), 1);
    }
    // Uses the remove_all overload with an error code, since an exception leaving a destructor
    // would end the program.
    ~TDataFolder() {
        std::error_code ignored;
        if (!Keep) fs::remove_all(FPath, ignored);
    }
    const fs::path& Path() const { return FPath; }
    // Set by Outcome when a run was not clean, so that its files can still be looked at.
    bool Keep = false;

private:
    fs::path FPath;
};

// The gallery under random input.
class TGalleryMonkey {
public:
    // FRandom is the one source of choices here, so adding, dropping or reordering a draw changes
    // what an existing seed does from that point on.
    TGalleryMonkey(std::uint64_t Seed, bool Trace) : FRandom(Seed), FTrace(Trace) {}

    void Start() {
        // A fixed first style gives each run the same start, whatever style would otherwise be in
        // force.
        TStyleManager::SetStyle("System");
        FStyles = TStyleManager::StyleNames();
        Application->SetOnException([this](TObject*, const Exception& E) {
            // Errors are counted by class and message, so the same failure met a hundred times is
            // one entry with the count 100.
            ++FReported[std::string(E.ClassName()) + ": " + E.Message()];
        });
        // A modal loop waiting for input gets Escape and Enter by turns.
        H.OnWait = [this] {
            // The count is raised before the test, so the first wait sends Escape, the second
            // Enter. A dialog that stays open on one key gets the other at its next wait.
            if (TCustomForm* f = Screen->ActiveForm())
                H.Key(f->Handle(), ++FWaits % 2 ? VK_ESCAPE : VK_RETURN);
        };
        FForm = std::make_unique<TMainForm>(nullptr);
        FForm->Show();
        Application->ProcessMessages();
    }

    // One random input, then the loop runs until idle.
    void Step(long Index) {
        const std::string what = Act();
        // Recorded before the loop runs, so if the work queued by this input throws, the input is
        // already in the list that PrintLast shows.
        FLast.push_back(std::to_string(Index) + ": " + what);
        if (FLast.size() > 20) FLast.pop_front();
        if (FTrace) std::cout << FLast.back() << '\n';
        Application->ProcessMessages();
    }

    // The two handlers capture this and are taken out before the form goes. The last
    // ProcessMessages handles what freeing the form left in the queue.
    void Finish() {
        H.OnWait = nullptr;
        Application->SetOnException(nullptr);
        FForm.reset();
        Application->ProcessMessages();
    }

    const std::map<std::string, long>& Reported() const { return FReported; }
    const std::deque<std::string>& Last() const { return FLast; }

private:
    // Bound when the monkey is constructed, so main installs the headless window system before
    // that.
    THeadlessWindowSystem& H = Headless();
    std::mt19937_64 FRandom;
    bool FTrace;
    std::unique_ptr<TMainForm> FForm;
    std::vector<String> FStyles;
    std::map<std::string, long> FReported;
    std::deque<std::string> FLast;
    // Where the pointer was last put; the small steps of a drag start from here.
    TPoint FMouse{0, 0};
    int FWaits = 0;

    // Gives 0 to N - 1. N must be above zero, or the remainder divides by zero. The generator's
    // output is fixed by the C++ standard and that of std::uniform_int_distribution is not, so the
    // plain remainder makes the same draws with each library.
    int Below(int N) { return static_cast<int>(FRandom() % static_cast<std::uint64_t>(N)); }
    bool OneIn(int N) { return Below(N) == 0; }

    // The active form may be a dialog opened by an earlier input, and it then gets the input. With
    // no form active the main form does.
    TCustomForm* Target() const {
        TCustomForm* f = Screen->ActiveForm();
        return f ? f : FForm.get();
    }

    // The controls the user can see, to aim most clicks at something.
    void Visible(TWinControl* Parent, std::vector<TControl*>& Out) const {
        for (Integer i = 0; i < Parent->ControlCount(); ++i) {
            TControl* c = Parent->Controls(i);
            // Skipping a hidden control also skips what is inside it, as the recursion comes after
            // this test.
            if (!c->Showing()) continue;
            Out.push_back(c);
            if (auto* w = dynamic_cast<TWinControl*>(c)) Visible(w, Out);
        }
    }

    TPoint AnyPoint() {
        TCustomForm* f = Target();
        // A window without client area counts as one pixel, which keeps Below from getting 0. The
        // braces also fix the order of the draws, X before Y; function arguments would leave it to
        // the compiler.
        return {Below(std::max<Integer>(f->ClientWidth(), 1)),
                Below(std::max<Integer>(f->ClientHeight(), 1))};
    }

    // Mostly a point on a control, sometimes anywhere in the window.
    TPoint Aim() {
        std::vector<TControl*> controls;
        Visible(Target(), controls);
        // With controls to choose from, three of four points fall on one of them.
        if (controls.empty() || OneIn(4)) return AnyPoint();
        TControl* c = controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
        // Turns a point in the control into one in the window: with its origin at 100 and a width
        // of 80, X comes out between 100 and 179.
        const TPoint o = c->WindowOrigin();
        return {o.X + Below(std::max<Integer>(c->Width(), 1)),
                o.Y + Below(std::max<Integer>(c->Height(), 1))};
    }

    // The two keys are drawn independently, so Shift and Ctrl come together about once in 60.
    TShiftState Mods() {
        TShiftState s;
        if (OneIn(6)) s << TShiftStateFlag::ssShift;
        if (OneIn(10)) s << TShiftStateFlag::ssCtrl;
        return s;
    }

    static std::string At(TPoint P) { return std::to_string(P.X) + "," + std::to_string(P.Y); }

    // Performs one input and returns its description for the trace. The number of case labels sets
    // the weights: of 14 draws, 3 click, 2 move, 2 press a key, and each other kind has 1.
    std::string Act() {
        // Taken once, so all parts of a click or drag go to the same window even if the first part
        // activates another form.
        HWND w = Target()->Handle();
        switch (Below(14)) {
        case 0:
        case 1: {
            FMouse = Aim();
            H.MouseMove(w, FMouse);
            return "move " + At(FMouse);
        }
        case 2:
        case 3:
        case 4: {
            FMouse = Aim();
            const TShiftState m = Mods();
            H.Click(w, FMouse, m);
            return "click " + At(FMouse);
        }
        case 5: {
            FMouse = Aim();
            H.MouseDown(w, TRawButton::Left, FMouse);
            H.MouseUp(w, TRawButton::Left, FMouse);
            // The last argument is the click count; the 2 marks this press as the second of a
            // double click.
            H.MouseDown(w, TRawButton::Left, FMouse, {}, 2);
            H.MouseUp(w, TRawButton::Left, FMouse);
            return "double click " + At(FMouse);
        }
        case 6: {
            FMouse = Aim();
            const TRawButton b = OneIn(4) ? TRawButton::Right : TRawButton::Left;
            H.MouseDown(w, b, FMouse);
            const TPoint from = FMouse;
            for (int i = 0, n = 1 + Below(5); i < n; ++i) {
                // Half of the moves jump to a new aim, the others shift each coordinate by -10 to
                // 10, which can carry the drag out of the window.
                FMouse =
                    OneIn(2) ? Aim() : TPoint{FMouse.X + Below(21) - 10, FMouse.Y + Below(21) - 10};
                H.MouseMove(w, FMouse);
                // A held button repeats on some controls: let the clock run.
                if (OneIn(3)) Application->AdvanceTime(static_cast<UInt64>(Below(600)));
            }
            H.MouseUp(w, b, FMouse);
            return "drag " + At(from) + " to " + At(FMouse);
        }
        case 7: {
            FMouse = Aim();
            // Half of the turns are one notch up, the rest one to three notches down, so over a
            // long run the wheel tends downwards.
            const int notches = OneIn(2) ? 1 : -1 * (1 + Below(3));
            H.Wheel(w, notches, FMouse, Mods());
            return "wheel " + std::to_string(notches) + " at " + At(FMouse);
        }
        case 8:
        case 9: {
            // With the Ctrl that Mods adds once in ten, the letters become the usual editing
            // shortcuts.
            static constexpr Word Keys[] = {
                VK_LEFT,   VK_RIGHT, VK_UP,  VK_DOWN,  VK_TAB,    VK_RETURN, VK_SPACE, VK_BACK,
                VK_DELETE, VK_HOME,  VK_END, VK_PRIOR, VK_NEXT,   VK_INSERT, 'A',      'C',
                'V',       'X',      'Z',    '5',      VK_F1 + 1, VK_ESCAPE};
            const Word k = Keys[Below(std::size(Keys))];
            H.Key(w, k, Mods());
            return "key " + std::to_string(k);
        }
        case 10: {
            // Includes input that fields and SQL may trip over: quotes, a lone blank, a negative
            // and a very long number, and text outside ASCII.
            static constexpr const char* Texts[] = {
                "a", "Ann", "12", "-7",        "99999999999",
                " ", "x y", "'",  "\"",        "\xc3\xa4\xe2\x82\xac",
                "0", "3.5", "NY", "12345-6789"};
            const char* t = Texts[Below(std::size(Texts))];
            H.Type(w, t);
            return std::string("type '") + t + "'";
        }
        case 11: {
            std::vector<TControl*> controls;
            Visible(Target(), controls);
            std::vector<TWinControl*> focusable;
            for (TControl* c : controls)
                if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->CanFocus())
                    focusable.push_back(wc);
            if (focusable.empty()) return "focus: none";
            TWinControl* c =
                focusable[static_cast<std::size_t>(Below(static_cast<int>(focusable.size())))];
            try {
                // This call is made outside the message loop, so an exception from it would end
                // the run. It goes to the application's handler instead, to be counted with the
                // other errors.
                c->SetFocus();
            } catch (...) {
                Application->HandleException(c);
            }
            return "focus " + c->Name();
        }
        case 12: {
            if (OneIn(2)) {
                const String& s =
                    FStyles[static_cast<std::size_t>(Below(static_cast<int>(FStyles.size())))];
                TStyleManager::SetStyle(s);
                return "style " + s;
            }
            vcl::TFrame* p = FForm->Pages()[static_cast<std::size_t>(
                Below(static_cast<int>(FForm->Pages().size())))];
            FForm->ShowPage(p);
            return "page " + TMainForm::PageKey(p);
        }
        default: {
            const UInt64 ms = static_cast<UInt64>(Below(1000));
            Application->AdvanceTime(ms);
            return "wait " + std::to_string(ms) + " ms";
        }
        }
    }
};

// The first column of every row SQL gives, one after the other.
std::string Texts(const fs::path& File, const String& SQL) {
    // Each call opens a connection of its own, closed again on return.
    TSQLiteConnection db(nullptr);
    db.SetDatabaseName(File.string());
    TSQLiteStatement st = db.Prepare(SQL);
    std::string result;
    while (st.Step())
        result += std::get<String>(st.Column(0));
    return result;
}

// The bars keep "1|23" apart from "12|3", the semicolon ends a row because Texts joins rows
// without a separator, and the order makes texts from before and after a run comparable. In SQL a
// NULL field would make its whole row NULL.
constexpr const char* CustomersText =
    "SELECT ID || '|' || FirstName || '|' || LastName || '|' || Address1 || '|' || Address2 "
    "|| '|' || City || '|' || State || '|' || ZIP || '|' || Quantity || ';' FROM customers "
    "ORDER BY ID";

// "ok" when the file passes SQLite's integrity check and its table reads.
std::string CheckDatabase(const fs::path& File) {
    try {
        // A sound database gives the single row "ok"; otherwise the rows describe the problems and
        // come back joined.
        const std::string result = Texts(File, "PRAGMA integrity_check");
        // The text is dropped: the point is that reading the table throws if it fails, and the
        // message then replaces the "ok".
        Texts(File, CustomersText);
        return result;
    } catch (const Exception& e) {
        return e.Message();
    }
}

void PrintReported(const std::map<std::string, long>& Reported, long Count) {
    // Summed ahead of the listing because the total is printed first.
    long reports = 0;
    for (const auto& [text, n] : Reported)
        reports += n;
    std::cout << "velta-monkey: " << Count << " inputs, " << reports
              << " errors reported to the user (" << Reported.size() << " kinds)\n";
    for (const auto& [text, n] : Reported)
        std::cout << "  " << n << " x " << text << '\n';
}

void PrintLast(const std::deque<std::string>& Last) {
    std::cerr << "last inputs:\n";
    for (const std::string& s : Last)
        std::cerr << "  " << s << '\n';
}

// Prints the resident memory; false when it grew too much (judged without the
// sanitizers, which hold freed memory back on purpose).
bool MemoryKept(long FirstKb, long LastKb, long Count, bool Judge) {
    std::cout << "velta-monkey: resident memory " << FirstKb << " kB after "
              << std::min<long>(1000, Count) << " inputs, " << LastKb << " kB at the end";
    // FirstKb is 0 when the run ended before the first measurement. Otherwise 50000 kB growing to
    // 54000 kB prints +8 %.
    if (FirstKb > 0)
        std::cout << " (" << std::showpos << (LastKb - FirstKb) * 100 / FirstKb << std::noshowpos
                  << " %)";
    std::cout << '\n';
    // Short runs are not judged. From 10000 inputs on, a start of 50000 kB allows up to 55000 kB.
    if (Judge && !Sanitized && Count >= 10000 && LastKb > FirstKb + FirstKb / 10) {
        std::cerr << "velta-monkey: resident memory grew more than 10 %\n";
        return false;
    }
    return true;
}

// Gives the exit code. Data comes by reference because Keep must reach the caller's object, whose
// destructor runs later.
int Outcome(bool Clean, TDataFolder& Data, std::uint64_t Seed) {
    if (!Clean) {
        Data.Keep = true;
        std::cerr << "velta-monkey: not clean; the data stays in " << Data.Path().string()
                  << "; run again with --seed " << Seed << '\n';
        return 1;
    }
    std::cout << "velta-monkey: clean\n";
    return 0;
}

// The designer: its saved forms go to Data. Its memory is printed, not judged:
// the undo steps it keeps grow with the work.
int RunDesigner(const TOptions& Options, TDataFolder& Data) {
    monkey::TDesignerMonkey monkey(Options.Seed, Options.Trace, Data.Path());
    long firstKb = 0, lastKb = 0;
    bool clean = true;
    try {
        monkey.Start();
        for (long i = 1; i <= Options.Count; ++i) {
            monkey.Step(i);
            // Measured after a warm-up, so that what is loaded and cached at first does not count
            // as growth. A run of fewer than 1000 inputs measures at its last one.
            if (i == std::min<long>(1000, Options.Count)) firstKb = ResidentKb();
        }
        lastKb = ResidentKb();
        // Finish stands on the left of && so that it runs whatever clean holds.
        clean = monkey.Finish() && clean;
    } catch (const std::exception& e) {
        std::cerr << "velta-monkey: escaped the loop: " << e.what() << '\n';
        PrintLast(monkey.Last());
        clean = false;
    }
    PrintReported(monkey.Reported(), Options.Count);
    std::cout << "velta-monkey: " << monkey.Saves() << " saves checked\n";
    std::cout << "velta-monkey: " << monkey.Faults().size() << " checks failed\n";
    for (std::size_t i = 0; i < monkey.Faults().size() && i < 20; ++i)
        std::cout << "  " << monkey.Faults()[i] << '\n';
    // With Judge false the result is always true, so it is not used.
    MemoryKept(firstKb, lastKb, Options.Count, false);
    return Outcome(clean, Data, Options.Seed);
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    try {
        // Help is recognised as the sole argument; next to others it is an unknown option.
        if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::cout << Usage;
            return 0;
        }
        options = ParseOptions(argc, argv);
    } catch (const TUsageError& e) {
        std::cerr << "velta-monkey: " << e.Message << '\n' << Usage;
        return 2;
    }
    if (!options.SeedGiven) options.Seed = std::random_device{}();
    // std::endl flushes, so the seed is out even if the process crashes later.
    std::cout << "velta-monkey: --app " << options.App << " --seed " << options.Seed << " --count "
              << options.Count << std::endl;

    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    // Declared before the monkey and so destroyed after it: the folder outlives the form that
    // works in it.
    TDataFolder data;
    if (options.App == "designer") return RunDesigner(options, data);
    const fs::path database = gallery::CustomersDatabaseFile();
    TGalleryMonkey monkey(options.Seed, options.Trace);
    long firstKb = 0, lastKb = 0;
    bool clean = true;
    std::string before;
    try {
        gallery::EnsureCustomersDatabase(database);
        // Read before the first input, to compare with the table after the run.
        before = Texts(database, CustomersText);
        monkey.Start();
        for (long i = 1; i <= options.Count; ++i) {
            monkey.Step(i);
            if (i == std::min<long>(1000, options.Count)) firstKb = ResidentKb();
        }
        lastKb = ResidentKb();
        monkey.Finish();
    } catch (const std::exception& e) {
        std::cerr << "velta-monkey: escaped the loop: " << e.what() << '\n';
        PrintLast(monkey.Last());
        clean = false;
    }
    PrintReported(monkey.Reported(), options.Count);

    const std::string integrity = CheckDatabase(database);
    std::cout << "velta-monkey: database integrity: " << integrity << ", customers "
              << (integrity == "ok" && Texts(database, CustomersText) != before ? "changed"
                                                                                : "unchanged")
              << '\n';
    if (integrity != "ok") clean = false;
    // Called even when the database check failed, so the memory figures are printed in either
    // case.
    if (!MemoryKept(firstKb, lastKb, options.Count, true)) clean = false;
    return Outcome(clean, data, options.Seed);
}
