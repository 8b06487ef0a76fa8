/*
 * Checks that memory, string and file streams keep the same rules for reading, writing, seeking
 * and resizing around one position that reads and writes move together. Read and Write return how
 * many bytes they moved, whereas ReadBuffer and WriteBuffer raise when they cannot move them all.
 * The file tests work in a temporary folder and give each stream its own scope, so that it is
 * closed before the file is opened in another mode or read back. Several tests compare whole error
 * messages, so rewording an exception breaks them.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace vcl;
using namespace vcl::test;

namespace {

class TBlockStream : public TCustomMemoryStream {
public:
    // Adds nothing but the block, so a test sees how the base class itself refuses to write or
    // resize: Write moves 0 bytes and SetSize raises.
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
    // Both strings are built with a length, because the zeros in the gap would end a C string
    // after hello.
    EXPECT_EQ(String(reinterpret_cast<const char*>(s.Memory()), 8), String("hello\0\0!", 8));

    EXPECT_EQ(s.Seek(-3, TSeekOrigin::soEnd), 5);
    EXPECT_EQ(s.Seek(1, TSeekOrigin::soCurrent), 6);
    s.SetPosition(1);
    char buf[16] = {};
    EXPECT_EQ(s.Read(buf, 4), 4);
    EXPECT_EQ(String(buf, 4), "ello");
    // Four bytes read from position 1 end at 5, and of 8 bytes that leaves 3.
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
    // Two bytes are left after position 1. A plain Read would return 2 here; ReadBuffer needs all
    // 3 and raises.
    EXPECT_EQ(MessageOf<EReadError>([&] { s.ReadBuffer(buf, 3); }), "Stream read error");

    const char block[] = "fixed";
    TBlockStream b(block, 5);
    EXPECT_EQ(b.Write("x", 1), 0);
    EXPECT_EQ(MessageOf<EWriteError>([&] { b.WriteBuffer("x", 1); }), "Stream write error");
    EXPECT_THROW(b.SetSize(1), EStreamError);
    EXPECT_EQ(b.ReadAll(), "fixed");
    EXPECT_EQ(b.Size(), 5);
}

TEST(StringStream, OverwritesExtendsAndResizes) {
    TStringStream s("abcdef");
    EXPECT_EQ(s.Position(), 0);
    s.SetPosition(4);
    // Replaces the e and f at 4 and 5 and adds one byte beyond them, so the length grows from 6 to
    // 7.
    s.WriteBuffer("XYZ", 3);
    EXPECT_EQ(s.DataString(), "abcdXYZ");
    s.SetPosition(0);
    EXPECT_EQ(s.ReadAll(), "abcdXYZ");
    // ReadAll left the position at 7, so cutting the stream to 3 has to pull it back as well.
    s.SetSize(3);
    EXPECT_EQ(s.DataString(), "abc");
    EXPECT_EQ(s.Position(), 3);
}

TEST(Stream, CopyFromCopiesAllOrACount) {
    String big(200000, '\0');
    // The bytes vary with their index and repeat every 256, so lost or swapped pieces show up
    // unless they are off by a multiple of 256.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    TStringStream source(big);
    // A position away from the start shows that a count of 0 rewinds the source, while the count
    // of 5 below starts where the source stands.
    source.SetPosition(1234);

    TMemoryStream all;
    EXPECT_EQ(all.CopyFrom(source, 0), 200000) << "0 copies everything from the start";
    EXPECT_EQ(String(reinterpret_cast<const char*>(all.Memory()), 200000), big);

    source.SetPosition(10);
    TStringStream part;
    EXPECT_EQ(part.CopyFrom(source, 5), 5);
    EXPECT_EQ(part.DataString(), big.substr(10, 5));

    // One byte is left, so a count of 2 cannot be met and raises instead of copying less.
    source.SetPosition(199999);
    EXPECT_THROW(part.CopyFrom(source, 2), EReadError);
    EXPECT_THROW(part.CopyFrom(source, -1), EReadError);
}

TEST(Stream, ReadAllReadsBeyondOneChunk) {
    String big(150000, 'q');
    // A last byte unlike the others proves that the read went right to the end.
    big.back() = 'z';
    TStringStream s(big);
    s.SetPosition(1);
    EXPECT_EQ(s.ReadAll(), big.substr(1));
    EXPECT_EQ(s.ReadAll(), "");
}

TEST(FileStream, CreatesOpensAndResizes) {
    TempDir dir;
    String name = dir.File("data.bin");
    {
        TFileStream f(name, fmCreate);
        EXPECT_EQ(f.FileName(), name);
        f.WriteBuffer("0123456789", 10);
        EXPECT_EQ(f.Size(), 10);
    }
    {
        TFileStream f(name, fmOpenRead);
        f.SetPosition(3);
        char buf[8];
        f.ReadBuffer(buf, 3);
        EXPECT_EQ(String(buf, 3), "345");
        EXPECT_EQ(f.Write("x", 1), 0) << "a file opened for reading takes no bytes";
        // The read of 345 ended at 6, which leaves 4 bytes for a request of 5.
        EXPECT_THROW(f.ReadBuffer(buf, 5), EReadError);
    }
    {
        // Opening for writing keeps what is there.
        TFileStream f(name, fmOpenWrite);
        f.Seek(0, TSeekOrigin::soEnd);
        f.WriteBuffer("ab", 2);
    }
    EXPECT_EQ(ReadFileBytes(name), "0123456789ab");
    {
        TFileStream f(name, fmOpenReadWrite);
        // Stands beyond the size set next, so the cut to 4 has to bring the position back to the
        // new end, where ReadAll finds nothing.
        f.SetPosition(11);
        f.SetSize(4);
        EXPECT_EQ(f.Size(), 4);
        EXPECT_EQ(f.Position(), 4);
        EXPECT_EQ(f.ReadAll(), "");
        f.SetPosition(0);
        EXPECT_EQ(f.ReadAll(), "0123");
    }
    {
        // Creating again empties the file.
        TFileStream f(name, fmCreate);
        EXPECT_EQ(f.Size(), 0);
    }
}

TEST(FileStream, FailuresNameTheFileAndTheReason) {
    TempDir dir;
    String missing = dir.File("missing.txt");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream f(missing, fmOpenRead); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream f(missing, fmOpenReadWrite); }),
              "Cannot open file \"" + missing + "\". No such file or directory");

    // Creating a file does not create the folder it is to lie in.
    String nested = dir.File("no-such-folder/new.txt");
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream f(nested, fmCreate); }),
              "Cannot create file \"" + nested + "\". No such file or directory");

    // A folder is no file, also where the system would open it for reading.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream f(dir.Path(), fmOpenRead); }),
              "Cannot open file \"" + dir.Path() + "\". Is a directory");
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream f(dir.Path(), fmCreate); }),
              "Cannot create file \"" + dir.Path() + "\". Is a directory");

    // A read the system refuses raises; it never passes for the end of the file.
    String file = dir.File("data.txt");
    { TFileStream f(file, fmCreate); }
    char buffer[4];
    EXPECT_EQ(MessageOf<EReadError>([&] {
                  // The file opens without trouble, but for writing only, so it is the read that
                  // the system turns down.
                  TFileStream f(file, fmOpenWrite);
                  f.Read(buffer, 4);
              }),
              "Cannot read file \"" + file + "\". Bad file descriptor");
}

TEST(MemoryStream, LoadsAndSavesFiles) {
    TempDir dir;
    String name = dir.File("copy.bin");
    TMemoryStream out;
    out.WriteBuffer("\x01\x02\x00\x03", 4);
    out.SaveToFile(name);
    EXPECT_EQ(ReadFileBytes(name), String("\x01\x02\x00\x03", 4));

    TMemoryStream in;
    // Twelve old bytes against four new ones show that loading replaces the contents and the size
    // rather than overwriting the front.
    in.WriteBuffer("old contents", 12);
    in.LoadFromFile(name);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.Position(), 0);
    EXPECT_EQ(in.Memory()[3], 3);

    EXPECT_THROW(in.LoadFromFile(dir.File("absent")), EFOpenError);
    EXPECT_EQ(in.Size(), 4) << "a failed load keeps the old bytes";
    EXPECT_THROW(out.SaveToFile(dir.File("absent/x")), EFCreateError);
}
