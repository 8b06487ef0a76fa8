// What the designer keeps between sessions, in $XDG_CONFIG_HOME/velta-samples/
// (~/.config/velta-samples/ without it): designer.conf with the recent files,
// one "recent=PATH" line each, newest first; and the autosave copy of a
// modified form, designer-autosave.vfm, with the file it belongs to in
// designer-autosave.conf ("file=PATH"; empty for a form never saved).
#pragma once

#include <vcl/SysUtils.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace designer {

using vcl::String;

std::filesystem::path ConfigFolder();

class TSettings {
public:
    static constexpr std::size_t MaxRecent = 10;

    // Reads designer.conf; a missing or unreadable file is an empty list.
    TSettings();

    const std::vector<String>& Recent() const { return FRecent; }
    // Puts FileName first (once) and writes the file; errors writing it are
    // ignored, as a lost recent list loses no work.
    void AddRecent(const String& FileName);
    void RemoveRecent(const String& FileName);

    // ---- autosave
    std::filesystem::path AutosaveFile() const { return ConfigFolder() / "designer-autosave.vfm"; }
    // Writes Text (the form) for FileName, replacing the last copy as a whole.
    void WriteAutosave(const String& Text, const String& FileName);
    void ClearAutosave();
    // A copy a session left behind: the file it belongs to; nullopt when none.
    std::optional<String> PendingAutosave() const;

private:
    void Write() const;

    std::vector<String> FRecent;
};

} // namespace designer
