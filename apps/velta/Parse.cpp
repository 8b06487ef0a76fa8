// velta parse FORM: reads a form file's syntax alone, no classes needed, and prints
// it in the canonical layout. A file that is not plain UTF-8 is noted on standard
// error ("FORM: read as Windows-1252").
#include "Commands.h"

#include <vcl/Classes.h>

#include <iostream>

namespace velta {

int ParseCommand(const TArgs& Args) {
    if (Args.size() != 1) {
        std::cerr << "usage: velta parse FORM\n";
        return 1;
    }
    try {
        vcl::TFileStream file(Args[0], vcl::fmOpenRead);
        vcl::String bytes = file.ReadAll();
        vcl::TFormText text(bytes);
        vcl::TFormObject root = vcl::ParseFormSyntax(text.Text(), Args[0]);
        if (text.Encoding() != vcl::TFormEncoding::Utf8)
            std::cerr << Args[0] << ": read as " << vcl::FormEncodingName(text.Encoding()) << '\n';
        std::cout << vcl::PrintFormSyntax(root);
        return 0;
    } catch (const vcl::Exception& e) {
        std::cerr << e.Message() << '\n';
        return 2;
    }
}

} // namespace velta
