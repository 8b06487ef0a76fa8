#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace vcl;
using namespace vcl::test;

namespace {

class TBlockStream : public TCustomMemoryStream {
public:
    TBlockStream(const void* Data, Int64 Size) { SetPointer(Data, Size); }
};

} // namespace

TEST(MemoryStream, WritesReadsAndSeeks) {
    TMemoryStream s;
    s.WriteBuffer("hello", 5);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(s.Position(), 5);

    // Writing past the end fills the gap with zeros.
    s.SetPosition(7);
    s.WriteBuffer("!", 1);
    EXPECT_EQ(s.Size(), 8);
    EXPECT_EQ(String(reinterpret_cast<const char*>(s.Memory()), 8), String("hello\0\0!", 8));

    EXPECT_EQ(s.Seek(-3, TSeekOrigin::soEnd), 5);
    EXPECT_EQ(s.Seek(1, TSeekOrigin::soCurrent), 6);
    s.SetPosition(1);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, 4), 4);
    EXPECT_EQ(String(buf, 4), "ello");
    EXPECT_EQ(s.Read(buf, 16), 3); // only what is left
    EXPECT_EQ(s.Read(buf, 1), 0);

    EXPECT_THROW(s.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
    EXPECT_EQ(s.Position(), 8) << "a refused seek leaves the position alone";

    s.SetSize(2);
    EXPECT_EQ(s.Size(), 2);
    EXPECT_EQ(s.Position(), 2) << "the position moves back inside the stream";
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(MemoryStream, ShortReadsAndWritesRaise) {
    TMemoryStream s;
    s.WriteBuffer("abc", 3);
    s.SetPosition(1);
    char buf[8];
    EXPECT_EQ(MessageOf<EReadError>([&] { s.ReadBuffer(buf, 3); }), "Stream read error");

    const char block[] = "fixed";
    TBlockStream b(block, 5);
    EXPECT_EQ(b.Write("x", 1), 0);
    EXPECT_EQ(MessageOf<EWriteError>([&] {
                  TFileStream f(file, fmOpenRead);
                  f.Write("abcd", 4);
              }),
              "Cannot write file \"" + file + "\". Bad file descriptor");
}

TEST(MemoryStream, LoadsAndSavesFiles) {
    TempDir dir;
    String name = dir.File("copy.bin");
    TMemoryStream out;
    out.WriteBuffer("\x01\x02\x00\x03", 4);
    out.SaveToFile(name);
    EXPECT_EQ(ReadFileBytes(name), String("\x01\x02\x00\x03", 4));

    TMemoryStream in;
    in.WriteBuffer("old contents", 12);
    in.LoadFromFile(name);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.Position(), 0);
    EXPECT_EQ(in.Memory()[3], 3);

    EXPECT_THROW(in.LoadFromFile(dir.File("absent")), EFOpenError);
    EXPECT_EQ(in.Size(), 4) << "a failed load keeps the old bytes";
    EXPECT_THROW(out.SaveToFile(dir.File("absent/x")), EFCreateError);
}
