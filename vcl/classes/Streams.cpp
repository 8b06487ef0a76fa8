/*
 * Moves bytes through memory blocks, strings and POSIX files behind the same Read, Write and Seek.
 * TStream builds whole-count transfers, copying and sizing on those three, so a new stream type
 * gets them by supplying the three. Read and Write may return a short count, which ReadBuffer and
 * WriteBuffer turn into an exception. The memory and string streams share the helpers below and
 * keep their own position, while TFileStream leaves it to the kernel. A position may lie past the
 * end: a read there gives 0, and a write to a growable stream or a file fills the gap with zeros.
 */
#include "vcl/classes/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

VCL_IMPLEMENT_CLASS(TStream, "TStream", )
VCL_IMPLEMENT_CLASS(TCustomMemoryStream, "TCustomMemoryStream", )
VCL_IMPLEMENT_CLASS(TMemoryStream, "TMemoryStream", )
VCL_IMPLEMENT_CLASS(TStringStream, "TStringStream", )
VCL_IMPLEMENT_CLASS(TFileStream, "TFileStream", )

namespace {

constexpr Int64 MaxInt64 = std::numeric_limits<Int64>::max();
// Chunk size for copying between streams and for reading streams of unknown length.
constexpr Int64 CopyChunk = 64 * 1024;

[[noreturn]] void RaiseSeekError() { throw EStreamError("Stream seek error"); }

// The position a seek arrives at; a target before the start or past the range raises.
Int64 SeekTarget(Int64 Position, Int64 Size, Int64 Offset, TSeekOrigin Origin) {
    Int64 base = 0;
    switch (Origin) {
    case TSeekOrigin::soBeginning:
        base = 0;
        break;
    case TSeekOrigin::soCurrent:
        base = Position;
        break;
    case TSeekOrigin::soEnd:
        base = Size;
        break;
    }
    // Overflow is tested before adding; a negative Offset cannot overflow because base is not
    // negative. With Size 10 and soEnd, Offset -4 gives 6, -11 raises, and 5 gives 15, which is
    // past the end but allowed.
    if ((Offset > 0 && base > MaxInt64 - Offset) || base + Offset < 0) RaiseSeekError();
    return base + Offset;
}

// Reads from a block of Size bytes at Position, advancing it.
Int64 ReadAt(const std::uint8_t* Data, Int64 Size, Int64& Position, void* Buffer, Int64 Count) {
    // Seeking may have left Position beyond Size, where Size - Position would be negative and
    // become a huge memcpy length.
    if (Count <= 0 || Position >= Size) return 0;
    Int64 n = std::min(Count, Size - Position);
    std::memcpy(Buffer, Data + Position, static_cast<std::size_t>(n));
    Position += n;
    return n;
}

// Writes into a growable byte container at Position, filling a gap before it with zeros.
template <class Bytes>
Int64 WriteAt(Bytes& Data, Int64& Position, const void* Buffer, Int64 Count) {
    if (Count <= 0) return 0;
    // An end past the Int64 range writes nothing; WriteBuffer then raises on the short count.
    if (Position > MaxInt64 - Count) return 0;
    Int64 end = Position + Count;
    // Grows only when the write passes the end: with 2 bytes held and Position 5, writing 3 bytes
    // gives size 8 and zeros in bytes 2 to 4.
    if (end > static_cast<Int64>(Data.size())) Data.resize(static_cast<std::size_t>(end));
    std::memcpy(reinterpret_cast<std::uint8_t*>(Data.data()) + Position, Buffer,
                static_cast<std::size_t>(Count));
    Position = end;
    return Count;
}

// Resizes a growable byte container; the position moves back inside it when past the end.
template <class Bytes> void ResizeTo(Bytes& Data, Int64& Position, Int64 NewSize) {
    if (NewSize < 0) throw EStreamError("Invalid stream size " + IntToStr(NewSize));
    Data.resize(static_cast<std::size_t>(NewSize));
    Position = std::min(Position, NewSize);
}

String FileError(const char* Verb, const String& FileName, int Error) {
    return String("Cannot ") + Verb + " file \"" + FileName + "\". " + std::strerror(Error);
}

} // namespace

// ---------------------------------------------------------------- TStream

