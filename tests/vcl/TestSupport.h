// Helpers shared by the run-time library's tests.
#pragma once

#include <vcl/SysUtils.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vcl::test {

// The message of the E that Fn raises, or "(nothing raised)".
template <class E, class F> String MessageOf(F&& Fn) {
    try {
        Fn();
    } catch (const E& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// A private folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        String pattern = (std::filesystem::temp_directory_path() / "velta-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        FPath = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(FPath); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const String& Path() const { return FPath; }
    String File(const String& Name) const { return (std::filesystem::path(FPath) / Name).string(); }

private:
    String FPath;
};

inline String ReadFileBytes(const String& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const String& FileName, const String& Bytes) {
    std::ofstream(FileName, std::ios::binary) << Bytes;
}

} // namespace vcl::test
