// String lists: TStrings, the abstract list of strings with an object per string,
// and TStringList, the list that keeps its strings itself.
#pragma once

#include "vcl/classes/Component.h"
#include "vcl/classes/Persistent.h"

#include <vector>

namespace vcl {

class TReader;
class TStream;
class TWriter;

// What a sorted string list does with a string it already holds.
enum class TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

// A list of strings, each with an optional object that the list does not own.
// Descendants keep the strings (TStringList, the items of a list control) and
// implement Count, Get, Insert, Delete and Clear; everything else is built on those.
// Indexes outside the list raise EStringListError "List index out of bounds (N)".
class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    virtual Integer Count() const = 0;
    String Strings(Integer Index) const { return Get(Index); }
    String operator[](Integer Index) const { return Get(Index); }
    // Replaces the string at Index and keeps its object.
    virtual void Put(Integer Index, const String& S);
    TObject* Objects(Integer Index) const { return GetObject(Index); }
    virtual void PutObject(Integer Index, TObject* AObject);

    // Both return the index of the string (its place in order in a sorted list).
    Integer Add(const String& S) { return AddObject(S, nullptr); }
    virtual Integer AddObject(const String& S, TObject* AObject);
    virtual void Insert(Integer Index, const String& S) = 0;
    virtual void InsertObject(Integer Index, const String& S, TObject* AObject);
    virtual void Delete(Integer Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(Integer Index1, Integer Index2);
    virtual void Move(Integer CurIndex, Integer NewIndex);
    // Adds every string of Strings, with its object, in one update bracket.
    virtual void AddStrings(const TStrings& Strings);

    // The index of the first string equal to S (as CompareStrings decides), or -1.
    virtual Integer IndexOf(const String& S) const;
    Integer IndexOfObject(const TObject* AObject) const;
    // Same strings in the same order (compared exactly).
    bool Equals(const TStrings& Strings) const;

    // Replaces the strings with those of Source (any TStrings) in one update bracket.
    void Assign(const TPersistent* Source) override;

    // Every line followed by LineBreak ("\n" unless set otherwise), so that an
    // empty last line survives a round trip. Setting splits on CRLF, LF or CR; a
    // break at the very end ends the last line rather than starting a new one.
    String Text() const;
    virtual void SetText(const String& Value);
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value) { FLineBreak = Value; }
    // The strings separated by commas; one holding a space, a comma, a quote or a
    // control character is quoted with '"' (inner quotes doubled). Setting also
    // splits on spaces outside quotes.
    String CommaText() const;
    void SetCommaText(const String& Value);

    // Update brackets nest; the list reports its changes once, at the outermost
    // EndUpdate. Use TUpdateGuard to end a bracket also when an exception passes.
    void BeginUpdate();
    void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }

    // UTF-8 text with or without a byte-order mark, lines ending in CRLF, LF or CR.
    // Saving writes UTF-8 without a mark, unless the first string starts with
    // one. A missing file raises EFOpenError.
    virtual void LoadFromStream(TStream& Stream);
    virtual void SaveToStream(TStream& Stream) const;
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;

    // Forms store the lines as the property "Strings", a list of strings.
    void DefineProperties(TFiler& Filer) override;

protected:
    virtual String Get(Integer Index) const = 0;
    virtual TObject* GetObject(Integer Index) const;
    // Called with true when the outermost bracket begins and false when it ends.
    virtual void SetUpdateState(bool Updating);
    // How IndexOf and sorting compare: ASCII case-insensitive in the base.
    virtual int CompareStrings(const String& S1, const String& S2) const;
    [[noreturn]] static void RaiseIndexError(Integer Index);
    [[noreturn]] static void RaiseError(const char* Message);

private:
    void ReadData(TReader& Reader);
    void WriteData(TWriter& Writer) const;

    String FLineBreak = "\n";
    Integer FUpdateCount = 0;
};

// A string list that holds its strings, optionally sorted, and reports changes
// through OnChanging (before) and OnChange (after): once per change outside an
// update bracket, once per bracket that changed something.
class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    Integer Count() const override { return static_cast<Integer>(FList.size()); }
    void Put(Integer Index, const String& S) override;
    void PutObject(Integer Index, TObject* AObject) override;
    // On a sorted list the string goes to its place in order; Duplicates decides
    // what happens to one the list already holds.
    Integer AddObject(const String& S, TObject* AObject) override;
    // Raise EStringListError "Operation not allowed on sorted list" when sorted.
    void Insert(Integer Index, const String& S) override;
    void InsertObject(Integer Index, const String& S, TObject* AObject) override;
    void Exchange(Integer Index1, Integer Index2) override;
    void Move(Integer CurIndex, Integer NewIndex) override;
    void Delete(Integer Index) override;
    void Clear() override;
    Integer IndexOf(const String& S) const override;
    // A TStringList source also passes on Sorted, Duplicates and CaseSensitive.
    void Assign(const TPersistent* Source) override;

    // Where S is or would go: true and its first index when found. Binary search
    // on a sorted list, a scan otherwise.
    bool Find(const String& S, Integer& Index) const;
    // Sorts in place (stable: equal strings keep their order).
    virtual void Sort();

    bool Sorted() const { return FSorted; }
    // Turning it on sorts the list.
    void SetSorted(bool Value);
    // Applies to sorted lists; dupError raises EStringListError
    // "String list does not allow duplicates".
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // False by default: strings compare ASCII case-insensitively.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
    String Get(Integer Index) const override;
    TObject* GetObject(Integer Index) const override;
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const String& S1, const String& S2) const override;
    virtual void Changing();
    virtual void Changed();

private:
    struct TItem {
        String S;
        TObject* Object = nullptr;
    };
    void CheckIndex(Integer Index) const;
    void CheckUnsorted() const;
    void InsertItem(Integer Index, const String& S, TObject* AObject);

    std::vector<TItem> FList;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    // A change happened inside the current update bracket.
    bool FChangePending = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

} // namespace vcl
