// Renders the sound recipes and the scores under content/ to Ogg files. Clips are kept in a cache under a
// hash of their text and of this program's source, so each is rendered once however many checkouts need it.

#include "job.h"
#include "system.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <thread>

namespace pipeline::audio {
namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path content, assets, cache;
};

// A missing folder gives an empty list, not an error. The sort is needed because directory
// iteration has no fixed order, and the order of the jobs follows from it.
std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == extension) {
                files.push_back(entry.path());
            }
        }
    }
    std::ranges::sort(files);
    return files;
}

fs::path ClipFile(const Folders& folders, const std::string& clip) {
    return folders.assets / (clip + ".ogg");
}

// Runs before anything is rendered, so a name claimed twice stops the build before a file is
// deleted or written. Every .ogg under the two folders that no job claims is removed, including
// one put there by hand.
void RemoveStaleClips(const std::vector<Job>& jobs, const Folders& folders) {
    std::set<fs::path> wanted;
    for (const Job& job : jobs) {
        for (const std::string& clip : job.clips) {
            if (!wanted.insert(ClipFile(folders, clip)).second) {
                throw std::runtime_error(clip + " is defined twice");
            }
        }
    }
    for (const char* folder : {"sounds", "music"}) {
        for (const fs::path& file : FilesIn(folders.assets / folder, ".ogg")) {
            if (!wanted.contains(file)) {
                fs::remove(file);
            }
        }
    }
}

// Clips of one job share a key and differ by index, as in "-0" and "-1". A change to the job's
// essence or to the program's source leads to new names, so old cache entries are never
// overwritten with different sound.
void Build(const Job& job, const Folders& folders) {
    const uint64_t key = Hash(SOURCE_HASH + job.essence);
    std::vector<fs::path> cached;
    for (size_t i = 0; i < job.clips.size(); ++i) {
        cached.push_back(folders.cache / fmt::format("{:016x}-{}.ogg", key, i));
    }

    // One missing file renders the whole job again, since render() returns all its clips together.
    if (!std::ranges::all_of(cached, [](const fs::path& file) { return fs::exists(file); })) {
        const std::vector<Waveform> waveforms = job.render();
        for (size_t i = 0; i < cached.size(); ++i) {
            // An interrupted build must not leave half a clip under its final name.
            const fs::path partial = fs::path(cached[i]).replace_extension("partial");
            EncodeOgg(waveforms[i], partial);
            fs::rename(partial, cached[i]);
        }
    }

    for (size_t i = 0; i < cached.size(); ++i) {
        const fs::path file = ClipFile(folders, job.clips[i]);
        const std::string bytes = ReadFile(cached[i]);
        // An unchanged asset is not rewritten, which keeps its modification time.
        if (!fs::exists(file) || ReadFile(file) != bytes) {
            WriteFile(file, bytes);
        }
    }
}

void BuildAll(const Folders& folders, const fs::path& soundfont) {
    // The music goes first: it takes longest.
    std::vector<Job> jobs;
    for (const fs::path& score : FilesIn(folders.content / "music", ".score")) {
        jobs.push_back(PlanMusic(score, soundfont));
    }
    std::ranges::move(PlanSounds(FilesIn(folders.content / "sounds", ".recipes")), std::back_inserter(jobs));
    RemoveStaleClips(jobs, folders);

    fs::create_directories(folders.cache);
    // Held until the function returns. The futures below are destroyed first, and destroying one
    // made by std::async waits for its thread, so no worker outlives the lock, the jobs or the
    // counter even when get() throws.
    const FileLock lock(folders.cache / "lock");
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The atomic increment hands each index to one worker. A job that fails ends its worker,
        // while the others go on taking jobs.
        for (size_t index = next++; index < jobs.size(); index = next++) {
            try {
                Build(jobs[index], folders);
            } catch (const std::exception& error) {
                throw std::runtime_error(fmt::format("{}: {}", jobs[index].clips[0], error.what()));
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    std::vector<std::future<void>> workers(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::ranges::generate(workers, [&] { return std::async(std::launch::async, work); });
    for (std::future<void>& worker : workers) {
        // Rethrows what ended the worker, so the first failure in worker order is the one
        // reported.
        worker.get();
    }
}

}  // namespace
}  // namespace pipeline::audio

int main(int argc, char** argv) {
    if (argc != 5) {
        fmt::print(stderr, "Usage: render-audio CONTENT_DIR ASSETS_DIR CACHE_DIR SOUNDFONT\n");
        return 2;
    }
    try {
        pipeline::audio::BuildAll({argv[1], argv[2], argv[3]}, argv[4]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
