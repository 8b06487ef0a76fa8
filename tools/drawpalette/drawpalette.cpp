// Draws the palette images of the nine controls and writes, for each class,
// six files into DIR:
//
//   drawpalette DIR
//
//   TMVSPINNER.bmp, TMVSPINNER16.bmp, TMVSPINNER32.bmp   24, 16 and 32 pixels,
//       4 bits per pixel, uncompressed, the 16 standard colours
//   TMVSPINNER_PNG.png, TMVSPINNER16_PNG.png, TMVSPINNER32_PNG.png   the same
//       pictures with a transparent background: RGBA, or for the address
//       controls a palette with a transparency table
//
// Each picture is drawn from shapes in a 32 x 32 design space, sampled at the
// pixel centres of the image size, with a one-pixel outline where a shape asks
// for one; so every size shows the same control and a change of a picture is a
// reviewable change of this file. Fuchsia is the bitmaps' background (their
// transparent colour). The tool refuses a picture that uses fewer than 7 or
// more than 12 of the 16 colours.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The 16 standard colours, in the standard palette order.
enum Colour : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Gray,
    Silver,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};
constexpr std::uint8_t Background = Fuchsia;
constexpr std::uint8_t NoColour = 0xFF;

constexpr std::array<std::uint32_t, 16> Rgb = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr double Design = 32.0;

struct Point {
    double X, Y;
};

// Whether a point of the design space lies inside a shape.
using Shape = std::function<bool(Point)>;

Shape Rect(double Left, double Top, double Right, double Bottom) {
    return [=](Point p) { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; };
}

