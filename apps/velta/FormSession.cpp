#include "FormSession.h"

#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace velta {

using namespace vcl;

TFormOptions ParseFormOptions(const TArgs& Args) {
    TFormOptions o;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        auto value = [&](const char* Name) -> const std::string& {
            if (i + 1 >= Args.size()) throw TUsageError{std::string(Name) + " needs a value"};
            return Args[++i];
        };
        if (a == "-o") {
            o.Output = value("-o");
        } else if (a == "--style") {
            o.Style = value("--style");
        } else if (a == "--dpi") {
            const std::string& v = value("--dpi");
            Integer dpi = 0;
            if (!TryStrToInt(v, dpi) || dpi < 24 || dpi > 960)
                throw TUsageError{"--dpi takes a number from 24 to 960, not '" + v + "'"};
            o.Dpi = dpi;
        } else if (a == "--design") {
            o.Design = true;
        } else if (a.size() > 1 && a[0] == '-') {
            throw TUsageError{"unknown option '" + a + "'"};
        } else {
            o.Positional.push_back(a);
        }
    }
    return o;
}

// ---------------------------------------------------------------- the designer

bool TRecordingDesigner::IsDesignMsg(TControl* Sender, TMessage& Message) {
    const Cardinal m = Message.Msg;
    const bool mouse = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
    const bool key = m >= WM_KEYDOWN && m <= WM_SYSCHAR;
    if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) {
        if (!(TWMMouse(Message).Keys() & MK_SHIFT)) FSelection.clear();
        SelectComponent(Sender);
    }
    return mouse || key;
}

void TRecordingDesigner::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == TOperation::opRemove) std::erase(FSelection, AComponent);
}

void TRecordingDesigner::SelectComponent(TPersistent* Instance) {
    if (Instance && std::find(FSelection.begin(), FSelection.end(), Instance) == FSelection.end())
        FSelection.push_back(Instance);
}

std::string TRecordingDesigner::SelectionText() const {
    std::string s;
    for (TPersistent* p : FSelection) {
        if (!s.empty()) s += ",";
        auto* c = dynamic_cast<TComponent*>(p);
        s += c ? c->Name() : p->GetNamePath();
    }
    return s;
}

// ---------------------------------------------------------------- the session

TFormSession::TFormSession(const std::string& FileName, const TFormOptions& Options) {
    SetScreenPixelsPerInch(Options.Dpi);
    if (!Options.Style.empty()) TStyleManager::SetStyle(Options.Style);
    FRoot = ReadComponentFile(FileName);
    if (auto* form = dynamic_cast<TCustomForm*>(FRoot)) {
        FForm = form;
        FOwnedForm.reset(form);
    } else if (auto* control = dynamic_cast<TControl*>(FRoot)) {
        // A frame or a single control shows in a form of its size.
        FOwnedForm = std::make_unique<TForm>(nullptr);
        FForm = FOwnedForm.get();
        FForm->SetCaption(FRoot->Name());
        FForm->SetBounds(0, 0, control->Left() + control->Width(),
                         control->Top() + control->Height());
        FForm->InsertComponent(FRoot);
        control->SetParent(FForm);
    } else {
        const std::string name = FRoot->ClassName();
        delete FRoot;
        throw EInvalidOperation(FileName + ": the form's root " + name + " is no control");
    }
    if (Options.Design) {
        FForm->SetDesigning(true);
        FDesigner = std::make_shared<TRecordingDesigner>(FRoot);
        FForm->SetDesigner(FDesigner);
    }
    FForm->AfterConstruction();
}

TFormSession::~TFormSession() {
    if (FForm) FForm->SetDesigner(nullptr);
}

TCustomForm* TFormSession::ActiveForm() const {
    if (TCustomForm* modal = Application->ModalForm()) return modal;
    return FForm;
}

// ---------------------------------------------------------------- PNG

void SaveWindowPng(TCustomForm* Form, const std::string& FileName) {
    const TSurface& s = Headless().Presented(Form->Handle());
    std::FILE* f = std::fopen(FileName.c_str(), "wb");
    if (!f) throw EFCreateError("Cannot create file \"" + FileName + "\"");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && s.Width() > 0 && s.Height() > 0;
    std::vector<png_byte> row(static_cast<std::size_t>(s.Width()) * 3);
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(s.Width()),
                     static_cast<png_uint_32>(s.Height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (Integer y = 0; y < s.Height(); ++y) {
            for (Integer x = 0; x < s.Width(); ++x) {
                const TPixel p = s.Pixel(x, y);
                row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) throw EFCreateError("Cannot write file \"" + FileName + "\"");
}

std::string ErrorText(const std::exception& E) {
    if (auto* e = dynamic_cast<const Exception*>(&E))
        return std::string(e->ClassName()) + ": " + e->Message();
    return std::string("Exception: ") + E.what();
}

} // namespace velta
