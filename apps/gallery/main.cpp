// velta-gallery: every run-time control of the two packages at work in one
// window; without a display (or with --shots) each page as a picture instead.
#include "CustomersDatabase.h"
#include "MainForm.h"
#include "Shots.h"

#include <vcl/Forms.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DB.h>

#include <cstring>
#include <iostream>
#include <optional>

namespace {

constexpr const char* Usage =
    "usage: velta-gallery [--shots [DIR]] [--style NAME] [--page NAME] [--database SERVER]\n"
    "  --shots [DIR]  render every page headless as DIR/gallery-PAGE.png (default\n"
    "                 gallery-shots); also what happens without a display\n"
    "  --style NAME   start in that style (Classic, System, Midnight, ...)\n"
    "  --page NAME    start on that page (spinners, chart, data)\n"
    "  --database SERVER  the customers on a PostgreSQL server instead of the file:\n"
    "                 'postgresql:' for libpq's defaults (PGHOST, ...), or libpq's\n"
    "                 'host=... dbname=...' text; passwords belong in ~/.pgpass\n";

struct TOptions {
    // The folder for the pictures; without a value the gallery opens a window, if there is a
    // display.
    std::optional<std::string> Shots;
    std::string Style = "System";
    std::string Page;
    // No value selects the file; an empty string selects a server reached with libpq's defaults.
    std::optional<std::string> Server;
};

// Not derived from Exception, so main can tell a wrong command line (exit code 2) from a failure
// at work (exit code 1).
struct TUsageError {
    std::string Message;
};

// Reads the words from left to right, so a repeated option keeps its last value. Names of styles
// and pages are not checked here.
TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on through the reference, so the loop does not read the value as an option. The
        // next word is taken whatever it looks like: "--style --page" asks for a style called
        // "--page".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw TUsageError{a + " needs a value"};
            return argv[++i];
        };
        // "--shots out" takes "out", while "--shots --page chart" keeps the default folder and
        // leaves "--page" for the next round.
        if (a == "--shots") {
            // The folder is optional: the next word is it unless it is an option.
            o.Shots = i + 1 < argc && argv[i + 1][0] != '-' ? argv[++i] : "gallery-shots";
        } else if (a == "--style") {
            o.Style = value();
        } else if (a == "--page") {
            o.Page = value();
        } else if (a == "--database") {
            const std::string v = value();
            o.Server = v == "postgresql:" || v == "postgres:" ? "" : v;
        } else {
            throw TUsageError{"unknown option '" + a + "'"};
        }
    }
    return o;
}

// Answers a page or throws, never null. Case is ignored, and the keys gathered on the way make up
// the list in the error message.
vcl::TFrame* FindPage(const TMainForm& Form, const std::string& Key) {
    std::string keys;
    for (vcl::TFrame* p : Form.Pages()) {
        if (vcl::SameText(TMainForm::PageKey(p), Key)) return p;
        keys += (keys.empty() ? "" : ", ") + TMainForm::PageKey(p);
    }
    throw TUsageError{"no page '" + Key + "' (" + keys + ")"};
}

} // namespace

int main(int argc, char** argv) {
    using namespace vcl;
    // Help is recognised only as the sole argument; beside others it is an unknown option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return 0;
    }
    TOptions options;
    try {
        options = ParseOptions(argc, argv);
        // Checked before the database is touched, so a mistyped style leaves nothing created.
        if (!TStyleManager::Style(options.Style))
            throw TUsageError{"no style '" + options.Style + "'"};
    } catch (const TUsageError& e) {
        std::cerr << "velta-gallery: " << e.Message << '\n' << Usage;
        return 2;
    }
    try {
        if (options.Server) {
            // Used only to prepare the table and gone at the end of this block; the data page
            // opens a connection of its own.
            TPgConnection db(nullptr);
            db.SetConnectionString(*options.Server);
            if (gallery::EnsureCustomersTable(db))
                std::cout << "Created the customers table on the server\n";
            // Set once the table is known to exist, and before CreateForm, since the data page
            // picks its store while it is being constructed.
            gallery::CustomersServer() = options.Server;
        } else {
            const std::filesystem::path database = gallery::CustomersDatabaseFile();
            if (gallery::EnsureCustomersDatabase(database))
                std::cout << "Created the customers database " << database.string() << '\n';
        }

        // Comes before the application and the form are set up, so that the form's window belongs
        // to the headless system.
        if (options.Shots) SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
        TStyleManager::SetStyle(options.Style);
        Application->Initialize();
        Application->SetTitle("Velta Samples Gallery");
        TMainForm* form = nullptr;
        Application->CreateForm(form);
        // Page names come from the form's own frames, so a wrong one is noticed only now, after
        // the database step, and ends in the usage handler below.
        if (!options.Page.empty()) form->ShowPage(FindPage(*form, options.Page));

        // A headless system nobody asked for means there is no display. Setting Shots here sends
        // the run down the same path as --shots.
        if (!options.Shots && std::string(CurrentWindowSystem().Name()) == "headless") {
            std::cout << "No display to open a window on (DISPLAY, WAYLAND_DISPLAY): "
                         "writing pictures of the pages instead\n";
            options.Shots = "gallery-shots";
        }
        if (options.Shots) {
            for (const auto& file : gallery::SavePageShots(*form, *options.Shots))
                std::cout << file.string() << '\n';
            // Leaves without entering the message loop; SavePageShots has already processed the
            // messages it needed.
            return 0;
        }
        Application->Run();
        return 0;
    } catch (const TUsageError& e) {
        std::cerr << "velta-gallery: " << e.Message << '\n';
        return 2;
    } catch (const Exception& e) {
        std::cerr << "velta-gallery: " << e.Message() << '\n';
        return 1;
    }
}
