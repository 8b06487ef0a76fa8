// velta: the command line of the platform. One table line per command; each
// command lives in a source file of its own.
#include "Commands.h"

#include <cstring>
#include <iostream>

namespace {

// One row per command: main compares Name with the first word, PrintUsage prints Usage, and the
// result of Run becomes the exit status.
struct TCommand {
    const char* Name;
    // Begins with the command's name again, since PrintUsage never prints Name; further lines
    // carry their own line break and indentation.
    const char* Usage;
    int (*Run)(const velta::TArgs& Args);
};

// The rows appear in the usage text in this order, and the lookup stops at the first equal name,
// so names must be unique.
constexpr TCommand Commands[] = {
    {"design",
     "design [--package PATH]... [--no-packages] [FORM] SCRIPT [-o OUT.png] [--dpi N]\n"
     "                        [--style NAME]  drive the form designer with a script",
     velta::DesignCommand},
    {"dump",
     "dump FORM [--strict] [--ascii]\n"
     "                        read a form file and write it back to standard output",
     velta::DumpCommand},
    {"package-info", "package-info FILE  a library's package attributes and resources",
     velta::PackageInfoCommand},
    {"parse", "parse FORM       print a form file's syntax in the canonical layout",
     velta::ParseCommand},
    {"render",
     "render FORM [-o OUT.png] [--dpi N] [--style NAME] [--design] [--strict]\n"
     "                        show a form headless and save its pixels",
     velta::RenderCommand},
    {"resource",
     "resource FILE KIND NAME -o OUT\n"
     "                        write one resource of a library (a bitmap as a .bmp file)",
     velta::ResourceCommand},
    {"run",
     "run FORM SCRIPT [-o OUT.png] [--dpi N] [--style NAME] [--design] [--strict]\n"
     "                        drive a form with a script (SCRIPT - reads standard input)",
     velta::RunCommand},
    {"show",
     "show FORM [--dpi N] [--style NAME] [--design] [--strict]\n"
     "                        show a form in a real window until it is closed",
     velta::ShowCommand},
};

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void PrintUsage(std::ostream& Out) {
    Out << "usage: velta --version\n";
    for (const TCommand& c : Commands)
        Out << "       velta " << c.Usage << '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Everything below reads argv[1], so a call without a command has to end here.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 1;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        // Both macros must expand to string literals, because they are joined with their
        // neighbours at compile time.
        std::cout << "velta " VELTA_VERSION " (release " VELTA_LIBSUFFIX ")\n";
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(std::cout);
        return 0;
    }
    // The match is exact and case-sensitive. The command gets only the words after its name:
    // "velta show a.form" has argc 3 and passes one word, while "velta show" passes an empty list.
    for (const TCommand& c : Commands)
        if (std::strcmp(argv[1], c.Name) == 0) return c.Run(velta::TArgs(argv + 2, argv + argc));
    std::cerr << "velta: unknown command '" << argv[1] << "'\n";
    PrintUsage(std::cerr);
    return 1;
}
