// TMemoStrings: the lines of a memo as a string list. It keeps no strings of
// its own: each operation reads or edits the memo's text, so Lines and Text
// are always the same thing. A line break at the very end of the text ends
// the last line rather than starting an empty one, as string lists read text;
// an empty line before it counts.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <functional>

namespace vcl {

class TMemoStrings : public TStrings {
    VCL_CLASS(TMemoStrings, TStrings)
public:
    // Changed runs after every change of the text; an update bracket reports
    // once at its end, when the text differs from what it was at its start.
    TMemoStrings(TEditBuffer& Buffer, std::function<void()> Changed)
        : FBuffer(Buffer), FChanged(std::move(Changed)) {}

    Integer Count() const override;
    void Put(Integer Index, const String& S) override;
    void Insert(Integer Index, const String& S) override;
    void Delete(Integer Index) override;
    void Clear() override;
    // The whole text in one edit, line breaks of any kind becoming "\n".
    void SetText(const String& Value) override;
    void AddStrings(const TStrings& Strings) override;

protected:
    String Get(Integer Index) const override;
    void SetUpdateState(bool Updating) override;

private:
    void CheckIndex(Integer Index) const;
    void Edit(Integer Start, Integer Length, const String& S);
    void Changed();

    TEditBuffer& FBuffer;
    std::function<void()> FChanged;
    std::u32string FTextBefore; // the text when the update bracket began
};

} // namespace vcl
