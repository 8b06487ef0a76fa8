/*
 * Keeps lists of strings with an optional object beside each, and converts them to and from line
 * text, comma text, streams and component properties. TStrings writes these operations in terms of
 * a few virtual ones, such as Get, Insert and Delete, which a descendant supplies. TStringList
 * stores the pairs in FList, replaces the slower routes with direct ones and puts its edits
 * between Changing and Changed. While FSorted is set, FList must stay in CompareStrings order,
 * because Find then searches by halving. Between BeginUpdate and the matching EndUpdate, its
 * change events shrink to one OnChanging and one OnChange.
 */
#include "vcl/classes/Strings.h"

#include "vcl/classes/Filer.h"
#include "vcl/classes/Streams.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TStrings, "TStrings", )
VCL_IMPLEMENT_CLASS(TStringList, "TStringList", )

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count as
// blanks.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// A comma-text entry needs quotes when splitting would not give it back whole.
bool NeedsQuotes(const String& S) {
    return std::any_of(S.begin(), S.end(),
                       [](char c) { return IsBlank(c) || c == '"' || c == ','; });
}

String Quoted(const String& S) {
    String r = "\"";
    for (char c : S) {
        // Doubles an inner quote, so a"b becomes "a""b", which SetCommaText reads back as a"b.
        if (c == '"') r += '"';
        r += c;
    }
    return r + '"';
}

} // namespace

// ---------------------------------------------------------------- TStrings

void TStrings::RaiseIndexError(Integer Index) {
    throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void TStrings::RaiseError(const char* Message) { throw EStringListError(Message); }

TObject* TStrings::GetObject(Integer) const { return nullptr; }

void TStrings::PutObject(Integer, TObject*) {}

void TStrings::Put(Integer Index, const String& S) {
    // Read before Delete, which drops the object together with the string.
    TObject* object = GetObject(Index);
    TUpdateGuard guard(*this);
    Delete(Index);
    InsertObject(Index, S, object);
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
    Integer index = Count();
    InsertObject(index, S, AObject);
    return index;
}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
    TUpdateGuard guard(*this);
    Insert(Index, S);
    // Insert starts the entry without an object, so a null one needs no second step.
    if (AObject) PutObject(Index, AObject);
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
    // Both entries are read before the first Put overwrites one. PutObject follows Put because the
    // base Put carries the old object over.
    String s1 = Get(Index1), s2 = Get(Index2);
    TObject* o1 = GetObject(Index1);
    TObject* o2 = GetObject(Index2);
    TUpdateGuard guard(*this);
    Put(Index1, s2);
    PutObject(Index1, o2);
    Put(Index2, s1);
    PutObject(Index2, o1);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
    if (CurIndex == NewIndex) return;
    // Checked before Delete, since a failing insert afterwards would lose the string. NewIndex
    // counts in the list after the removal: moving 0 to 2 in A B C D gives B C A D.
    if (NewIndex < 0 || NewIndex >= Count()) RaiseIndexError(NewIndex);
    String s = Get(CurIndex);
    TObject* object = GetObject(CurIndex);
    TUpdateGuard guard(*this);
    Delete(CurIndex);
    InsertObject(NewIndex, s, object);
}

void TStrings::AddStrings(const TStrings& Strings) {
    // Counted first, so that a list can add its own strings once.
    const Integer count = Strings.Count();
    // Goes through AddObject, so a sorted TStringList places each string and applies its rule for
    // duplicates.
    TUpdateGuard guard(*this);
    for (Integer i = 0; i < count; ++i)
        AddObject(Strings.Get(i), Strings.GetObject(i));
}

