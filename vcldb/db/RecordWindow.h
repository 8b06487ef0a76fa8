// TRecordWindow: the few rows around a table's current record, read a page at a
// time in key order. The SQLite table keys it by rowid, the PostgreSQL table by
// its key columns; both step, seek and delete through it.
#pragma once

#include "vcldb/db/Field.h"

#include <algorithm>
#include <functional>

namespace vcl {

// What a table has read from its store: for tests and benchmarks.
struct TTableStats {
    Int64 RowsRead = 0;   // rows read from the store
    Int64 Fetches = 0;    // statements run to fetch them
    Integer RowsHeld = 0; // rows kept in memory now, the current one included
};

enum class TWindowDirection : std::uint8_t { Forward, Backward };

template <class TKey> class TRecordWindow {
public:
    struct TRow {
        TKey Key;
        TRecordBuffer Values;
    };
    // Reads rows past After (at it too when Inclusive; from the edge without one),
    // nearest first, handing each to Take until Take answers false.
    using TReader = std::function<void(TWindowDirection Direction, const TKey* After,
                                       bool Inclusive, const std::function<bool(TRow&&)>& Take)>;

    // Pages of up to Rows rows, fewer when their values pass Bytes.
    TRecordWindow(int Rows, std::size_t Bytes, TReader Reader)
        : FPageRows(Rows), FPageBytes(Bytes), FReader(std::move(Reader)) {}

    int PageRows() const { return FPageRows; }
    bool Empty() const { return FRows.empty(); }
    const TKey& CurrentKey() const { return FRows[FPos].Key; }
    const TTableStats& Stats() const { return FStats; }
    // A row read outside the pages (a refresh, a written row): counted with them.
    void CountRead(bool Found) {
        ++FStats.Fetches;
        FStats.RowsRead += Found ? 1 : 0;
    }
    // 1-based number of the current row; 0 when not known.
    Integer RecNo = 0;

    // Replaces the window with rows past After, in key order; false when there are none.
    bool Fetch(TWindowDirection Direction, const TKey* After, bool Inclusive = false) {
        std::vector<TRow> rows;
        std::size_t bytes = 0;
        bool full = false;
        ++FStats.Fetches;
        FReader(Direction, After, Inclusive, [&](TRow&& Row) {
            bytes += BytesOf(Row.Values);
            rows.push_back(std::move(Row));
            ++FStats.RowsRead;
            full = static_cast<int>(rows.size()) == FPageRows || bytes > FPageBytes;
            return !full;
        });
        if (rows.empty()) return false;
        if (Direction == TWindowDirection::Forward) {
            FAtStart = !After;
            FAtEnd = !full;
        } else {
            std::reverse(rows.begin(), rows.end());
            FAtStart = !full;
            FAtEnd = !After;
        }
        FRows = std::move(rows);
        return true;
    }

    // Makes Row the window, alone.
    void Keep(TRow Row) {
        FRows.clear();
        FRows.push_back(std::move(Row));
        FPos = 0;
        FAtStart = FAtEnd = false;
    }
    void Clear() {
        FRows.clear();
        HoldStats();
    }
    bool Show(std::size_t Index, TRecordBuffer& Buffer) {
        FPos = Index;
        Buffer = FRows[Index].Values;
        HoldStats();
        return true;
    }

    // A read that fails (the store gone) leaves the window and its number as they were.
    bool First(TRecordBuffer& Buffer) {
        if (Fetch(TWindowDirection::Forward, nullptr)) {
            RecNo = 1;
            return Show(0, Buffer);
        }
        RecNo = 0;
        Clear();
        return false;
    }
    bool Last(TRecordBuffer& Buffer) {
        if (Fetch(TWindowDirection::Backward, nullptr)) {
            RecNo = 0;
            return Show(FRows.size() - 1, Buffer);
        }
        RecNo = 0;
        Clear();
        return false;
    }
    bool Next(TRecordBuffer& Buffer) {
        if (FRows.empty()) return false;
        if (FPos + 1 >= FRows.size() && (FAtEnd || !Extend(TWindowDirection::Forward)))
            return false;
        if (RecNo) ++RecNo;
        return Show(FPos + 1, Buffer);
    }
    bool Prior(TRecordBuffer& Buffer) {
        if (FRows.empty()) return false;
        if (FPos == 0 && (FAtStart || !Extend(TWindowDirection::Backward))) return false;
        if (RecNo) --RecNo;
        return Show(FPos - 1, Buffer);
    }
    // After the row with Key is deleted: the next row takes its place, at the end
    // the prior one; false when none is left.
    bool Deleted(const TKey& Key, TRecordBuffer& Buffer) {
        if (Fetch(TWindowDirection::Forward, &Key)) return Show(0, Buffer);
        RecNo = RecNo > 1 ? RecNo - 1 : 0;
        if (Fetch(TWindowDirection::Backward, &Key)) return Show(FRows.size() - 1, Buffer);
        RecNo = 0;
        Clear();
        return false;
    }

private:
    static std::size_t BytesOf(const TRecordBuffer& Values) {
        std::size_t n = Values.size() * sizeof(TFieldValue);
        for (const TFieldValue& v : Values)
            if (auto* s = std::get_if<String>(&v)) n += s->size();
        return n;
    }
    // Reads the next page, keeping the current row at the near end so that stepping
    // back and forth across the edge reads nothing.
    bool Extend(TWindowDirection Direction) {
        TRow current = FRows[FPos];
        if (!Fetch(Direction, &current.Key)) return false;
        if (Direction == TWindowDirection::Forward) {
            FRows.insert(FRows.begin(), std::move(current));
            FAtStart = false;
            FPos = 0;
        } else {
            FRows.push_back(std::move(current));
            FAtEnd = false;
            FPos = FRows.size() - 1;
        }
        return true;
    }
    void HoldStats() { FStats.RowsHeld = static_cast<Integer>(FRows.size()); }

    int FPageRows;
    std::size_t FPageBytes;
    TReader FReader;
    std::vector<TRow> FRows;
    std::size_t FPos = 0;
    // No rows before the window's first, after its last.
    bool FAtStart = false, FAtEnd = false;
    TTableStats FStats;
};

} // namespace vcl
