// Streams: sequences of bytes with a position.
#pragma once

#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <vector>

namespace vcl {

enum class TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    VCL_CLASS(TStream, TObject)
public:
    // Reads up to Count bytes; returns how many it read.
    virtual Int64 Read(void* Buffer, Int64 Count) = 0;
    // Writes up to Count bytes; returns how many it wrote.
    virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
    virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

    Int64 Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(Int64 Pos) { Seek(Pos, TSeekOrigin::soBeginning); }
    virtual Int64 Size();
    // The base refuses with EStreamError: only some streams can change their size.
    virtual void SetSize(Int64 NewSize);

    // Raise EReadError "Stream read error" / EWriteError "Stream write error" when short.
    void ReadBuffer(void* Buffer, Int64 Count);
    void WriteBuffer(const void* Buffer, Int64 Count);
    // Copies Count bytes from Source (all of it from the start when Count is 0).
    Int64 CopyFrom(TStream& Source, Int64 Count);
    // The rest of the stream from the current position.
    String ReadAll();
};

// A read-only stream over a block of memory that it does not own; Write writes nothing.
class TCustomMemoryStream : public TStream {
    VCL_CLASS(TCustomMemoryStream, TStream)
public:
    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Size() override { return FSize; }
    const void* Memory() const { return FMemory; }

protected:
    void SetPointer(const void* Ptr, Int64 Size);

private:
    const std::uint8_t* FMemory = nullptr;
    Int64 FSize = 0;
    Int64 FPosition = 0;
};

// A growable stream in memory.
class TMemoryStream : public TStream {
    VCL_CLASS(TMemoryStream, TStream)
public:
    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return static_cast<Int64>(FData.size()); }
    void SetSize(Int64 NewSize) override;
    void Clear();
    const std::uint8_t* Memory() const { return FData.data(); }
    std::uint8_t* Memory() { return FData.data(); }
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);
    // Raise EFOpenError / EFCreateError with the file's name.
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName);

private:
    std::vector<std::uint8_t> FData;
    Int64 FPosition = 0;
};

// A stream whose bytes are a string.
class TStringStream : public TStream {
    VCL_CLASS(TStringStream, TStream)
public:
    explicit TStringStream(String Data = {});
    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return static_cast<Int64>(FData.size()); }
    void SetSize(Int64 NewSize) override;
    const String& DataString() const { return FData; }

private:
    String FData;
    Int64 FPosition = 0;
};

enum TFileMode : Word {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmCreate = 0xFF00
};

// A file. Opening a missing file raises EFOpenError
// "Cannot open file "X". No such file or directory"; creating one that cannot be
// made raises EFCreateError "Cannot create file "X". <reason>".
class TFileStream : public TStream {
    VCL_CLASS(TFileStream, TStream)
public:
    TFileStream(const String& FileName, Word Mode);
    ~TFileStream() override;
    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override;
    void SetSize(Int64 NewSize) override;
    const String& FileName() const { return FFileName; }

private:
    String FFileName;
    int FHandle = -1;
};

} // namespace vcl
