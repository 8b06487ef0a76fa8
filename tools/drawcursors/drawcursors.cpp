// Draws the cursor spinner's two mouse cursors and writes them as standard cursor
// files: an arrow pointer with a minus or a plus sign below and to the right of
// it, 32 x 32 pixels, 32-bit colour with alpha plus a one-bit mask, hot spot at
// the arrow's tip (0, 0).
//
//   drawcursors MINUS.cur PLUS.cur
//
// The pictures are pixel art kept as text here, so a change to them is a
// reviewable change of this file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int Size = 32;
using Pixel = std::uint32_t; // 0xAARRGGBB
constexpr Pixel Clear = 0x00000000u;
constexpr Pixel Black = 0xFF000000u;
constexpr Pixel White = 0xFFFFFFFFu;

using Image = std::array<Pixel, Size * Size>;

// The arrow: 'X' outline, '.' fill, ' ' transparent; its tip is the hot spot.
// clang-format off
constexpr std::array<std::string_view, 20> Arrow = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.........X",
    "X..........X",
    "X......XXXXX",
    "X...X..X",
    "X..XX..X",
    "X.X  X..X",
    "XX   X..X",
    "X     X..X",
    "      X..X",
    "       XX",
};
// clang-format on

// The sign: black bars three pixels thick and eleven long, centred on (20, 20),
// ringed with white so that it reads on dark and light backgrounds alike.
constexpr int SignCentre = 20;
constexpr int SignHalfLength = 5;
constexpr int SignHalfThickness = 1;

Pixel& At(Image& Img, int X, int Y) { return Img[static_cast<std::size_t>(Y * Size + X)]; }

void FillRect(Image& Img, int Left, int Top, int Right, int Bottom, Pixel Colour) {
    for (int y = Top; y < Bottom; ++y)
        for (int x = Left; x < Right; ++x)
            At(Img, x, y) = Colour;
}

void DrawArrow(Image& Img) {
    for (std::size_t y = 0; y < Arrow.size(); ++y)
        for (std::size_t x = 0; x < Arrow[y].size(); ++x) {
            char c = Arrow[y][x];
            if (c != ' ') At(Img, int(x), int(y)) = c == 'X' ? Black : White;
        }
}

void DrawSign(Image& Img, bool Plus) {
    Image sign{};
    const int lo = SignCentre - SignHalfLength, hi = SignCentre + SignHalfLength + 1;
    const int tlo = SignCentre - SignHalfThickness, thi = SignCentre + SignHalfThickness + 1;
    FillRect(sign, lo, tlo, hi, thi, Black);
    if (Plus) FillRect(sign, tlo, lo, thi, hi, Black);
    // A one-pixel white ring: every clear pixel that touches the sign, diagonals included.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            if (At(sign, x, y) == Black) {
                At(Img, x, y) = Black;
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    touches =
                        nx >= 0 && ny >= 0 && nx < Size && ny < Size && At(sign, nx, ny) == Black;
                }
            if (touches) At(Img, x, y) = White;
        }
}

void Put16(std::vector<std::uint8_t>& Out, unsigned V) {
    Out.push_back(std::uint8_t(V));
    Out.push_back(std::uint8_t(V >> 8));
}

void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V) {
    Put16(Out, V & 0xFFFFu);
    Put16(Out, V >> 16);
}

// A cursor file with one image: the directory, then a device-independent bitmap
// of twice the height holding the colour rows and the mask rows, both bottom-up.
std::vector<std::uint8_t> EncodeCursor(const Image& Img, int HotX, int HotY) {
    constexpr std::uint32_t ColourBytes = Size * Size * 4;
    constexpr std::uint32_t MaskStride = ((Size + 31) / 32) * 4;
    constexpr std::uint32_t MaskBytes = MaskStride * Size;
    constexpr std::uint32_t HeaderBytes = 40;
    constexpr std::uint32_t DirBytes = 6 + 16;

    std::vector<std::uint8_t> out;
    Put16(out, 0); // reserved
    Put16(out, 2); // a cursor file
    Put16(out, 1); // one image
    out.push_back(Size);
    out.push_back(Size);
    out.push_back(0); // no palette
    out.push_back(0);
    Put16(out, unsigned(HotX));
    Put16(out, unsigned(HotY));
    Put32(out, HeaderBytes + ColourBytes + MaskBytes);
    Put32(out, DirBytes);

    Put32(out, HeaderBytes);
    Put32(out, Size);
    Put32(out, Size * 2); // colour and mask
    Put16(out, 1);        // planes
    Put16(out, 32);       // bits per pixel
    Put32(out, 0);        // uncompressed
    Put32(out, ColourBytes + MaskBytes);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);

    for (int y = Size - 1; y >= 0; --y)
        for (int x = 0; x < Size; ++x)
            Put32(out, Img[std::size_t(y * Size + x)]);
    // Mask bit set: the screen shows through.
    for (int y = Size - 1; y >= 0; --y)
        for (std::uint32_t byte = 0; byte < MaskStride; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int x = int(byte) * 8 + bit;
                bool clear = x >= Size || (Img[std::size_t(y * Size + x)] >> 24) == 0;
                if (clear) bits |= std::uint8_t(0x80u >> bit);
            }
            out.push_back(bits);
        }
    return out;
}

bool WriteCursor(const char* Path, bool Plus) {
    Image img;
    img.fill(Clear);
    DrawArrow(img);
    DrawSign(img, Plus);
    std::vector<std::uint8_t> data = EncodeCursor(img, 0, 0);
    std::FILE* f = std::fopen(Path, "wb");
    if (!f) {
        std::perror(Path);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::perror(Path);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawcursors MINUS.cur PLUS.cur\n");
        return 2;
    }
    return WriteCursor(argv[1], false) && WriteCursor(argv[2], true) ? 0 : 1;
}
