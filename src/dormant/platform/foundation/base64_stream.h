#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>

namespace platform::foundation {

// clang-format off
// Characters that are not Base64, or a quantum that holds less than a byte.
struct Base64FormatError : std::runtime_error { using runtime_error::runtime_error; };
// The input ended inside a quantum.
struct Base64EndOfStream : std::runtime_error { Base64EndOfStream() : runtime_error("Unexpected end of stream.") {} };
// clang-format on

// Encodes bytes into standard Base64 on a stream as they come. Flushing an incomplete group writes its
// padded tail and moves the stream back to where the tail began, so that later bytes overwrite it.
class Base64Writer {
public:
    explicit Base64Writer(std::iostream& output) : output(output) {}
    ~Base64Writer() { Dispose(); }

    void Write(std::uint8_t byte);
    void Write(std::span<const std::uint8_t> bytes);
    void Flush();
    void Dispose();

private:
    std::iostream& output;
    std::uint32_t buffer = 0;
    int bufferIndex = 0;
    bool isFlushed = true;
    bool isDisposed = false;
};

// Decodes standard Base64 from a stream byte by byte. Bits left over after a padded quantum are dropped.
class Base64Reader {
public:
    explicit Base64Reader(std::istream& input) : input(input) {}

    // 0 to 255, or -1 at the end. Throws Base64FormatError and Base64EndOfStream.
    int ReadByte();
    // The number of bytes stored, fewer at the end.
    int Read(std::span<std::uint8_t> bytes);

private:
    std::istream& input;
    std::uint32_t buffer = 0;
    int bufferLength = 0;  // Valid bits at the low end of the buffer.
};

enum class Base64StreamMode { Encode, Decode };

// One of the two over a stream, which it does not own.
class Base64Stream {
public:
    Base64Stream(std::iostream& baseStream, Base64StreamMode mode);
    ~Base64Stream();

    bool CanRead() const;
    bool CanWrite() const;
    static constexpr bool CanSeek() { return false; }

    // Throws std::logic_error "Base64Stream" in the other mode.
    int ReadByte();
    int Read(std::span<std::uint8_t> bytes);
    void WriteByte(std::uint8_t byte);
    void Write(std::span<const std::uint8_t> bytes);
    void Flush();

private:
    std::iostream& baseStream;
    Base64StreamMode mode;
    std::unique_ptr<Base64Reader> reader;
    std::unique_ptr<Base64Writer> writer;
};

}  // namespace platform::foundation