Shape Ellipse(double CX, double CY, double RX, double RY) {
    return [=](Point p) {
        const double dx = (p.X - CX) / RX, dy = (p.Y - CY) / RY;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape Disc(double CX, double CY, double R) { return Ellipse(CX, CY, R, R); }

// Even-odd rule.
Shape Polygon(std::vector<Point> Points) {
    return [Points = std::move(Points)](Point p) {
        bool inside = false;
        for (std::size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i++) {
            const Point a = Points[i], b = Points[j];
            if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
                inside = !inside;
        }
        return inside;
    };
}

Shape Union(Shape A, Shape B) {
    return [=](Point p) { return A(p) || B(p); };
}

class Picture {
public:
    explicit Picture(int Size)
        : FSize(Size), FPixels(static_cast<std::size_t>(Size * Size), Background) {}

    int Size() const { return FSize; }
    std::uint8_t At(int X, int Y) const { return FPixels[Index(X, Y)]; }

    // Fills the shape's pixels; with an outline colour, the pixels of the shape
    // that touch a pixel outside it take that colour.
    void Draw(const Shape& S, std::uint8_t Fill, std::uint8_t Outline = NoColour) {
        std::vector<bool> in(FPixels.size());
        for (int y = 0; y < FSize; ++y)
            for (int x = 0; x < FSize; ++x)
                in[Index(x, y)] = S(Centre(x, y));
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < FSize && y < FSize && in[Index(x, y)];
        };
        for (int y = 0; y < FSize; ++y)
            for (int x = 0; x < FSize; ++x) {
                if (!inside(x, y)) continue;
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                                  !inside(x, y + 1);
                const std::uint8_t c = edge && Outline != NoColour ? Outline : Fill;
                if (c != NoColour) FPixels[Index(x, y)] = c;
            }
    }

    std::set<std::uint8_t> Colours() const { return {FPixels.begin(), FPixels.end()}; }

private:
    std::size_t Index(int X, int Y) const { return static_cast<std::size_t>(Y * FSize + X); }
    Point Centre(int X, int Y) const {
        const double k = Design / FSize;
        return {(X + 0.5) * k, (Y + 0.5) * k};
    }

    int FSize;
    std::vector<std::uint8_t> FPixels;
};

// ---------------------------------------------------------------- the pictures

// What goes on the spinner's two buttons.
enum class Faces { Signs, Round, Arrows };

// A spinner whose body spans Top to Top + 14: a white value field with a
// number between a minus and a plus button.
void DrawSpinner(Picture& P, double Top, Faces F) {
    const double bottom = Top + 14, mid = Top + 7;
    const bool styled = F == Faces::Arrows;
    P.Draw(Rect(1, Top, 31, bottom), White);
    const std::uint8_t face = styled ? Aqua : Silver, shade = styled ? Teal : Gray;
    for (double left : {2.0, 21.0}) {
        P.Draw(Rect(left, Top + 1, left + 9, bottom - 1), face);
        P.Draw(Rect(left + 7, Top + 1, left + 9, bottom - 1), shade);
        P.Draw(Rect(left, bottom - 3, left + 9, bottom - 1), shade);
    }
    P.Draw(Rect(1, Top, 31, bottom), NoColour, styled ? Gray : Black);
    // The value: "11".
    P.Draw(Rect(13, Top + 3, 15, bottom - 3), Navy);
    P.Draw(Rect(17, Top + 3, 19, bottom - 3), Navy);
    switch (F) {
    case Faces::Signs:
        P.Draw(Rect(3, mid - 1.2, 9, mid + 1.2), Maroon);
        P.Draw(Rect(22, mid - 1.2, 28, mid + 1.2), Green);
        P.Draw(Rect(23.8, mid - 3, 26.2, mid + 3), Green);
        break;
    case Faces::Round:
        P.Draw(Disc(6, mid - 0.5, 3.6), Red, Maroon);
        P.Draw(Disc(25, mid - 0.5, 3.6), Lime, Green);
        break;
    case Faces::Arrows:
        P.Draw(Polygon({{3, mid - 0.5}, {8.5, mid - 5}, {8.5, mid + 4}}), Blue);
        P.Draw(Polygon({{28, mid - 0.5}, {22.5, mid - 5}, {22.5, mid + 4}}), Blue);
        break;
    }
}

// The database sign: a cylinder with its top showing.
void DrawDatabase(Picture& P, double Left, double Top, double Width, double Height) {
    const double rx = Width / 2, ry = Height / 6, cx = Left + rx;
    P.Draw(Union(Rect(Left, Top + ry, Left + Width, Top + Height - ry),
                 Ellipse(cx, Top + Height - ry, rx, ry)),
           Yellow, Olive);
    P.Draw(Ellipse(cx, Top + ry, rx, ry), White, Olive);
}

void Spinner(Picture& P) { DrawSpinner(P, 9, Faces::Signs); }

void CursorSpinner(Picture& P) {
    DrawSpinner(P, 13, Faces::Signs);
    // The mouse pointer over the plus button.
    P.Draw(Polygon({{19, 1}, {19, 22}, {23.5, 18}, {26.5, 25}, {29.5, 23.6}, {26.5, 17}, {32, 17}}),
           White, Black);
}

void ImageListSpinner(Picture& P) { DrawSpinner(P, 9, Faces::Round); }

void StyleSpinner(Picture& P) { DrawSpinner(P, 9, Faces::Arrows); }

void BarChart(Picture& P) {
    P.Draw(Rect(1, 2, 31, 30), White, Gray);
    P.Draw(Rect(4, 27, 29, 28.5), Black);
    P.Draw(Rect(4, 5, 5.5, 28.5), Black);
    struct Bar {
        double Left, Top;
        std::uint8_t Colour;
    };
    for (const Bar& b :
         {Bar{7, 16, Red}, Bar{13, 8, Green}, Bar{19, 19, Blue}, Bar{25, 11, Yellow}})
        P.Draw(Rect(b.Left, b.Top, b.Left + 4, 27), b.Colour);
}

void DBSpinner(Picture& P) {
    DrawSpinner(P, 3, Faces::Signs);
    DrawDatabase(P, 17, 15, 14, 16);
}

// An address form: captions above a first- and last-name row, an address line
// and a city, state and ZIP row. Fields and their outlines in the given colours.
void DrawAddress(Picture& P, std::uint8_t Field, std::uint8_t Outline, double Inset) {
    struct Entry {
        double Left, Right, Top;
    };
    const double l = Inset, r = 32 - Inset;
    const double w = r - l;
    for (const Entry& e : {Entry{l, l + w * 0.45, 2 + Inset}, Entry{l + w * 0.55, r, 2 + Inset},
                           Entry{l, r, 11 + Inset * 0.5}, Entry{l, l + w * 0.4, 20},
                           Entry{l + w * 0.48, l + w * 0.62, 20}, Entry{l + w * 0.7, r, 20}}) {
        P.Draw(Rect(e.Left, e.Top, e.Right - (e.Right - e.Left) * 0.4, e.Top + 1.6), Gray);
        P.Draw(Rect(e.Left, e.Top + 2.2, e.Right, e.Top + 8), Field, Outline);
    }
}

// The control's face, inside a margin that stays transparent at every size.
void DrawPanel(Picture& P) { P.Draw(Rect(2.1, 2.1, 29.9, 29.9), Silver); }

void DBAddress(Picture& P) {
    DrawPanel(P);
    DrawAddress(P, White, Black, 1);
    DrawDatabase(P, 21, 21, 10, 11);
}

// The published sub-controls: every field a component of its own, shown in the
// designer's colours of a selected sub-component.
void DBAddress_Sub(Picture& P) {
    DrawPanel(P);
    DrawAddress(P, Aqua, Teal, 1);
    DrawDatabase(P, 21, 21, 10, 11);
}

// A frame: the form sits in a frame's border.
void DBAddress_Frame(Picture& P) {
    P.Draw(Rect(0, 0, 32, 32), Silver, Purple);
    P.Draw(Rect(0, 0, 32, 2.5), Purple);
    DrawAddress(P, White, Black, 3);
    DrawDatabase(P, 21, 21, 10, 10);
}

struct Control {
    const char* Name;
    void (*Draw)(Picture&);
    bool PalettePng; // the PNGs use a palette with a transparency table
};

constexpr Control Controls[] = {
    {"TMVSPINNER", Spinner, false},
    {"TMVCURSORSPINNER", CursorSpinner, false},
    {"TMVIMAGELISTSPINNER", ImageListSpinner, false},
    {"TMVSTYLESPINNER", StyleSpinner, false},
    {"TMVBARCHART", BarChart, false},
    {"TMVDBSPINNER", DBSpinner, false},
    {"TMVDBADDRESS", DBAddress, true},
    {"TMVDBADDRESS_SUB", DBAddress_Sub, true},
    {"TMVDBADDRESS_FRAME", DBAddress_Frame, true},
};

// ---------------------------------------------------------------- files

class File {
public:
    explicit File(const std::string& Name) : FName(Name), FFile(std::fopen(Name.c_str(), "wb")) {
        if (!FFile) throw std::runtime_error("cannot create " + Name);
    }
    ~File() {
        if (FFile) std::fclose(FFile);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    std::FILE* Get() const { return FFile; }
    void Write(const std::vector<std::uint8_t>& Bytes) {
        if (std::fwrite(Bytes.data(), 1, Bytes.size(), FFile) != Bytes.size())
            throw std::runtime_error("cannot write " + FName);
    }
    void Close() {
        const bool ok = std::fclose(FFile) == 0;
        FFile = nullptr;
        if (!ok) throw std::runtime_error("cannot write " + FName);
    }

private:
    std::string FName;
    std::FILE* FFile;
};

void Put16(std::vector<std::uint8_t>& B, unsigned V) {
    B.push_back(static_cast<std::uint8_t>(V));
    B.push_back(static_cast<std::uint8_t>(V >> 8));
}
void Put32(std::vector<std::uint8_t>& B, std::uint32_t V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
}

// A 4-bit bitmap file: file header, info header, the 16 colours, rows bottom-up.
void WriteBitmap(const std::string& Name, const Picture& P) {
    const int n = P.Size();
    const std::uint32_t stride = static_cast<std::uint32_t>((n * 4 + 31) / 32 * 4);
    const std::uint32_t offset = 14 + 40 + 16 * 4,
                        imageSize = stride * static_cast<std::uint32_t>(n);
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + imageSize);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(n));
    Put32(b, static_cast<std::uint32_t>(n));
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, 0); // uncompressed
    Put32(b, imageSize);
    Put32(b, 3780); // 96 dots per inch
    Put32(b, 3780);
    Put32(b, 16);
    Put32(b, 0);
    for (std::uint32_t rgb : Rgb) {
        b.push_back(static_cast<std::uint8_t>(rgb));
        b.push_back(static_cast<std::uint8_t>(rgb >> 8));
        b.push_back(static_cast<std::uint8_t>(rgb >> 16));
        b.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < n; ++x)
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(P.At(x, y) << (x % 2 == 0 ? 4 : 0));
        b.insert(b.end(), row.begin(), row.end());
    }
    File f(Name);
    f.Write(b);
    f.Close();
}

