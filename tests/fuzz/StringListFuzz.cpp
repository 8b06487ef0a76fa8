// Fuzz target of string lists read from files, as an editor's Load... reads a
// list of items: any bytes load; the lines save and load back the same, as text
// and as the Items of a radio group stored in a form.
#include <vcl/Classes.h>
#include <vcl/ExtCtrls.h>
#include <vcl/classes/FormText.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

bool IsValidUtf8(const vcl::String& S) {
    for (std::size_t i = 0, n = 0; i < S.size(); i += n)
        if ((n = vcl::Utf8SequenceLength(S, i)) == 0) return false;
    return true;
}

bool SameStrings(const vcl::TStrings& A, const vcl::TStrings& B) {
    if (A.Count() != B.Count()) return false;
    for (vcl::Integer i = 0; i < A.Count(); ++i)
        if (A.Strings(i) != B.Strings(i)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using namespace vcl;
    TStringStream file(String(reinterpret_cast<const char*>(Data), Size));
    TStringList lines;
    lines.LoadFromStream(file);

    TStringStream saved;
    lines.SaveToStream(saved);
    saved.SetPosition(0);
    TStringList again;
    again.LoadFromStream(saved);
    if (!SameStrings(lines, again)) __builtin_trap();

    TRadioGroup group(nullptr);
    group.SetName("Group");
    group.SetItems(&lines);
    const String form = WriteComponentText(&group);
    std::unique_ptr<TComponent> read(ReadComponentText(form, "items.vfm"));
    // Forms are UTF-8: bytes that are not come back as U+FFFD, by design.
    if (IsValidUtf8(lines.Text()) && !SameStrings(*As<TRadioGroup>(read.get())->Items(), lines))
        __builtin_trap();
    return 0;
}
