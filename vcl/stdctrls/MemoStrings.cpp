/*
 * Presents one text buffer as an indexed list of lines, turning line numbers into character
 * offsets when an operation needs them. Put, Insert, Delete and AddStrings check or compute a
 * range and pass it to Edit, which replaces it in the buffer; SetText hands over the whole text
 * instead. Both ways end in Changed, which stays silent inside an update bracket, and
 * SetUpdateState then reports at the bracket's end. New text passes through NormalizedBreaks
 * first, so what is added has "\n" as its one kind of break.
 */
#include "vcl/stdctrls/MemoStrings.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TMemoStrings, "TMemoStrings", )

namespace {

// A "\r\n" pair and a lone "\r" both come out as one "\n", and a "\n" on its own is kept:
// "a\r\n\rb" becomes "a\n\nb".
String NormalizedBreaks(const String& S) {
    String r;
    r.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        if (S[i] != '\r')
            r += S[i];
        else {
            r += '\n';
            if (i + 1 < S.size() && S[i + 1] == '\n') ++i;
        }
    }
    return r;
}

} // namespace

// For "a\nb\n" the buffer counts the empty piece after the last break as a third line, which is
// taken off again to give 2; "a\nb" gives 2 directly. Empty text must be answered first, because
// back() needs at least one character.
Integer TMemoStrings::Count() const {
    if (FBuffer.Length() == 0) return 0;
    Integer lines = FBuffer.LineCount();
    return FBuffer.Chars().back() == '\n' ? lines - 1 : lines;
}

void TMemoStrings::CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
}

String TMemoStrings::Get(Integer Index) const {
    CheckIndex(Index);
    return FBuffer.Line(Index);
}

void TMemoStrings::Changed() {
    if (UpdateCount() == 0 && FChanged) FChanged();
}

void TMemoStrings::SetUpdateState(bool Updating) {
    // A bracket reports once, and only when the text came out different.
    if (Updating) {
        FTextBefore = FBuffer.Chars();
        return;
    }
    bool changed = FTextBefore != FBuffer.Chars();
    FTextBefore.clear();
    // Calls FChanged directly rather than through Changed, so the report does not depend on what
    // UpdateCount says at this moment.
    if (changed && FChanged) FChanged();
}

void TMemoStrings::Edit(Integer Start, Integer Length, const String& S) {
    if (FBuffer.Replace(Start, Length, S)) Changed();
}

void TMemoStrings::Put(Integer Index, const String& S) {
    CheckIndex(Index);
    // The line's own break lies outside the replaced range and survives. Breaks inside S make more
    // lines: putting "x\ny" at 0 in "a\nb" gives "x\ny\nb".
    Edit(FBuffer.LineStart(Index), FBuffer.LineLength(Index), NormalizedBreaks(S));
}

void TMemoStrings::Insert(Integer Index, const String& S) {
    // Unlike CheckIndex this accepts Index == Count(), which appends.
    if (Index < 0 || Index > Count()) RaiseIndexError(Index);
    String line = NormalizedBreaks(S);
    // Past a last line that has no break of its own, the break goes first.
    if (Index < FBuffer.LineCount())
        Edit(FBuffer.LineStart(Index), 0, line + "\n");
    else
        Edit(FBuffer.Length(), 0, "\n" + line);
}

// The range runs to the start of the next line, so the break goes with the line. A last line has
// no next one and is cut to the end of the text: deleting 1 from "a\nb" leaves "a\n", which counts
// as one line.
void TMemoStrings::Delete(Integer Index) {
    CheckIndex(Index);
    Integer start = FBuffer.LineStart(Index);
    Integer end = Index + 1 < FBuffer.LineCount() ? FBuffer.LineStart(Index + 1) : FBuffer.Length();
    Edit(start, end - start, {});
}

void TMemoStrings::Clear() { SetText({}); }

void TMemoStrings::SetText(const String& Value) {
    if (FBuffer.SetText(NormalizedBreaks(Value))) Changed();
}

void TMemoStrings::AddStrings(const TStrings& Strings) {
    // The text is gathered completely before the buffer is touched, and then goes in as one edit,
    // so Changed is reached at most once however many strings there are.
    const Integer count = Strings.Count();
    if (count == 0) return;
    String text;
    for (Integer i = 0; i < count; ++i)
        text += NormalizedBreaks(Strings[i]) + "\n";
    Integer end = FBuffer.Length();
    // After a last line without a break, the break goes first, as Insert does.
    if (end > 0 && FBuffer.Chars().back() != '\n') {
        // Moves the break from the back to the front: "c\nd\n" becomes "\nc\nd", and appended to
        // "a\nb" that gives "a\nb\nc\nd".
        text.pop_back();
        text.insert(0, "\n");
    }
    Edit(end, 0, text);
}

} // namespace vcl
