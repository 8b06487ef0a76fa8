/*
 * Keeps the recent files and the autosave copy on disk. The constructor loads the recent list
 * once; after that the list in memory leads, and each change rewrites the whole file through
 * Write. Nothing of the autosave is held in memory: its methods go to the disk on each call, and
 * whether the copy exists decides if one is pending.
 */
#include "Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace designer {

namespace fs = std::filesystem;

namespace {

// Writes the file whole or not at all: a new file renamed over the old one.
void WriteFileAtomically(const fs::path& File, const std::string& Text) {
    std::error_code error;
    // A failure here is not tested on its own: without the folder the part file cannot be opened,
    // and the test below throws.
    fs::create_directories(File.parent_path(), error);
    const fs::path part = File.string() + ".part";
    {
        // The inner block closes the stream before the rename. The flush brings write errors such
        // as a full disk to light while the old file is still untouched.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << Text;
        out.flush();
        if (!out) throw vcl::EFCreateError("Cannot write \"" + File.string() + "\"");
    }
    fs::rename(part, File, error);
    if (error)
        throw vcl::EFCreateError("Cannot write \"" + File.string() + "\": " + error.message());
}

} // namespace

fs::path ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "velta-samples";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".config" / "velta-samples";
}

TSettings::TSettings() {
    std::ifstream in(ConfigFolder() / "designer.conf");
    std::string line;
    while (std::getline(in, line) && FRecent.size() < MaxRecent)
        if (line.starts_with("recent=") && line.size() > 7) FRecent.push_back(line.substr(7));
}

void TSettings::AddRecent(const String& FileName) {
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(FileName), error);
    // One spelling for each file lets the erase find duplicates: in /a/b, both ../c.vfm and
    // /a/c.vfm become /a/c.vfm.
    const String name = error ? FileName : absolute.lexically_normal().string();
    std::erase(FRecent, name);
    FRecent.insert(FRecent.begin(), name);
    if (FRecent.size() > MaxRecent) FRecent.resize(MaxRecent);
    Write();
}

void TSettings::RemoveRecent(const String& FileName) {
    // Compares the exact string; the name is not made absolute as in AddRecent.
    std::erase(FRecent, FileName);
    Write();
}

void TSettings::Write() const {
    std::string text;
    for (const String& f : FRecent)
        text += "recent=" + f + "\n";
    try {
        WriteFileAtomically(ConfigFolder() / "designer.conf", text);
    } catch (const vcl::Exception&) {
    }
}

void TSettings::WriteAutosave(const String& Text, const String& FileName) {
    // Unlike in Write, a failure reaches the caller as EFCreateError.
    WriteFileAtomically(AutosaveFile(), Text);
    WriteFileAtomically(ConfigFolder() / "designer-autosave.conf", "file=" + FileName + "\n");
}

void TSettings::ClearAutosave() {
    std::error_code error;
    fs::remove(AutosaveFile(), error);
    fs::remove(ConfigFolder() / "designer-autosave.conf", error);
}

std::optional<String> TSettings::PendingAutosave() const {
    std::error_code error;
    if (!fs::exists(AutosaveFile(), error)) return std::nullopt;
    std::ifstream in(ConfigFolder() / "designer-autosave.conf");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("file=")) return line.substr(5);
    // The copy is there but no line names its file: still pending, with an empty name.
    return String();
}

} // namespace designer
