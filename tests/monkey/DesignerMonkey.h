// The designer under random input: drops from the palette, selections on the
// surface and in the tree, drags and sizing, keys, inspector edits, context
// menu verbs, undo and redo, the clipboard, save and reopen. Every dialog is
// answered as a user would, with Enter or Escape. Each save is checked: the
// designed form written is the file, and the file read into a fresh root with
// the keeping reader writes the same text.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace monkey {

class TDesignerMonkey {
public:
    // Folder takes the saved forms.
    TDesignerMonkey(std::uint64_t Seed, bool Trace, std::filesystem::path Folder);
    ~TDesignerMonkey();

    void Start();
    // One random input, then the loop runs until idle.
    void Step(long Index);
    // Saves, checks the file, opens it again and checks once more; then closes.
    bool Finish();

    // The checks that failed, each with its input; the first ones are printed as found.
    const std::vector<std::string>& Faults() const;
    long Saves() const;
    const std::map<std::string, long>& Reported() const;
    const std::deque<std::string>& Last() const;

private:
    // The window's types stay out of the driver's other units.
    class TImpl;
    std::unique_ptr<TImpl> F;
};

} // namespace monkey
