#include "vcl/graphics/Graphic.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphic, "TGraphic", )

void TGraphic::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::SetModified(bool Value) {
    if (Value)
        Changed();
    else
        FModified = false;
}

void TGraphic::Changed() {
    FModified = true;
    if (FOnChange) FOnChange(this);
}

namespace {

struct TFileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

} // namespace

void TGraphic::LoadFromFile(const String& FileName) {
    std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(FileName.c_str(), "rb"));
    if (!f) throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
    std::vector<Byte> bytes;
    Byte buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    if (std::ferror(f.get())) throw EReadError("Cannot read file \"" + FileName + "\"");
    try {
        LoadFromData(bytes.data(), bytes.size());
    } catch (EInvalidGraphic& e) {
        e.SetMessage(FileName + ": " + e.Message());
        throw;
    }
}

void TGraphic::SaveToFile(const String& FileName) const {
    const std::vector<Byte> bytes = SaveToData();
    std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(FileName.c_str(), "wb"));
    if (!f) throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0)
        throw EWriteError("Cannot write file \"" + FileName + "\". " + std::strerror(errno));
}

} // namespace vcl
