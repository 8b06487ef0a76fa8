// TEditBuffer: the text, caret and selection behind the edit and the memo, with
// the editing operations a keyboard and a mouse perform on them. It knows no
// window: the controls map keys and clicks onto it and paint what it holds.
//
// Positions count characters (code points), as SelStart and SelLength do; the
// text goes in and out as UTF-8. Line breaks are "\n", one character each.
#pragma once

#include "vcl/TypInfo.h"

#include <string>
#include <vector>

namespace vcl {

enum class TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
VCL_DECLARE_TYPEINFO(TEditCharCase);

// Simple case mapping of one character: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic; other characters stay as they are.
Char UpperChar(Char C);
Char LowerChar(Char C);
String ConvertCase(const String& S, TEditCharCase CharCase);

// What a character is to word-wise moves and double-click selection.
enum class TCharClass : std::uint8_t { Space, Word, Punctuation };
TCharClass CharClassOf(Char C);

// What a user's edit came to: refused (the control beeps) or accepted, and
// whether the text changed.
struct TEditResult {
    bool Accepted = true;
    bool Changed = false;
};

class TEditBuffer {
public:
    // A single-line buffer takes no line breaks from the user: typed Enter is
    // refused and pasted text stops at its first line break.
    explicit TEditBuffer(bool MultiLine = false) : FMultiLine(MultiLine) {}

    bool MultiLine() const { return FMultiLine; }

    // ---- text
    String Text() const;
    const std::u32string& Chars() const { return FChars; }
    Integer Length() const { return static_cast<Integer>(FChars.size()); }
    // Text from code: converted to the character case, not limited by MaxLength.
    // Clears Modified and puts the caret at the start. True when the text changed.
    bool SetText(const String& Value);

    // ---- settings
    TEditCharCase CharCase() const { return FCharCase; }
    // Converts the present text too; true when that changed it.
    bool SetCharCase(TEditCharCase Value);
    // The most characters the user may bring in; 0 for no limit. Text set from
    // code may be longer.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = Value < 0 ? 0 : Value; }
    // Refuses every edit from the user; moving and selecting still work.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Set by every change except SetText, which clears it.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // ---- caret and selection; the caret is the end that moves
    Integer Caret() const { return FCaret; }
    Integer Anchor() const { return FAnchor; }
    Integer SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    Integer SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    Integer SelLength() const { return SelEnd() - SelStart(); }
    bool HasSelection() const { return FCaret != FAnchor; }
    String SelText() const;
    // Both clamp to the text.
    void SetSelection(Integer Anchor, Integer Caret);
    void Select(Integer Start, Integer Length) { SetSelection(Start, Start + Length); }
    void SelectAll() { SetSelection(0, Length()); }
    // Moves the caret to Pos; Extend keeps the anchor (Shift held).
    void MoveTo(Integer Pos, bool Extend);

    // ---- edits from code: no case conversion, no length limit; true on a change
    // Replaces the selection with S and leaves the caret after it.
    bool ReplaceSelection(const String& S);
    bool Replace(Integer Start, Integer Length, const String& S);

    // ---- edits from the user: case conversion, MaxLength, ReadOnly
    TEditResult Type(Char C);
    TEditResult Paste(const String& S);
    // Deletes the selection, or the character (with Word: the word) before or
    // after the caret.
    TEditResult Backspace(bool Word);
    TEditResult Delete(bool Word);
    // Removes the selection into Removed (empty with no selection).
    TEditResult Cut(String& Removed);

    // ---- positions the keys move to
    Integer CharLeft(Integer Pos) const { return Pos > 0 ? Pos - 1 : 0; }
    Integer CharRight(Integer Pos) const { return Pos < Length() ? Pos + 1 : Length(); }
    // The start of the word before Pos, and the start of the next word after Pos.
    Integer WordLeft(Integer Pos) const;
    Integer WordRight(Integer Pos) const;
    // The word, run of spaces or punctuation mark under Pos: [Start, End).
    void WordAt(Integer Pos, Integer& Start, Integer& End) const;

    // ---- logical lines (split at "\n")
    Integer LineCount() const;
    Integer LineOf(Integer Pos) const;
    Integer LineStart(Integer Line) const;
    // Without the line break.
    Integer LineLength(Integer Line) const;
    String Line(Integer Line) const;

private:
    // The user's text as it would enter: converted, line breaks handled, cut to
    // the room MaxLength leaves. False when nothing of a non-empty S fits.
    bool Admit(std::u32string& S) const;
    void Changed();
    // After SetText stored the characters of Value.
    void TextChanged(const String& Value);
    void Clamp(Integer& Pos) const;
    const std::vector<Integer>& LineStarts() const;

    std::u32string FChars;
    Integer FCaret = 0;
    Integer FAnchor = 0;
    Integer FMaxLength = 0;
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
    bool FMultiLine;
    bool FReadOnly = false;
    bool FModified = false;
    mutable std::vector<Integer> FLineStarts; // empty: to be computed
    // The text as UTF-8, kept once asked for: a data-aware edit and its listeners
    // read it at every record.
    mutable String FText;
    mutable bool FTextKnown = true;
};

// UTF-8 to characters and back.
std::u32string Utf8ToChars(const String& S);
String CharsToUtf8(const std::u32string& S);
String CharsToUtf8(const char32_t* S, std::size_t Count);

} // namespace vcl
