#include "ResourceCompiler.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <tuple>

namespace velta_rc {

namespace {

[[noreturn]] void Fail(const std::string& Message) { throw ERcError(Message); }

// Little-endian fields of the file formats, read with bounds checks.
std::uint32_t ReadLE(const TBytes& B, std::size_t Pos, int Size) {
    if (Pos + Size > B.size()) Fail("file is truncated");
    std::uint32_t v = 0;
    for (int i = Size - 1; i >= 0; --i)
        v = (v << 8) | B[Pos + i];
    return v;
}
std::uint16_t U16(const TBytes& B, std::size_t Pos) {
    return static_cast<std::uint16_t>(ReadLE(B, Pos, 2));
}
std::uint32_t U32(const TBytes& B, std::size_t Pos) { return ReadLE(B, Pos, 4); }
std::int32_t I32(const TBytes& B, std::size_t Pos) {
    return static_cast<std::int32_t>(ReadLE(B, Pos, 4));
}

void PutU16(TBytes& B, std::uint32_t V) {
    B.push_back(static_cast<std::uint8_t>(V));
    B.push_back(static_cast<std::uint8_t>(V >> 8));
}
void PutU32(TBytes& B, std::uint32_t V) {
    PutU16(B, V & 0xFFFF);
    PutU16(B, V >> 16);
}

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const TBytes& B) {
    return B.size() >= 8 && std::equal(std::begin(PngSignature), std::end(PngSignature), B.begin());
}

std::uint32_t PngDimension(const TBytes& B, std::size_t Pos) {
    return (std::uint32_t{B[Pos]} << 24) | (std::uint32_t{B[Pos + 1]} << 16) |
           (std::uint32_t{B[Pos + 2]} << 8) | B[Pos + 3];
}

// Bytes of one row of pixels: rows are padded to whole 32-bit words.
std::uint64_t Stride(std::uint64_t Width, std::uint32_t BitCount) {
    return (Width * BitCount + 31) / 32 * 4;
}

std::uint32_t PaletteEntries(std::uint32_t BitCount, std::uint32_t ClrUsed) {
    if (ClrUsed) return ClrUsed;
    return BitCount <= 8 ? 1u << BitCount : 0;
}

bool ValidBitCount(std::uint32_t BitCount) {
    return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 ||
           BitCount == 32;
}

// One image of a .cur file, checked; returns its planes and bit count.
std::pair<std::uint16_t, std::uint16_t> CheckCursorImage(const TBytes& Image, std::uint32_t Width,
                                                         std::uint32_t Height) {
    if (IsPng(Image)) {
        CheckPng(Image);
        if (PngDimension(Image, 16) != Width || PngDimension(Image, 20) != Height)
            Fail("cursor image size differs from its directory entry");
        return {1, 32};
    }
    const std::uint32_t headerSize = U32(Image, 0);
    if (headerSize < 40) Fail("cursor image has no bitmap header");
    const std::int32_t w = I32(Image, 4);
    const std::int32_t h = I32(Image, 8);
    const std::uint16_t planes = U16(Image, 12);
    const std::uint16_t bitCount = U16(Image, 14);
    if (U32(Image, 16) != 0) Fail("cursor image is compressed");
    if (!ValidBitCount(bitCount)) Fail("cursor image has an unsupported bit count");
    // The height covers the colour image and the one-bit mask below it.
    if (w < 0 || static_cast<std::uint32_t>(w) != Width || h < 0 ||
        static_cast<std::uint32_t>(h) != 2 * Height)
        Fail("cursor image size differs from its directory entry");
    const std::uint64_t need = headerSize + 4ull * PaletteEntries(bitCount, U32(Image, 32)) +
                               Stride(Width, bitCount) * Height + Stride(Width, 1) * Height;
    if (Image.size() < need) Fail("cursor image is truncated");
    return {planes, bitCount};
}

// "123" is an id; anything else a case-insensitive name. String-table entries
// have ids only, and 0 among them.
void ParseName(const std::string& Text, bool StringId, TResource& R) {
    if (Text.empty()) Fail("missing resource name");
    if (std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::uint32_t id = 0;
        auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), id);
        if (ec != std::errc() || (id == 0 && !StringId) || id > 0xFFFF)
            Fail("resource id " + Text + " is out of range");
        R.Id = static_cast<std::uint16_t>(id);
        return;
    }
    if (StringId) Fail("string id '" + Text + "' is not a number");
    if (Text[0] == '#') Fail("resource name '" + Text + "' starts with '#'");
    for (char c : Text)
        if (c <= ' ' || c > '~' || c == '"' || c == '\\')
            Fail("resource name '" + Text + "' has a character other than printable ASCII");
    R.Name = Text;
    std::transform(R.Name.begin(), R.Name.end(), R.Name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

std::string DisplayName(const TResource& R) {
    return R.Name.empty() ? std::to_string(R.Id) : R.Name;
}

std::uint16_t TypeOf(TInputKind Kind) {
    switch (Kind) {
    case TInputKind::Cursor:
        return RT_GROUP_CURSOR;
    case TInputKind::Bitmap:
        return RT_BITMAP;
    case TInputKind::String:
        return RT_STRING;
    // PNG images are raw data, found like any other.
    case TInputKind::RCData:
    case TInputKind::Png:
        break;
    }
    return RT_RCDATA;
}

const char* TypeName(std::uint16_t Type) {
    switch (Type) {
    case RT_CURSOR:
        return "cursor";
    case RT_BITMAP:
        return "bitmap";
    case RT_STRING:
        return "string";
    case RT_GROUP_CURSOR:
        return "group cursor";
    default:
        return "data";
    }
}

constexpr std::pair<std::string_view, TInputKind> FileKinds[] = {
    {"RCDATA", TInputKind::RCData},
    {"PNG", TInputKind::Png},
    {"BITMAP", TInputKind::Bitmap},
    {"CURSOR", TInputKind::Cursor},
};

} // namespace