Integer TStrings::IndexOf(const String& S) const {
    // Matches by CompareStrings, which ignores case unless a descendant says otherwise, and
    // returns the first match.
    for (Integer i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

Integer TStrings::IndexOfObject(const TObject* AObject) const {
    for (Integer i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

bool TStrings::Equals(const TStrings& Strings) const {
    const Integer count = Count();
    if (Strings.Count() != count) return false;
    // Unlike IndexOf, this is an exact comparison; objects are not looked at.
    for (Integer i = 0; i < count; ++i)
        if (Get(i) != Strings.Get(i)) return false;
    return true;
}

void TStrings::Assign(const TPersistent* Source) {
    if (Source == this) return;
    if (auto* source = dynamic_cast<const TStrings*>(Source)) {
        TUpdateGuard guard(*this);
        Clear();
        AddStrings(*source);
        return;
    }
    inherited::Assign(Source);
}

String TStrings::Text() const {
    String result;
    // The break follows each string, the last one too, so a trailing empty string is still visible
    // in the text.
    for (Integer i = 0, n = Count(); i < n; ++i)
        result += Get(i) + FLineBreak;
    return result;
}

void TStrings::SetText(const String& Value) {
    TUpdateGuard guard(*this);
    Clear();
    const std::size_t n = Value.size();
    for (std::size_t start = 0; start < n;) {
        std::size_t end = Value.find_first_of("\r\n", start);
        if (end == String::npos) end = n;
        Add(Value.substr(start, end - start));
        // A CR LF pair counts as one break, a lone CR or LF as one each. For "a\r\nb" the starts
        // are 0 and 3. At the end of the text end equals n, where compare is still valid, and
        // start becomes n + 1. A final break therefore adds no empty string.
        start = end + (Value.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

String TStrings::CommaText() const {
    const Integer count = Count();
    // A lone empty string would otherwise vanish.
    if (count == 1 && Get(0).empty()) return "\"\"";
    String result;
    // Two empty strings give a single comma, which SetCommaText splits into two empty strings
    // again.
    for (Integer i = 0; i < count; ++i) {
        if (i > 0) result += ',';
        String s = Get(i);
        result += NeedsQuotes(s) ? Quoted(s) : s;
    }
    return result;
}

void TStrings::SetCommaText(const String& Value) {
    TUpdateGuard guard(*this);
    Clear();
    const std::size_t n = Value.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(Value[i]))
            ++i;
    };
    skipBlanks();
    // Blanks separate strings just as commas do, so a b gives two strings, while a,,b gives three
    // with an empty one in the middle. The text a,"b,c", gives a, then b,c and then an empty
    // string.
    while (i < n) {
        String s;
        if (Value[i] == '"') {
            // Up to the closing quote (or the end); a doubled quote stands for one.
            for (++i; i < n; ++i) {
                if (Value[i] == '"') {
                    // A quote not followed by another one closes the string; i steps past it.
                    // Otherwise the first of the pair is skipped and the second is kept as text.
                    if (i + 1 >= n || Value[i + 1] != '"') {
                        ++i;
                        break;
                    }
                    ++i;
                }
                s += Value[i];
            }
        } else {
            std::size_t start = i;
            while (i < n && !IsBlank(Value[i]) && Value[i] != ',')
                ++i;
            s = Value.substr(start, i - start);
        }
        Add(s);
        skipBlanks();
        if (i < n && Value[i] == ',') {
            // A comma at the very end stands before an empty last string.
            if (i + 1 == n) Add(String());
            ++i;
            skipBlanks();
        }
    }
}

void TStrings::BeginUpdate() {
    // Updates nest: only the outermost begin and end reach SetUpdateState.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An end without a begin is ignored, so the count cannot go below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& S1, const String& S2) const {
    return CompareText(S1, S2);
}

void TStrings::LoadFromStream(TStream& Stream) {
    // Loads from the stream's current position, not from its start. The mark is 3 bytes, which is
    // sizeof less the closing NUL.
    String data = Stream.ReadAll();
    if (data.starts_with(Utf8Bom)) data.erase(0, sizeof Utf8Bom - 1);
    SetText(data);
}

void TStrings::SaveToStream(TStream& Stream) const {
    String text = Text();
    // Loading drops one mark: a first string that starts with one keeps it.
    if (text.starts_with(Utf8Bom)) text.insert(0, Utf8Bom);
    Stream.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

void TStrings::LoadFromFile(const String& FileName) {
    TFileStream file(FileName, fmOpenRead);
    LoadFromStream(file);
}

void TStrings::SaveToFile(const String& FileName) const {
    TFileStream file(FileName, fmCreate);
    SaveToStream(file);
}

void TStrings::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    // The last argument is false for an empty list.
    Filer.DefineProperty(
        "Strings", [this](TReader& Reader) { ReadData(Reader); },
        [this](TWriter& Writer) { WriteData(Writer); }, Count() > 0);
}

void TStrings::ReadData(TReader& Reader) {
    Reader.ReadListBegin();
    {
        TUpdateGuard guard(*this);
        // The strings read replace the present ones. The calls on Reader follow the order in which
        // WriteData writes: begin, strings, end.
        Clear();
        while (!Reader.EndOfList())
            Add(Reader.ReadString());
    }
    Reader.ReadListEnd();
}

void TStrings::WriteData(TWriter& Writer) const {
    Writer.WriteListBegin();
    // Objects are not written, so they do not survive a save and load.
    for (Integer i = 0, n = Count(); i < n; ++i)
        Writer.WriteString(Get(i));
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------- TStringList

void TStringList::CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
}

void TStringList::CheckUnsorted() const {
    if (FSorted) RaiseError("Operation not allowed on sorted list");
}

String TStringList::Get(Integer Index) const {
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].S;
}

TObject* TStringList::GetObject(Integer Index) const {
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].Object;
}

void TStringList::Put(Integer Index, const String& S) {
    // Replacing a string in place could break the sorted order. PutObject has no such check,
    // because objects play no part in the order.
    CheckUnsorted();
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].S = S;
    Changed();
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].Object = AObject;
    Changed();
}

Integer TStringList::AddObject(const String& S, TObject* AObject) {
    Integer index = Count();
    // Unsorted lists append at Count. In a sorted list Find sets index to the insertion point even
    // when it returns false.
    if (FSorted && Find(S, index)) {
        switch (FDuplicates) {
        case TDuplicates::dupIgnore:
            // The entry already there stays as it is, and AObject is not stored.
            return index;
        case TDuplicates::dupError:
            RaiseError("String list does not allow duplicates");
        case TDuplicates::dupAccept:
            // After the equal ones, so that equal strings keep the order they came in.
            while (index < Count() &&
                   CompareStrings(FList[static_cast<std::size_t>(index)].S, S) == 0)
                ++index;
            break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
    CheckUnsorted();
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count()) RaiseIndexError(Index);
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
    Changing();
    // Index is not checked here: InsertObject has checked it, and AddObject takes it from Count or
    // Find. AddObject comes here directly because InsertObject refuses sorted lists.
    FList.insert(FList.begin() + Index, TItem{S, AObject});
    Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
    CheckUnsorted();
    // The checks come before Changing, so a refused call raises no event.
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Move(Integer CurIndex, Integer NewIndex) {
    CheckUnsorted();
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    Changing();
    auto cur = FList.begin() + CurIndex, to = FList.begin() + NewIndex;
    // Rotating shifts the entries between the two places by one. In A B C D, moving 0 to 2 gives B
    // C A D, and moving 3 to 1 gives A D B C.
    if (CurIndex < NewIndex)
        std::rotate(cur, cur + 1, to + 1);
    else
        std::rotate(to, cur, cur + 1);
    Changed();
}

void TStringList::Delete(Integer Index) {
    CheckIndex(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no events.
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

bool TStringList::Find(const String& S, Integer& Index) const {
    // Without an order the search is linear, and Index becomes Count when nothing matches.
    if (!FSorted) {
        auto it = std::find_if(FList.begin(), FList.end(),
                               [&](const TItem& item) { return CompareStrings(item.S, S) == 0; });
        Index = static_cast<Integer>(it - FList.begin());
        return it != FList.end();
    }
    auto it =
        std::lower_bound(FList.begin(), FList.end(), S, [this](const TItem& a, const String& b) {
            return CompareStrings(a.S, b) < 0;
        });
    // This is the first entry not below S: the first equal one, or else the place where S belongs.
    // The search relies on the order made with the same CompareStrings.
    Index = static_cast<Integer>(it - FList.begin());
    return it != FList.end() && CompareStrings(it->S, S) == 0;
}

Integer TStringList::IndexOf(const String& S) const {
    Integer index;
    return Find(S, index) ? index : -1;
}

void TStringList::Sort() {
    if (Count() < 2) return;
    Changing();
    // Stable, so strings that compare equal keep their order. FSorted is left alone; later
    // additions to an unsorted list still go to the end.
    std::stable_sort(FList.begin(), FList.end(), [this](const TItem& a, const TItem& b) {
        return CompareStrings(a.S, b.S) < 0;
    });
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (Value == FSorted) return;
    // Sorted before the flag is set, so Find does not search an unordered list by halving. Turning
    // the flag off keeps the present order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (Value == FCaseSensitive) return;
    FCaseSensitive = Value;
    // The comparison has just changed, so the old order may no longer suit Find.
    if (FSorted) Sort();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
    return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::Assign(const TPersistent* Source) {
    auto* source = dynamic_cast<const TStringList*>(Source);
    // Other sources go through the inherited route, and this list keeps its own sorting, case and
    // duplicate settings.
    if (!source || source == this) return inherited::Assign(Source);
    TUpdateGuard guard(*this);
    // Copied unsorted, in the source's order, which is already its sorted order.
    FSorted = false;
    inherited::Assign(Source);
    // Set after the copy, directly instead of through the setters, so no needless sort runs.
    FCaseSensitive = source->FCaseSensitive;
    FDuplicates = source->FDuplicates;
    FSorted = source->FSorted;
}

void TStringList::Changing() {
    if (UpdateCount() > 0) {
        // During an update only the first change goes on to FOnChanging; the pending flag also
        // tells SetUpdateState that an OnChange is due.
        if (FChangePending) return;
        FChangePending = true;
    }
    if (FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
    // Stays silent during an update; SetUpdateState makes the one call at the end.
    if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating || !FChangePending) return;
    // Cleared before the handler runs, so that changes the handler makes in an update of its own
    // are tracked afresh.
    FChangePending = false;
    if (FOnChange) FOnChange(this);
}

} // namespace vcl
