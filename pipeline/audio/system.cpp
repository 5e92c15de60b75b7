/*
 * Wraps what the audio pipeline needs from the operating system: whole-file reads and writes,
 * child processes, a stable hash, a scratch folder and a lock between processes. Failures come out
 * as exceptions that name the file or program. The sample functions are thin layers over the byte
 * ones, so floats reach the disk in the machine's own byte order.
 */
#include "system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace pipeline::audio {

std::string ReadFile(const std::filesystem::path& file) {
    std::string bytes(std::filesystem::file_size(file), '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

std::vector<float> ReadSamples(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    // Leftover bytes that do not fill a float are dropped: 10 bytes give 2 samples, and 3 bytes
    // count as no sound.
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (samples.empty()) {
        throw std::runtime_error("No sound in " + file.string());
    }
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

void WriteSamples(const std::filesystem::path& file, std::span<const float> samples) {
    WriteFile(file, {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()});
}

void Run(std::vector<std::string> command) {
    // These pointers lead into `command`, which must stay alive and unchanged until the spawn
    // returns.
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ)) {
        throw std::system_error(error, std::generic_category(), "Cannot run " + command[0]);
    }
    int status = 0;
    // A child killed by a signal has no exit code, so WIFEXITED is checked before WEXITSTATUS.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
}

uint64_t Hash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325;  // 64-bit FNV-1a.
    for (const char byte : bytes) {
        // Where char is signed, a byte of 0x80 or more would otherwise sign-extend and change the
        // hash.
        hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3;
    }
    return hash;
}

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "ferrowind-audio-XXXXXX";
    // mkdtemp overwrites the X's in place, so `name` is the real path only after this call.
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), "Cannot make " + name);
    }
    path = name;
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// O_CLOEXEC keeps the descriptor out of programs started by Run, which could otherwise hold the
// lock on after this object is gone.
FileLock::FileLock(const std::filesystem::path& file)
    : descriptor(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot lock " + file.string());
    }
}

FileLock::~FileLock() {
    close(descriptor);
}

}  // namespace pipeline::audio