std::vector<TInput> ParseManifest(const std::string& Text, const std::string& ManifestName) {
    std::vector<TInput> inputs;
    std::size_t pos = 0;
    int line = 0;
    auto fail = [&](const std::string& Message) {
        Fail(ManifestName + ":" + std::to_string(line) + ": " + Message);
    };
    while (pos < Text.size()) {
        ++line;
        std::size_t eol = Text.find('\n', pos);
        if (eol == std::string::npos) eol = Text.size();
        const std::string entry = Text.substr(pos, eol - pos);
        pos = eol + 1;
        if (entry.empty() || entry[0] == '#') continue;

        const std::size_t kindEnd = entry.find(' ');
        const std::size_t nameEnd =
            kindEnd == std::string::npos ? kindEnd : entry.find(' ', kindEnd + 1);
        if (nameEnd == std::string::npos) fail("expected KIND NAME VALUE");
        TInput in;
        in.Line = line;
        in.Name = entry.substr(kindEnd + 1, nameEnd - kindEnd - 1);
        const std::string kind = entry.substr(0, kindEnd);
        const std::string value = entry.substr(nameEnd + 1);
        if (kind == "STRING") {
            in.Kind = TInputKind::String;
            std::size_t length = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec != std::errc() || end != value.data() + value.size())
                fail("expected the text's length in bytes");
            if (length > Text.size() - std::min(pos, Text.size()) ||
                (pos + length < Text.size() && Text[pos + length] != '\n'))
                fail("text is shorter or longer than its length");
            in.Text = Text.substr(pos, length);
            line += static_cast<int>(std::count(in.Text.begin(), in.Text.end(), '\n')) + 1;
            pos += length + 1;
        } else {
            const auto* k = std::find_if(std::begin(FileKinds), std::end(FileKinds),
                                         [&](const auto& K) { return K.first == kind; });
            if (k == std::end(FileKinds)) fail("unknown resource kind '" + kind + "'");
            in.Kind = k->second;
            if (value.empty()) fail("missing file name");
            in.Path = value;
        }
        inputs.push_back(std::move(in));
    }
    return inputs;
}

