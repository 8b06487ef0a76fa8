/*
 * Checks string lists on two levels: the TStrings base, which builds text, comma text, moves,
 * loading and streaming on a few virtual operations, and TStringList, which adds sorting,
 * duplicate handling and change notices. Most tests fill a list, run an operation and compare a
 * copy of all its strings with the expected ones. Helper types watch from outside: a bare
 * descendant logs its update brackets, a counter takes the notices, and a fake writer and reader
 * take the place of a form file. Notices are attached after the set-up steps where those must not
 * count.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace vcl;
using namespace vcl::test;

namespace {

// Reads through Count and the index operator alone, so the same comparison serves every kind of
// list.
std::vector<String> Lines(const TStrings& S) {
    std::vector<String> r;
    for (Integer i = 0; i < S.Count(); ++i)
        r.push_back(S[i]);
    return r;
}

// Goes through Add, so on a sorted list the items land in sorted places and its duplicates rule
// applies. Outside an update bracket each Add reports by itself.
void Fill(TStrings& S, std::initializer_list<const char*> Items) {
    S.Clear();
    for (const char* s : Items)
        S.Add(s);
}

// The least a descendant writes: the base builds everything else on these.
class TPlainStrings : public TStrings {
public:
    Integer Count() const override { return static_cast<Integer>(FItems.size()); }
    // FItems and FObjects run in parallel, so each insert and delete touches both. Index must lie
    // within 0 to Count here, as the iterators take it unchecked; a new item starts with no
    // object.
    void Insert(Integer Index, const String& S) override {
        FItems.insert(FItems.begin() + Index, S);
        FObjects.insert(FObjects.begin() + Index, nullptr);
    }
    void Delete(Integer Index) override {
        FItems.erase(FItems.begin() + Index);
        FObjects.erase(FObjects.begin() + Index);
    }
    void Clear() override {
        FItems.clear();
        FObjects.clear();
    }
    void PutObject(Integer Index, TObject* O) override {
        FObjects.at(static_cast<std::size_t>(Index)) = O;
    }
    // One entry for each SetUpdateState call: true when a bracket opens, false when it closes.
    std::vector<bool> UpdateStates;

protected:
    String Get(Integer Index) const override {
        // The check comes before the cast, which would turn -1 into a huge unsigned index.
        if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
        return FItems[static_cast<std::size_t>(Index)];
    }
    TObject* GetObject(Integer Index) const override {
        return FObjects.at(static_cast<std::size_t>(Index));
    }
    void SetUpdateState(bool Updating) override { UpdateStates.push_back(Updating); }

private:
    std::vector<String> FItems;
    std::vector<TObject*> FObjects;
};

// Counts the notices of a string list.
struct TNotices {
    // Both handlers capture this, so a TNotices must stay where it was built and be alive whenever
    // the list changes.
    explicit TNotices(TStringList& L) {
        L.SetOnChanging([this](TObject* Sender) {
            EXPECT_EQ(Sender, Expected);
            ++Changing;
        });
        L.SetOnChange([this](TObject*) { ++Change; });
        // Must be set before the list first changes, since the OnChanging handler compares each
        // sender with it.
        Expected = &L;
    }
    TObject* Expected;
    int Changing = 0;
    int Change = 0;
};

} // namespace

TEST(StringList, EditsKeepStringsAndObjectsTogether) {
    TStringList l;
    TObject a, b;
    EXPECT_EQ(l.Add("one"), 0);
    EXPECT_EQ(l.AddObject("two", &a), 1);
    l.Insert(0, "zero");
    // Zero went in at the front, so the list has three items and 3 is its Count, the last index
    // that can be inserted at.
    l.InsertObject(3, "three", &b);
    EXPECT_EQ(Lines(l), (std::vector<String>{"zero", "one", "two", "three"}));
    EXPECT_EQ(l.Objects(2), &a);
    EXPECT_EQ(l.IndexOfObject(&b), 3);

    l.Put(2, "TWO");
    EXPECT_EQ(l.Strings(2), "TWO");
    EXPECT_EQ(l.Objects(2), &a) << "Put keeps the object";

    // The object moves with its string, so b, which came with three, is now found at 0.
    l.Exchange(0, 3);
    EXPECT_EQ(Lines(l), (std::vector<String>{"three", "one", "TWO", "zero"}));
    EXPECT_EQ(l.Objects(0), &b);
    // The second index is where the item ends up after it has been taken out: three leaves 0, one
    // and TWO close up, and three stands at 2.
    l.Move(0, 2);
    EXPECT_EQ(Lines(l), (std::vector<String>{"one", "TWO", "three", "zero"}));
    EXPECT_EQ(l.Objects(2), &b);
    l.Move(3, 0);
    EXPECT_EQ(Lines(l), (std::vector<String>{"zero", "one", "TWO", "three"}));

    EXPECT_EQ(l.IndexOf("two"), 2) << "ASCII case-insensitive by default";
    EXPECT_EQ(l.IndexOf("four"), -1);
    l.Delete(1);
    EXPECT_EQ(Lines(l), (std::vector<String>{"zero", "TWO", "three"}));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, IndexesOutsideTheListRaise) {
    TStringList l;
    Fill(l, {"a", "b"});
    struct Case {
        const char* Name;
        std::function<void()> Op;
        const char* Message;
    } cases[] = {
        {"Strings", [&] { (void)l.Strings(2); }, "List index out of bounds (2)"},
        {"Objects", [&] { (void)l.Objects(-1); }, "List index out of bounds (-1)"},
        {"Put", [&] { l.Put(5, "x"); }, "List index out of bounds (5)"},
        {"PutObject", [&] { l.PutObject(2, nullptr); }, "List index out of bounds (2)"},
        {"Insert", [&] { l.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"Delete", [&] { l.Delete(2); }, "List index out of bounds (2)"},
        {"Exchange", [&] { l.Exchange(0, 9); }, "List index out of bounds (9)"},
        {"Move", [&] { l.Move(0, 2); }, "List index out of bounds (2)"},
    };
    // With two items, 2 is the first bad index, except for Insert, which accepts 2 and refuses 3.
    // Exchange and Move name whichever of their two indexes is wrong. A single look at the strings
    // afterwards shows that no refused call changed them.
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<EStringListError>(c.Op), c.Message) << c.Name;
    EXPECT_EQ(Lines(l), (std::vector<String>{"a", "b"}));
    l.Insert(2, "end");
    EXPECT_EQ(l[2], "end") << "inserting at Count appends";
}

TEST(StringList, SortedListsKeepOrder) {
    TStringList l;
    Fill(l, {"pear", "Apple", "fig", "apple"});
    l.SetSorted(true);
    EXPECT_EQ(Lines(l), (std::vector<String>{"Apple", "apple", "fig", "pear"}))
        << "sorted in place; equal strings keep their order";
    // Add ignores the end of the list and returns the sorted place: kiwi goes between fig at 2 and
    // pear, and Banana then goes after both apples.
    EXPECT_EQ(l.Add("kiwi"), 3);
    EXPECT_EQ(l.Add("Banana"), 2);
    EXPECT_EQ(Lines(l), (std::vector<String>{"Apple", "apple", "Banana", "fig", "kiwi", "pear"}));
    EXPECT_EQ(l.IndexOf("KIWI"), 4);
    EXPECT_EQ(l.IndexOf("grape"), -1);
    Integer at = -1;
    // Find sets the index on a miss too. Grape belongs between fig at 3 and kiwi at 4, so it would
    // go in at 4.
    EXPECT_FALSE(l.Find("grape", at));
    EXPECT_EQ(at, 4) << "where it would go";

    // Each of these lets the caller choose what stands at an index, which could break the order
    // that lookups in a sorted list count on.
    for (auto op : std::initializer_list<std::function<void()>>{
             [&] { l.Insert(0, "x"); }, [&] { l.InsertObject(0, "x", nullptr); },
             [&] { l.Put(0, "x"); }, [&] { l.Exchange(0, 1); }, [&] { l.Move(0, 1); }})
        EXPECT_EQ(MessageOf<EStringListError>(op), "Operation not allowed on sorted list");
    EXPECT_EQ(l.Count(), 6);

    // Leaves the strings in their sorted order and just lifts the ban on choosing a place.
    l.SetSorted(false);
    l.Insert(0, "zzz");
    EXPECT_EQ(l[0], "zzz") << "an unsorted list inserts anywhere";
}

TEST(StringList, DuplicatesDecideForSortedLists) {
    struct Case {
        TDuplicates Mode;
        Integer Index; // what Add("b") returns
        std::vector<String> After;
    } cases[] = {
        {TDuplicates::dupIgnore, 1, {"a", "B", "c"}},
        {TDuplicates::dupAccept, 2, {"a", "B", "b", "c"}},
    };
    for (const Case& c : cases) {
        TStringList l;
        l.SetSorted(true);
        l.SetDuplicates(c.Mode);
        // The list is sorted and its mode set before filling, so c, B, a are stored as a, B, c.
        Fill(l, {"c", "B", "a"});
        // The b equals B when case is ignored. With dupIgnore, Add returns the index of the B
        // already there, 1; with dupAccept the new string goes in behind its equal, at 2.
        EXPECT_EQ(l.Add("b"), c.Index);
        EXPECT_EQ(Lines(l), c.After);
    }

    TStringList l;
    l.SetSorted(true);
    l.SetDuplicates(TDuplicates::dupError);
    Fill(l, {"a", "b"});
    // Attached after the fill, so the counters could only move through the refused Add.
    TNotices n(l);
    EXPECT_EQ(MessageOf<EStringListError>([&] { l.Add("A"); }),
              "String list does not allow duplicates");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(n.Changing + n.Change, 0) << "a refused Add announces nothing";

    // Duplicates apply to sorted lists only.
    TStringList plain;
    plain.SetDuplicates(TDuplicates::dupError);
    plain.Add("x");
    plain.Add("x");
    EXPECT_EQ(plain.Count(), 2);
}

TEST(StringList, CaseSensitivity) {
    TStringList l;
    Fill(l, {"b", "a", "B", "A"});
    // Ignoring case, the first match is the small a at 1; with case it is the A at 3.
    EXPECT_EQ(l.IndexOf("A"), 1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("A"), 3);
    EXPECT_EQ(l.IndexOf("c"), -1);

    l.SetSorted(true);
    // With case, capitals come first, as their byte values are lower than those of small letters.
    EXPECT_EQ(Lines(l), (std::vector<String>{"A", "B", "a", "b"}));
    // Changing the setting on a sorted list has to sort it again, as the old order no longer fits
    // the new comparison.
    l.SetCaseSensitive(false);
    EXPECT_EQ(Lines(l), (std::vector<String>{"A", "a", "B", "b"})) << "sorted again, stably";

    // Only ASCII letters fold; other characters compare by their bytes.
    Fill(l, {"Ä"});
    EXPECT_EQ(l.IndexOf("ä"), -1);
    EXPECT_EQ(l.IndexOf("Ä"), 0);
}

TEST(Strings, TextJoinsAndSplitsLines) {
    struct Case {
        const char* Text;
        std::vector<String> Lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo\nthree", {"one", "two", "three"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
    };
    TStringList l;
    // CRLF counts as one break, but LF followed by CR as two, which gives two empty lines. A break
    // at the very end closes its line and starts no new one.
    for (const Case& c : cases) {
        l.SetText(c.Text);
        EXPECT_EQ(Lines(l), c.Lines) << c.Text;
    }

    Fill(l, {"a", "", "b", ""});
    // Each line is written with a break after it, the last one too. Without that, the empty last
    // line would be lost when the text is split again.
    EXPECT_EQ(l.Text(), "a\n\nb\n\n");
    l.SetText(l.Text());
    EXPECT_EQ(Lines(l), (std::vector<String>{"a", "", "b", ""})) << "an empty last line survives";
    l.SetLineBreak("\r\n");
    EXPECT_EQ(l.Text(), "a\r\n\r\nb\r\n\r\n");
    l.Clear();
    EXPECT_EQ(l.Text(), "");
}

TEST(Strings, CommaTextQuotesWhatWouldNotSplitBack) {
    TStringList l;
    struct Out {
        std::vector<String> Lines;
        const char* Text;
    } outs[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a b", "c,d", "say \"hi\"", "tab\tx"}, "\"a b\",\"c,d\",\"say \"\"hi\"\"\",\"tab\tx\""},
        {{"a", "", "b"}, "a,,b"},
        {{"a", ""}, "a,"},
        {{"é"}, "é"},
    };
    for (const Out& o : outs) {
        l.Clear();
        for (const String& s : o.Lines)
            l.Add(s);
        // A space, comma, quote or tab puts a string in quotes, with inner quotes doubled. A
        // single empty string is quoted as well, since it would otherwise look like an empty list.
        EXPECT_EQ(l.CommaText(), o.Text);
        l.SetCommaText(l.CommaText());
        EXPECT_EQ(Lines(l), o.Lines) << "round trip of " << o.Text;
    }

    struct In {
        const char* Text;
        std::vector<String> Lines;
    } ins[] = {
        {"a b, c", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {"\"x, y\" z", {"x, y", "z"}},
        {"\"unterminated", {"unterminated"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {",", {"", ""}},
        {"a, ", {"a"}},
    };
    // Outside quotes, spaces part items just as commas do, and a closing quote ends its item, so
    // "ab"cd makes two. A comma at the very end adds an empty item, as "a," shows above, but not
    // when a space follows it.
    for (const In& i : ins) {
        l.SetCommaText(i.Text);
        EXPECT_EQ(Lines(l), i.Lines) << i.Text;
    }
}

TEST(StringList, NoticesComeOncePerChangeOrBracket) {
    TStringList l;
    TNotices n(l);
    l.Add("a");
    EXPECT_EQ(n.Changing, 1);
    EXPECT_EQ(n.Change, 1);

    l.BeginUpdate();
    l.Add("b");
    l.BeginUpdate();
    l.Add("c");
    // Three changes in two nested brackets add up to one OnChanging and one OnChange.
    l.Delete(0);
    l.EndUpdate();
    EXPECT_EQ(n.Change, 1) << "nothing until the outermost EndUpdate";
    EXPECT_EQ(n.Changing, 2) << "OnChanging once, before the first change of the bracket";
    l.EndUpdate();
    EXPECT_EQ(n.Change, 2);
    EXPECT_EQ(l.UpdateCount(), 0);

    // Brackets without a change, and changes of nothing, say nothing.
    l.BeginUpdate();
    l.EndUpdate();
    // The count must not drop below zero, or the next BeginUpdate would fail to open a bracket.
    l.EndUpdate(); // one too many is ignored
    TStringList empty;
    TNotices e(empty);
    empty.Clear();
    EXPECT_EQ(n.Change, 2);
    EXPECT_EQ(e.Changing + e.Change, 0);

    // Compound operations report once.
    l.SetText("x\ny\nz");
    EXPECT_EQ(n.Change, 3);
    l.SetCommaText("p,q");
    EXPECT_EQ(n.Change, 4);
    TStringList other;
    // The notices hang on l, so filling the other list does not count.
    Fill(other, {"1", "2", "3"});
    l.Assign(&other);
    EXPECT_EQ(n.Change, 5);
    l.AddStrings(other);
    EXPECT_EQ(n.Change, 6);
    // One for the first Add, one for the nested brackets, and one each for SetText, SetCommaText,
    // Assign and AddStrings.
    EXPECT_EQ(n.Changing, 6);
}

TEST(StringList, GuardEndsTheBracketWhenAnExceptionPasses) {
    TStringList l;
    l.SetSorted(true);
    l.SetDuplicates(TDuplicates::dupError);
    TNotices n(l);
    EXPECT_THROW(
        {
            TUpdateGuard guard(l);
            l.Add("a");
            l.Add("a");
        },
        EStringListError);
    // The guard ends its bracket as the scope is left, so the exception cannot leave the list
    // stuck in an update.
    EXPECT_EQ(l.UpdateCount(), 0);
    EXPECT_EQ(n.Change, 1) << "the change before the failure is reported";

    // An OnChange that fails while another exception unwinds does not hide it.
    l.SetOnChange([](TObject*) { throw EAbort("from OnChange"); });
    // The first b is a real change, so closing the bracket runs the failing handler during
    // unwinding. An exception leaving a destructor at that point would end the program, so the
    // guard has to hold it back.
    EXPECT_EQ(MessageOf<EStringListError>([&] {
                  TUpdateGuard guard(l);
                  l.Add("b");
                  l.Add("b");
              }),
              "String list does not allow duplicates");
    EXPECT_EQ(l.UpdateCount(), 0);
    // Without another exception, the handler's own reaches the caller.
    EXPECT_EQ(MessageOf<EAbort>([&] {
                  // No other exception is under way here, so the guard's destructor lets EAbort
                  // out; it must therefore not be noexcept.
                  TUpdateGuard guard(l);
                  l.Add("c");
              }),
              "from OnChange");
    // The bracket is closed even though the handler raised while it was closing.
    EXPECT_EQ(l.UpdateCount(), 0);
}

TEST(StringList, AssignCopiesStringsObjectsAndSettings) {
    TObject o;
    TStringList source;
    source.SetCaseSensitive(true);
    source.SetDuplicates(TDuplicates::dupAccept);
    source.AddObject("b", &o);
    source.Add("B");
    // Sorted with case, B comes before b, and the object has to move to index 1 along with its
    // string.
    source.SetSorted(true);

    TStringList copy;
    copy.Add("old");
    copy.Assign(&source);
    EXPECT_EQ(Lines(copy), (std::vector<String>{"B", "b"}));
    EXPECT_EQ(copy.Objects(1), &o);
    EXPECT_TRUE(copy.Sorted());
    EXPECT_TRUE(copy.CaseSensitive());
    EXPECT_EQ(copy.Duplicates(), TDuplicates::dupAccept);

    // From any other list only the strings come; a sorted target keeps sorting them.
    TPlainStrings plain;
    Fill(plain, {"z", "y", "y"});
    TStringList sorted;
    sorted.SetSorted(true);
    // The three strings arrive as z, y, y; the target sorts them and drops the second y under its
    // own duplicates setting.
    sorted.Assign(&plain);
    EXPECT_EQ(Lines(sorted), (std::vector<String>{"y", "z"}));
    EXPECT_TRUE(sorted.Sorted());

    // A bare descendant as the target receives the strings in the source's sorted order and their
    // objects too.
    plain.Assign(&source);
    EXPECT_EQ(Lines(plain), (std::vector<String>{"B", "b"}));
    EXPECT_EQ(plain.Objects(1), &o);

    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 2) << "assigning a list to itself changes nothing";
    copy.SetSorted(false);
    // The target grows while it is also the source, so just the two items it had at the start may
    // be added, or the loop would never end.
    copy.AddStrings(copy);
    EXPECT_EQ(Lines(copy), (std::vector<String>{"B", "b", "B", "b"}));

    TPersistent other;
    EXPECT_EQ(MessageOf<EConvertError>([&] { copy.Assign(&other); }),
              "Cannot assign a TPersistent to a TStringList");
    EXPECT_TRUE(copy.Equals(copy));
    EXPECT_FALSE(copy.Equals(source));
}

TEST(Strings, BaseBuildsOnTheFiveCoreOperations) {
    TPlainStrings l;
    TObject o;
    l.AddObject("a", &o);
    l.Add("b");
    l.Add("c");
    // TPlainStrings has no Put, Exchange or Move of its own, so the base makes them from the core
    // operations and must carry the object along, here and in the next steps.
    l.Put(0, "A");
    EXPECT_EQ(l.Objects(0), &o);
    l.Exchange(0, 2);
    EXPECT_EQ(Lines(l), (std::vector<String>{"c", "b", "A"}));
    EXPECT_EQ(l.Objects(2), &o);
    l.Move(2, 0);
    EXPECT_EQ(Lines(l), (std::vector<String>{"A", "c", "b"}));
    EXPECT_EQ(l.Objects(0), &o);
    EXPECT_EQ(l.IndexOf("B"), 2);
    EXPECT_EQ(MessageOf<EStringListError>([&] { l.Move(0, 3); }), "List index out of bounds (3)");

    // Each compound operation is one bracket for the descendant.
    l.UpdateStates.clear();
    l.SetText("x\ny");
    // The log was emptied first, so it shows one opening and one closing for the whole text rather
    // than a pair for each line.
    EXPECT_EQ(l.UpdateStates, (std::vector<bool>{true, false}));
}

TEST(Strings, LoadsUtf8TextFilesAndSavesThem) {
    TempDir dir;
    struct Case {
        const char* Name;
        String Bytes;
    } cases[] = {
        {"lf.txt", "Alpha\nBeta \xC3\xA9\n\nGamma"},
        {"crlf-bom.txt", "\xEF\xBB\xBF"
                         "Alpha\r\nBeta \xC3\xA9\r\n\r\nGamma\r\n"},
        {"cr.txt", "Alpha\rBeta \xC3\xA9\r\rGamma\r"},
    };
    // All three files must give the same four lines, whatever break they use, with or without a
    // break at the end, and with the byte order mark left out.
    for (const Case& c : cases) {
        WriteFileBytes(dir.File(c.Name), c.Bytes);
        TStringList l;
        l.LoadFromFile(dir.File(c.Name));
        EXPECT_EQ(Lines(l), (std::vector<String>{"Alpha", "Beta \xC3\xA9", "", "Gamma"})) << c.Name;
    }

    TStringList l;
    Fill(l, {"one", "", "two"});
    l.SaveToFile(dir.File("out.txt"));
    // Saving ends each line with LF, the last included, and writes no byte order mark.
    EXPECT_EQ(ReadFileBytes(dir.File("out.txt")), "one\n\ntwo\n");

    String missing = dir.File("missing.txt");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { l.LoadFromFile(missing); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_EQ(l.Count(), 3) << "a failed load keeps the lines";

    // Streams read from the current position on.
    TStringStream s("skip|a\nb");
    // Position 5 is just behind the bar, so skip must not turn up in the lines.
    s.SetPosition(5);
    l.LoadFromStream(s);
    EXPECT_EQ(Lines(l), (std::vector<String>{"a", "b"}));
    TStringStream out;
    l.SaveToStream(out);
    EXPECT_EQ(out.DataString(), "a\nb\n");
}

namespace {

// Filers that hand the "Strings" property to the list's own procedures.
class TFakeWriter : public TWriter {
public:
    TComponent* Root() const override { return nullptr; }
    void DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData,
                        bool HasData) override {
        // Logs whether the list claims to have data, then runs its write procedure at once, so the
        // calls it makes land in the log behind the name.
        Log += Name + (HasData ? ":" : "(none)");
        if (HasData) WriteData(*this);
    }
    void DefineBinaryProperty(const String&, const TStreamProc&, const TStreamProc&,
                              bool) override {
        ADD_FAILURE() << "no binary data expected";
    }
    // The lines are to be written as strings, so a value of any other type fails the test.
    void WriteInteger(Int64) override { ADD_FAILURE(); }
    void WriteFloat(double) override { ADD_FAILURE(); }
    void WriteString(const String& Value) override { Log += " '" + Value + "'"; }
    void WriteIdent(const String&) override { ADD_FAILURE(); }
    void WriteBoolean(bool) override { ADD_FAILURE(); }
    void WriteListBegin() override { Log += " ("; }
    void WriteListEnd() override { Log += " )"; }
    String Log;
};

class TFakeReader : public TReader {
public:
    explicit TFakeReader(std::vector<String> Values) : FValues(std::move(Values)) {}
    TComponent* Root() const override { return nullptr; }
    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&,
                        bool) override {
        // Calls the list's read procedure on the spot and ignores other property names.
        if (Name == "Strings") ReadData(*this);
    }
    void DefineBinaryProperty(const String&, const TStreamProc&, const TStreamProc&,
                              bool) override {}
    TValueType NextValue() override {
        return EndOfList() ? TValueType::vaNull : TValueType::vaString;
    }
    Int64 ReadInteger() override { throw EReadError("Invalid property value"); }
    double ReadFloat() override { throw EReadError("Invalid property value"); }
    String ReadString() override {
        // A string may be read only between the list's begin and end marks. Reading past the last
        // value makes at() throw.
        EXPECT_TRUE(FInList);
        return FValues.at(FPos++);
    }
    String ReadIdent() override { throw EReadError("Invalid property value"); }
    bool ReadBoolean() override { throw EReadError("Invalid property value"); }
    void ReadListBegin() override { FInList = true; }
    bool EndOfList() override { return FPos >= FValues.size(); }
    void ReadListEnd() override {
        // The list has to be read out in full before it is closed.
        EXPECT_TRUE(EndOfList());
        FInList = false;
        ListsRead++;
    }
    int ListsRead = 0;

private:
    std::vector<String> FValues;
    // Never goes back to 0, so a reader serves for one list.
    std::size_t FPos = 0;
    bool FInList = false;
};

} // namespace

TEST(Strings, StreamsItsLinesAsTheStringsProperty) {
    TStringList l;
    TFakeWriter none;
    l.DefineProperties(none);
    EXPECT_EQ(none.Log, "Strings(none)") << "an empty list stores nothing";

    Fill(l, {"AK", "it's"});
    TFakeWriter w;
    l.DefineProperties(w);
    EXPECT_EQ(w.Log, "Strings: ( 'AK' 'it's' )");

    TNotices n(l);
    // The empty string in the middle must be kept as a line and not be taken for the end of the
    // list.
    TFakeReader r({"x", "", "z"});
    l.DefineProperties(r);
    EXPECT_EQ(Lines(l), (std::vector<String>{"x", "", "z"})) << "reading replaces the lines";
    EXPECT_EQ(r.ListsRead, 1);
    // Clearing the two old lines and adding three new ones happens in one bracket, hence a single
    // notice.
    EXPECT_EQ(n.Change, 1);
}
