// Built with nothing but the flags pkg-config gives for vcl.
#include <vcl/Classes.h>

#include <iostream>

int main() {
    vcl::TStringList list;
    list.SetCommaText("AK,AL,\"New York\"");
    if (list.Count() != 3 || list.CommaText() != "AK,AL,\"New York\"") return 1;
    if (vcl::GetClass("TStringList") != vcl::TStringList::StaticClass()) return 1;
    // A program without resources finds none of anybody else's.
    if (vcl::FindResource(vcl::HInstance(), "GREETING", vcl::RT_RCDATA)) return 1;
    std::cout << "pkg-config consumer ran\n";
    return 0;
}