TBytes BitmapFromFile(const TBytes& File) {
    if (File.size() < 2 || File[0] != 'B' || File[1] != 'M') Fail("not a bitmap file");
    constexpr std::size_t fileHeader = 14;
    const std::uint32_t offBits = U32(File, 10);
    const std::uint32_t headerSize = U32(File, fileHeader);
    std::uint64_t width = 0, height = 0, extra = 0;
    std::uint32_t bitCount = 0, compression = 0;
    if (headerSize == 12) {
        // The old core header: 16-bit dimensions and three-byte palette entries.
        width = U16(File, fileHeader + 4);
        height = U16(File, fileHeader + 6);
        bitCount = U16(File, fileHeader + 10);
        extra = 3ull * PaletteEntries(bitCount, 0);
    } else if (headerSize >= 40) {
        const std::int32_t w = I32(File, fileHeader + 4);
        const std::int32_t h = I32(File, fileHeader + 8);
        if (w <= 0 || h == 0) Fail("bitmap has no pixels");
        width = static_cast<std::uint64_t>(w);
        height = h < 0 ? 0ull - static_cast<std::int64_t>(h) : static_cast<std::uint64_t>(h);
        bitCount = U16(File, fileHeader + 14);
        compression = U32(File, fileHeader + 16);
        extra = 4ull * PaletteEntries(bitCount, U32(File, fileHeader + 32));
        // Three colour masks follow a plain header when the pixels are bit fields.
        if (compression == 3 && headerSize == 40) extra += 12;
    } else {
        Fail("bitmap has an unknown header");
    }
    if (!ValidBitCount(bitCount)) Fail("bitmap has an unsupported bit count");
    const std::uint64_t headerEnd = fileHeader + headerSize + extra;
    if (offBits < headerEnd || offBits > File.size()) Fail("bitmap pixels lie outside the file");
    const bool uncompressed = compression == 0 || compression == 3;
    if (uncompressed && File.size() - offBits < Stride(width, bitCount) * height)
        Fail("bitmap is truncated");
    // Pixels follow the palette directly in a resource, whatever gap the file had.
    TBytes dib(File.begin() + fileHeader, File.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    dib.insert(dib.end(), File.begin() + offBits, File.end());
    return dib;
}

void CheckPng(const TBytes& File) {
    static constexpr std::uint8_t ihdr[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!IsPng(File)) Fail("not a PNG file");
    if (File.size() < 8 + 8 + 13 + 4 ||
        !std::equal(std::begin(ihdr), std::end(ihdr), File.begin() + 8))
        Fail("PNG file has no image header");
}

TCursorResources CursorFromFile(const TBytes& File, std::uint16_t FirstImageId) {
    if (File.size() < 6 || U16(File, 0) != 0 || U16(File, 2) != 2) Fail("not a cursor file");
    const std::uint16_t count = U16(File, 4);
    if (count == 0) Fail("cursor file has no image");
    if (File.size() < 6 + 16 * std::size_t{count}) Fail("file is truncated");
    if (FirstImageId + count - 1 > 0xFFFF) Fail("too many cursor images");
    TCursorResources out;
    PutU16(out.Group, 0);
    PutU16(out.Group, 2);
    PutU16(out.Group, count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t{i};
        // A size byte of 0 stands for 256.
        const std::uint32_t width = File[entry] ? File[entry] : 256;
        const std::uint32_t height = File[entry + 1] ? File[entry + 1] : 256;
        const std::uint16_t hotX = U16(File, entry + 4);
        const std::uint16_t hotY = U16(File, entry + 6);
        const std::uint32_t size = U32(File, entry + 8);
        const std::uint32_t offset = U32(File, entry + 12);
        if (size == 0 || offset > File.size() || File.size() - offset < size)
            Fail("cursor image lies outside the file");
        if (hotX >= width || hotY >= height) Fail("cursor hot spot lies outside the image");
        const TBytes image(File.begin() + offset, File.begin() + offset + size);
        const auto [planes, bitCount] = CheckCursorImage(image, width, height);

        TBytes res;
        PutU16(res, hotX);
        PutU16(res, hotY);
        res.insert(res.end(), image.begin(), image.end());
        // The directory counts the mask in the height, as the bitmap header does.
        PutU16(out.Group, width);
        PutU16(out.Group, 2 * height);
        PutU16(out.Group, planes);
        PutU16(out.Group, bitCount);
        PutU32(out.Group, static_cast<std::uint32_t>(res.size()));
        PutU16(out.Group, static_cast<std::uint32_t>(FirstImageId + i));
        out.Images.push_back(std::move(res));
    }
    return out;
}

std::vector<TResource> Compile(const std::vector<TInput>& Inputs, const std::string& ManifestName,
                               const TFileReader& ReadFile) {
    std::vector<TResource> out;
    std::vector<TResource> cursorImages;
    std::set<std::tuple<std::uint16_t, std::uint16_t, std::string>> seen;
    for (const TInput& in : Inputs) {
        try {
            TResource r;
            r.Type = TypeOf(in.Kind);
            ParseName(in.Name, in.Kind == TInputKind::String, r);
            if (!seen.emplace(r.Type, r.Id, r.Name).second)
                Fail("duplicate " + std::string(TypeName(r.Type)) + " resource " + DisplayName(r));
            if (in.Kind == TInputKind::String) {
                r.Data.assign(in.Text.begin(), in.Text.end());
                out.push_back(std::move(r));
                continue;
            }
            TBytes file = ReadFile(in.Path);
            try {
                switch (in.Kind) {
                case TInputKind::RCData:
                    r.Data = std::move(file);
                    break;
                case TInputKind::Png:
                    CheckPng(file);
                    r.Data = std::move(file);
                    break;
                case TInputKind::Bitmap:
                    r.Data = BitmapFromFile(file);
                    break;
                case TInputKind::Cursor: {
                    auto cursor =
                        CursorFromFile(file, static_cast<std::uint16_t>(cursorImages.size() + 1));
                    r.Data = std::move(cursor.Group);
                    for (auto& image : cursor.Images)
                        cursorImages.push_back({RT_CURSOR,
                                                static_cast<std::uint16_t>(cursorImages.size() + 1),
                                                {},
                                                std::move(image)});
                    break;
                }
                case TInputKind::String:
                    break;
                }
            } catch (const ERcError& e) {
                Fail(in.Path + ": " + e.what());
            }
            out.push_back(std::move(r));
        } catch (const ERcError& e) {
            Fail(ManifestName + ":" + std::to_string(in.Line) + ": " + e.what());
        }
    }
    for (auto& image : cursorImages)
        out.push_back(std::move(image));
    return out;
}

std::string GenerateSource(const std::vector<TResource>& Resources) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string s = "// Generated by velta-rc; do not edit.\n"
                    "#include <vcl/classes/Resources.h>\n\n"
                    "namespace {\n\n";
    for (std::size_t i = 0; i < Resources.size(); ++i) {
        const TResource& r = Resources[i];
        s += "// " + std::string(TypeName(r.Type)) + " " + DisplayName(r) + "\n";
        s += "const unsigned char Data" + std::to_string(i) + "[] = {";
        // A NUL after the bytes (not counted in the size) lets text be read as a C string.
        for (std::size_t j = 0; j <= r.Data.size(); ++j) {
            const std::uint8_t b = j < r.Data.size() ? r.Data[j] : 0;
            s += j % 16 == 0 ? "\n    " : " ";
            s += "0x";
            s += hex[b >> 4];
            s += hex[b & 15];
            s += ',';
        }
        s += "\n};\n\n";
    }
    if (Resources.empty()) return s + "} // namespace\n";
    s += "const vcl::detail::TResourceData Resources[] = {\n";
    for (std::size_t i = 0; i < Resources.size(); ++i) {
        const TResource& r = Resources[i];
        const std::string name = r.Name.empty() ? "nullptr" : "\"" + r.Name + "\"";
        const std::string data = "Data" + std::to_string(i);
        s += "    {" + std::to_string(r.Type) + ", " + std::to_string(r.Id) + ", " + name + ", " +
             std::to_string(LANG_EN_US) + ", " + data + ", " + std::to_string(r.Data.size()) +
             "},\n";
    }
    s += "};\n\n"
         "const vcl::detail::TResourceRegistrar Registrar(Resources);\n\n"
         "} // namespace\n";
    return s;
}

} // namespace velta_rc