// RGBA, or a palette of the colours used with the background transparent.
void WritePng(const std::string& Name, const Picture& P, bool UsePalette) {
    const int n = P.Size();
    File f(Name);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory for " + Name);
    }
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(n));
    std::array<int, 16> entry{};
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    if (UsePalette) {
        // The background first, so the transparency table holds one entry.
        std::vector<std::uint8_t> used{Background};
        for (std::uint8_t c : P.Colours())
            if (c != Background) used.push_back(c);
        for (std::size_t i = 0; i < used.size(); ++i) {
            const std::uint32_t rgb = Rgb[used[i]];
            entry[used[i]] = static_cast<int>(i);
            palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                               static_cast<png_byte>(rgb)});
        }
        alpha.push_back(0);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint8_t c = P.At(x, y);
            std::vector<std::uint8_t>& row = rows[static_cast<std::size_t>(y)];
            if (UsePalette) {
                row.push_back(static_cast<std::uint8_t>(entry[c]));
                continue;
            }
            const std::uint32_t rgb = c == Background ? 0 : Rgb[c];
            row.push_back(static_cast<std::uint8_t>(rgb >> 16));
            row.push_back(static_cast<std::uint8_t>(rgb >> 8));
            row.push_back(static_cast<std::uint8_t>(rgb));
            row.push_back(c == Background ? 0 : 0xFF);
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: cannot write " + Name);
    }
    png_init_io(png, f.Get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(n), static_cast<png_uint_32>(n), 8,
                 UsePalette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (UsePalette) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    f.Close();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpalette DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        for (const Control& c : Controls)
            for (int size : {24, 16, 32}) {
                Picture p(size);
                c.Draw(p);
                const std::size_t used = p.Colours().size();
                const std::string base =
                    dir + "/" + c.Name + (size == 24 ? "" : std::to_string(size));
                if (used < 7 || used > 12)
                    throw std::runtime_error(base + ": " + std::to_string(used) +
                                             " colours; a palette image uses 7 to 12");
                WriteBitmap(base + ".bmp", p);
                WritePng(base + "_PNG.png", p, c.PalettePng);
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drawpalette: %s\n", e.what());
        return 1;
    }
    return 0;
}
