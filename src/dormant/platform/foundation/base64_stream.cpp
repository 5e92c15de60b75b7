/*
 * Turns bytes into Base64 text and back over a standard stream, three bytes to four characters.
 * Base64Stream builds either a writer or a reader from its mode and hands its calls on to that
 * object. Both work on a 24-bit group: the writer fills it from the top until Flush emits it, the
 * reader loads it from four characters and hands it out byte by byte.
 */
#include "dormant/platform/foundation/base64_stream.h"

#include <array>
#include <istream>
#include <ostream>

namespace platform::foundation {
namespace {

constexpr char PadCharacter = '=';
constexpr std::string_view EncodeLookup = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies above 63, the largest real sextet, so the range test in ReadByte catches it. A table filled
// with 0 would decode foreign characters as 'A'.
constexpr std::uint8_t NotInAlphabet = 66;

constexpr std::array<std::uint8_t, 256> DecodeLookup = [] {
    std::array<std::uint8_t, 256> lookup{};
    lookup.fill(NotInAlphabet);
    for (std::size_t value = 0; value < EncodeLookup.size(); ++value) {
        lookup[static_cast<std::uint8_t>(EncodeLookup[value])] = static_cast<std::uint8_t>(value);
    }
    return lookup;
}();

char Sextet(std::uint32_t group, int shift) {
    return EncodeLookup[(group >> shift) & 0x3F];
}

}  // namespace

void Base64Writer::Write(std::uint8_t byte) {
    isFlushed = false;
    // The first byte lands in bits 16 to 23, the next in 8 to 15, the last in 0 to 7. A lone 0x4D
    // gives 0x4D0000, whose top sextets 19 and 16 read "TQ".
    buffer |= static_cast<std::uint32_t>(byte) << (16 - 8 * bufferIndex);
    if (++bufferIndex == 3) {
        Flush();
    }
}

void Base64Writer::Write(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        Write(byte);
    }
}

void Base64Writer::Flush() {
    if (isFlushed) {
        return;
    }
    // One to three bytes are pending here, as isFlushed stops a call with none, so remainder 0
    // means a full group.
    switch (bufferIndex % 3) {
        case 0:
            output << Sextet(buffer, 18) << Sextet(buffer, 12) << Sextet(buffer, 6) << Sextet(buffer, 0);
            buffer = 0;
            bufferIndex = 0;
            break;
        case 2: {
            // Buffer and index are kept for a partial group, so a later byte completes it: "TQ=="
            // for 0x4D becomes "TWE=" once 0x61 follows and is flushed.
            const auto position = output.tellp();
            output << Sextet(buffer, 18) << Sextet(buffer, 12) << Sextet(buffer, 6) << PadCharacter;
            output.seekp(position);
            break;
        }
        default: {
            const auto position = output.tellp();
            output << Sextet(buffer, 18) << Sextet(buffer, 12) << PadCharacter << PadCharacter;
            output.seekp(position);
            break;
        }
    }
    isFlushed = true;
}

void Base64Writer::Dispose() {
    if (!isDisposed) {
        Flush();
        isDisposed = true;
    }
}

int Base64Reader::ReadByte() {
    if (bufferLength < 8) {
        buffer = 0;
        bufferLength = 0;
        for (int index = 0; index < 4; ++index) {
            const int character = input.get();
            if (character == std::char_traits<char>::eof()) {
                if (index == 0) {
                    return -1;
                }
                throw Base64EndOfStream();
            }
            // Has to come before the lookup, where '=' counts as foreign. It adds no bits, so
            // "TWE=" leaves bufferLength at 18 and "TQ==" at 12.
            if (character == PadCharacter) {
                continue;
            }
            const std::uint8_t value = DecodeLookup[static_cast<std::uint8_t>(character)];
            if (value >= 64) {
                throw Base64FormatError("Non-valid character in base64");
            }
            buffer = (buffer << 6) | value;
            bufferLength += 6;
        }
        // Less than a byte in four characters ("====", "A===") is no Base64, and the bits that a padded
        // quantum leaves over beyond its last whole byte are not data.
        if (bufferLength < 8) {
            throw Base64FormatError("Non-valid character in base64");
        }
        // "TQ==" holds 12 bits, 4 of them spare; the shift leaves 0x4D.
        const int spare = bufferLength % 8;
        buffer >>= spare;
        bufferLength -= spare;
    }
    bufferLength -= 8;
    // Bytes already handed out stay above bufferLength, so the mask cuts them off.
    return static_cast<int>((buffer >> bufferLength) & 0xFF);
}

int Base64Reader::Read(std::span<std::uint8_t> bytes) {
    int count = 0;
    for (std::uint8_t& byte : bytes) {
        const int value = ReadByte();
        if (value < 0) {
            break;
        }
        byte = static_cast<std::uint8_t>(value);
        ++count;
    }
    return count;
}

Base64Stream::Base64Stream(std::iostream& baseStream, Base64StreamMode mode)
    : baseStream(baseStream), mode(mode) {
    if (mode == Base64StreamMode::Encode) {
        writer = std::make_unique<Base64Writer>(baseStream);
    } else {
        reader = std::make_unique<Base64Reader>(baseStream);
    }
}

Base64Stream::~Base64Stream() = default;

bool Base64Stream::CanRead() const {
    return mode == Base64StreamMode::Decode && baseStream.good();
}

bool Base64Stream::CanWrite() const {
    return mode == Base64StreamMode::Encode && baseStream.good();
}

int Base64Stream::ReadByte() {
    if (!reader) {
        throw std::logic_error("Base64Stream");
    }
    return reader->ReadByte();
}

int Base64Stream::Read(std::span<std::uint8_t> bytes) {
    if (!reader) {
        throw std::logic_error("Base64Stream");
    }
    return reader->Read(bytes);
}

void Base64Stream::WriteByte(std::uint8_t byte) {
    if (!writer) {
        throw std::logic_error("Base64Stream");
    }
    writer->Write(byte);
}

void Base64Stream::Write(std::span<const std::uint8_t> bytes) {
    if (!writer) {
        throw std::logic_error("Base64Stream");
    }
    writer->Write(bytes);
}

void Base64Stream::Flush() {
    if (writer) {
        // The padded tail has to be in the base stream before that stream is flushed.
        writer->Flush();
    }
    baseStream.flush();
}

}  // namespace platform::foundation
