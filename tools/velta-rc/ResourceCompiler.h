// The resource compiler behind velta-rc: reads a manifest of resource inputs,
// converts each file into the layout the run-time library expects, and writes a
// C++ source that embeds the bytes and registers them with the library's module.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velta_rc {

// A failure, with a message that names the input it concerns.
class ERcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TBytes = std::vector<std::uint8_t>;

// Resource type numbers and the language every entry records; the run-time
// library (vcl/classes/Resources.h) uses the same numbers.
inline constexpr std::uint16_t RT_CURSOR = 1;
inline constexpr std::uint16_t RT_BITMAP = 2;
inline constexpr std::uint16_t RT_STRING = 6;
inline constexpr std::uint16_t RT_RCDATA = 10;
inline constexpr std::uint16_t RT_GROUP_CURSOR = 12;
inline constexpr std::uint16_t LANG_EN_US = 1033;

enum class TInputKind : std::uint8_t { RCData, Cursor, Bitmap, Png, String };

// One entry of the manifest.
struct TInput {
    TInputKind Kind = TInputKind::RCData;
    std::string Name; // a resource name, or a string id
    std::string Path; // the input file (every kind but String)
    std::string Text; // a string-table entry's text
    int Line = 0;
};

// The manifest holds one entry per line, "KIND NAME PATH" (the path runs to the
// end of the line), or "STRING ID LENGTH" followed by a line of exactly LENGTH
// bytes of text, so any text fits. Blank lines and lines starting with '#' are skipped.
std::vector<TInput> ParseManifest(const std::string& Text, const std::string& ManifestName);

// One resource ready to embed. The name is an id (1..65535, 0..65535 for strings)
// or an upper-case string, since names compare case-insensitively.
struct TResource {
    std::uint16_t Type = 0;
    std::uint16_t Id = 0; // used when Name is empty
    std::string Name;
    TBytes Data;
};

// A .bmp file's bitmap as the resource holds it: the header and palette followed
// directly by the pixels, without the file header.
TBytes BitmapFromFile(const TBytes& File);
// Raises unless File starts like a PNG image (signature, then the IHDR chunk).
void CheckPng(const TBytes& File);

// A .cur file split the usual way: one cursor resource per image (its hot spot,
// then the image) and a group directory that refers to them by id.
struct TCursorResources {
    TBytes Group;
    std::vector<TBytes> Images;
};
TCursorResources CursorFromFile(const TBytes& File, std::uint16_t FirstImageId);

using TFileReader = std::function<TBytes(const std::string& Path)>;

// The resources of all inputs, in order; cursor images are numbered from 1.
// Raises ERcError "MANIFEST:LINE: message" for a bad entry or input file.
std::vector<TResource> Compile(const std::vector<TInput>& Inputs, const std::string& ManifestName,
                               const TFileReader& ReadFile);

// The C++ source that embeds the resources and registers them at load time.
std::string GenerateSource(const std::vector<TResource>& Resources);

} // namespace velta_rc