Int64 TStream::Size() {
    // Measures by seeking to the end, so the stream must be seekable; without the seek back, the
    // next read would start at the end.
    Int64 pos = Seek(0, TSeekOrigin::soCurrent);
    Int64 size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(Int64) {
    throw EStreamError("The size of a " + ClassName() + " cannot be changed");
}

void TStream::ReadBuffer(void* Buffer, Int64 Count) {
    // A Count of 0 skips Read, so the null pointer of an empty buffer is not passed on. After a
    // short read, the bytes that did arrive are already consumed.
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
    if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
    if (Count < 0) throw EReadError("Stream read error");
    // A positive Count starts at the source's current position, without rewinding.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    // One buffer serves each round: 150000 bytes go as 65536, 65536 and 18928. If the source ends
    // early, ReadBuffer raises with the earlier chunks already written.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(Count, CopyChunk)));
    for (Int64 left = Count; left > 0;) {
        Int64 n = std::min(left, CopyChunk);
        Source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return Count;
}

String TStream::ReadAll() {
    String result;
    // Works without asking for Size. A short read does not end the loop, only a count of 0 or less
    // does: 70000 bytes from a file arrive as 65536, 4464 and then 0.
    for (;;) {
        std::size_t used = result.size();
        result.resize(used + static_cast<std::size_t>(CopyChunk));
        Int64 n = Read(result.data() + used, CopyChunk);
        result.resize(used + static_cast<std::size_t>(std::max<Int64>(n, 0)));
        if (n <= 0) return result;
    }
}

// ---------------------------------------------------------------- TCustomMemoryStream

void TCustomMemoryStream::SetPointer(const void* Ptr, Int64 Size) {
    // Keeps the pointer without copying, so the block must outlive its use here.
    FMemory = static_cast<const std::uint8_t*>(Ptr);
    FSize = Size;
    FPosition = 0;
}

Int64 TCustomMemoryStream::Read(void* Buffer, Int64 Count) {
    return ReadAt(FMemory, FSize, FPosition, Buffer, Count);
}

Int64 TCustomMemoryStream::Write(const void*, Int64) { return 0; }

Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    return FPosition = SeekTarget(FPosition, FSize, Offset, Origin);
}

// ---------------------------------------------------------------- TMemoryStream

Int64 TMemoryStream::Read(void* Buffer, Int64 Count) {
    return ReadAt(FData.data(), Size(), FPosition, Buffer, Count);
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
    return WriteAt(FData, FPosition, Buffer, Count);
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    return FPosition = SeekTarget(FPosition, Size(), Offset, Origin);
}

void TMemoryStream::SetSize(Int64 NewSize) { ResizeTo(FData, FPosition, NewSize); }

void TMemoryStream::Clear() {
    // Clearing alone keeps the vector's capacity; shrink_to_fit asks for that memory back.
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    if (&Stream == this) return;
    Stream.SetPosition(0);
    Int64 count = Stream.Size();
    // Must come before the read, because ReadBuffer fills FData's storage directly.
    SetSize(count);
    Stream.ReadBuffer(FData.data(), count);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) {
    // Writes the whole contents, wherever FPosition is. Saving to itself is skipped because
    // growing FData could move the bytes being copied.
    if (&Stream != this) Stream.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::LoadFromFile(const String& FileName) {
    TFileStream file(FileName, fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const String& FileName) {
    TFileStream file(FileName, fmCreate);
    SaveToStream(file);
}

// ---------------------------------------------------------------- TStringStream

TStringStream::TStringStream(String Data) : FData(std::move(Data)) {}

Int64 TStringStream::Read(void* Buffer, Int64 Count) {
    return ReadAt(reinterpret_cast<const std::uint8_t*>(FData.data()), Size(), FPosition, Buffer,
                  Count);
}

Int64 TStringStream::Write(const void* Buffer, Int64 Count) {
    return WriteAt(FData, FPosition, Buffer, Count);
}

Int64 TStringStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    return FPosition = SeekTarget(FPosition, Size(), Offset, Origin);
}

void TStringStream::SetSize(Int64 NewSize) { ResizeTo(FData, FPosition, NewSize); }

// ---------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName) {
    // Tested before the low bits: those of fmCreate are 0, which would otherwise read as
    // fmOpenRead.
    const bool create = (Mode & fmCreate) == fmCreate;
    int flags = O_CLOEXEC;
    if (create)
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    else if ((Mode & 3) == fmOpenRead)
        flags |= O_RDONLY;
    else if ((Mode & 3) == fmOpenWrite)
        flags |= O_WRONLY;
    else if ((Mode & 3) == fmOpenReadWrite)
        flags |= O_RDWR;
    else
        throw EFOpenError(FileError("open", FileName, EINVAL));

    FHandle = ::open(FileName.c_str(), flags, 0666);
    // Saved at once, since later calls may change errno.
    int error = FHandle < 0 ? errno : 0;
    // A directory opens for reading on this system but is no file to stream.
    struct stat st {};
    if (FHandle >= 0 && ::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(FHandle);
        // The destructor does not run when a constructor throws, so the handle is closed here by
        // hand; -1 leads to the throw below.
        FHandle = -1;
        error = EISDIR;
    }
    if (FHandle < 0) {
        if (create) throw EFCreateError(FileError("create", FileName, error));
        throw EFOpenError(FileError("open", FileName, error));
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

Int64 TFileStream::Read(void* Buffer, Int64 Count) {
    Int64 done = 0;
    // Loops because the system may deliver less than asked; a signal that interrupts the call just
    // repeats it. The result is below Count only at the end of the file.
    while (done < Count) {
        ssize_t n = ::read(FHandle, static_cast<char*>(Buffer) + done,
                           static_cast<std::size_t>(std::min<Int64>(Count - done, SSIZE_MAX)));
        if (n < 0 && errno == EINTR) continue;
        // A failed read is an error, never a short file.
        if (n < 0) throw EReadError(FileError("read", FFileName, errno));
        if (n == 0) break;
        done += n;
    }
    return done;
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count) {
    Int64 done = 0;
    // Continues after a partial write from the first unwritten byte.
    while (done < Count) {
        ssize_t n = ::write(FHandle, static_cast<const char*>(Buffer) + done,
                            static_cast<std::size_t>(std::min<Int64>(Count - done, SSIZE_MAX)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // WriteBuffer raises on the short count
        done += n;
    }
    return done;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    int whence = Origin == TSeekOrigin::soBeginning ? SEEK_SET
                 : Origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                    : SEEK_END;
    // The kernel refuses a target before the start but accepts one past the end, as SeekTarget
    // does.
    off_t pos = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    if (pos < 0) RaiseSeekError();
    return pos;
}

Int64 TFileStream::Size() {
    struct stat st {};
    // Asking the descriptor leaves the file position alone; seeking is only the fallback.
    if (::fstat(FHandle, &st) != 0) return inherited::Size();
    return st.st_size;
}

void TFileStream::SetSize(Int64 NewSize) {
    if (NewSize < 0 || ::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EStreamError(FileError("resize", FFileName, NewSize < 0 ? EINVAL : errno));
    // ftruncate does not move the position, so it is pulled back to the new end, as ResizeTo does.
    if (Position() > NewSize) SetPosition(NewSize);
}

} // namespace vcl
