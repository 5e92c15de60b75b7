#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pipeline::audio {

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Raw 32-bit samples, the form in which sound passes to and from the outside programs.
std::vector<float> ReadSamples(const std::filesystem::path& file);
void WriteSamples(const std::filesystem::path& file, std::span<const float> samples);

// Runs a program found on the PATH, without a shell, and throws unless it succeeds.
void Run(std::vector<std::string> command);

// The same on every machine and in every run.
uint64_t Hash(std::string_view bytes);

// A folder for intermediate files, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(std::string_view name) const { return path / name; }

private:
    std::filesystem::path path;
};

// Waits until no other process holds `file`, and holds it for the object's life.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor;
};

}  // namespace pipeline::audio
