// velta-designer: the form designer's window. Headless, --shots renders it and
// --script drives it.
#include "DesignerScript.h"
#include "DesignerWindow.h"

#include <designide/DesignPackages.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

constexpr const char* Usage =
    "usage: velta-designer [--style NAME] [--shots DIR | --script FILE] [FORM]\n"
    "  --shots DIR    render the window headless (1280 x 800) as DIR/designer.png and,\n"
    "                 with a list box's context menu open, DIR/designer-menu.png\n"
    "  --script FILE  drive the window headless with a script (velta design's commands\n"
    "                 and the window's own; see the README)\n"
    "  --style NAME   the style to paint in\n"
    "Design packages load from VELTA_PACKAGE_PATH, else lib/velta/design/.\n";

// An empty field means the option was not given.
struct TOptions {
    std::string Shots, Script, Style, Form;
};

// Kept apart from vcl::Exception so that main can answer a bad command line with the usage text.
struct TUsageError {
    std::string Message;
};

// Reads the arguments from left to right and throws TUsageError at the first one it cannot accept.
// It checks the form of the command line only; main looks up the style.
TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on, so the loop does not read the value again as an argument: in "--style X F",
        // X is taken at 2 and the loop goes on with F at 3. The value is taken as it stands, even
        // with a leading dash.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw TUsageError{a + " needs a value"};
            return argv[++i];
        };
        if (a == "--shots")
            o.Shots = value();
        else if (a == "--script")
            o.Script = value();
        else if (a == "--style")
            o.Style = value();
        else if (a.size() > 1 && a[0] == '-')
            throw TUsageError{"unknown option '" + a + "'"};
        else if (o.Form.empty())
            o.Form = a;
        else
            throw TUsageError{"one form at a time"};
    }
    if (!o.Shots.empty() && !o.Script.empty()) throw TUsageError{"--shots or --script, not both"};
    return o;
}

} // namespace

// Returns 0 on success and 2 for a bad command line, a missing display or an exception caught
// below; with --script the result of RunScript is the exit code.
int main(int argc, char** argv) {
    using namespace vcl;
    // Help counts only as the sole argument; next to others, ParseOptions rejects it as an unknown
    // option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return 0;
    }
    TOptions options;
    try {
        options = ParseOptions(argc, argv);
        if (!options.Style.empty() && !TStyleManager::Style(options.Style))
            throw TUsageError{"no style '" + options.Style + "'"};
    } catch (const TUsageError& e) {
        std::cerr << "velta-designer: " << e.Message << '\n' << Usage;
        return 2;
    }
    const bool headless = !options.Shots.empty() || !options.Script.empty();
    try {
        // Has to come before the application and its window are set up, as they are to use the
        // headless system.
        if (headless) SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
        if (!options.Style.empty()) TStyleManager::SetStyle(options.Style);
        for (const String& p : FindDesignPackages()) {
            // Caught for each package, so one that fails to load is reported and the others still
            // load.
            try {
                LoadDesignPackage(p);
            } catch (const EDesignPackageError& e) {
                std::cerr << "velta-designer: " << e.Message() << '\n';
            }
        }
        Application->Initialize();
        Application->SetTitle("Velta Designer");
        designer::TDesignerWindow* window = nullptr;
        Application->CreateForm(window);
        // The window goes before the program's statics (the fonts it measures with).
        const std::unique_ptr<designer::TDesignerWindow> closing(window);
        // A form named on the command line takes precedence over the autosave offer, and a
        // headless run without a form skips the offer too.
        if (!options.Form.empty())
            window->OpenForm(options.Form);
        else if (!headless)
            window->OfferAutosave();
        if (!options.Shots.empty()) {
            designer::SaveShots(*window, options.Shots);
            std::cout << options.Shots << "/designer.png\n"
                      << options.Shots << "/designer-menu.png\n";
            return 0;
        }
        if (!options.Script.empty()) return designer::RunScript(*window, options.Script);
        // Reached only when neither --shots nor --script was given. A headless system here was not
        // asked for, and Run would wait on a window nobody can see.
        if (std::string(CurrentWindowSystem().Name()) == "headless") {
            std::cerr << "velta-designer: no display to open a window on (DISPLAY, "
                         "WAYLAND_DISPLAY); --shots DIR renders the window instead\n";
            return 2;
        }
        Application->Run();
        return 0;
    } catch (const Exception& e) {
        // The window is already gone here: leaving the try block destroyed it through closing.
        std::cerr << "velta-designer: " << e.Message() << '\n';
        return 2;
    }
}
