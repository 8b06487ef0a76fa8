// velta-rc MANIFEST OUTPUT: compiles the resources a manifest lists into a C++
// source. The CMake function velta_add_resources writes the manifest and runs this.
#include "ResourceCompiler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

velta_rc::TBytes ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    if (!in) throw velta_rc::ERcError(Path + ": cannot open: " + std::strerror(errno));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes beside the target, then renames, so a failed run leaves no half-written source.
void WriteFile(const std::string& Path, const std::string& Text) {
    const std::string temp = Path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Text;
        if (!out.flush())
            throw velta_rc::ERcError(temp + ": cannot write: " + std::strerror(errno));
    }
    if (std::rename(temp.c_str(), Path.c_str()) != 0)
        throw velta_rc::ERcError(Path + ": cannot write: " + std::strerror(errno));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velta-rc MANIFEST OUTPUT\n";
        return 2;
    }
    try {
        const std::string manifest = argv[1];
        const velta_rc::TBytes text = ReadFile(manifest);
        const auto inputs =
            velta_rc::ParseManifest(std::string(text.begin(), text.end()), manifest);
        const auto resources = velta_rc::Compile(inputs, manifest, ReadFile);
        WriteFile(argv[2], velta_rc::GenerateSource(resources));
    } catch (const velta_rc::ERcError& e) {
        std::cerr << "velta-rc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
