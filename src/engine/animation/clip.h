#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/codec.h"
#include "engine/core/function.h"

// What rig clips and animator states have in common. docs/animation.md gives the notation.
namespace engine {

inline Vec4 ChannelsOf(Color color) {
    return {color.r, color.g, color.b, color.a};
}

inline Color ColorOf(Vec4 channels) {
    return {channels.x, channels.y, channels.z, channels.w};
}

// One value over the time of a clip: keys, or a sine.
class Track {
public:
    struct Key {
        float time = 0;
        Vec4 value{0};     // A number fills all four; true is 1; a colour is r, g, b, a.
        std::string text;  // For a name, which cannot be blended.
        Ease ease = Ease::InOutSine;
    };

    explicit Track(const Reader& reader);

    // A sine swings about `rest` unless it names a middle of its own.
    Vec4 Sample(float time, float clipLength, Vec4 rest) const;
    // The last key at or before that time, or else the first. Only for a track with keys.
    std::size_t KeyAt(float time) const;
    const std::vector<Key>& Keys() const { return keys; }
    bool HoldsNames() const { return holdsNames; }
    float LastKeyTime() const { return keys.empty() ? 0 : keys.back().time; }

private:
    Key ReadKey(const Reader& reader);
    void ReadWave(const Reader& reader);

    std::vector<Key> keys;  // Sorted by time; none for a sine.
    bool holdsNames = false;
    Vec4 amplitude{0};
    std::optional<Vec4> middle;
    float cycles = 1;  // In the length of the clip.
    float phase = 0;   // In cycles.
};

// The length of a clip and its named moments.
struct Timeline {
    struct Mark {
        float time;
        std::string name;
    };

    // Reads "length" and "events"; the length is by default that of the longest track or the last event.
    Timeline(const Reader& clip, float longestTrack);
    Timeline() = default;

    // Where in the clip it is after playing that long.
    float TimeInClip(double played, bool loop) const;
    // Reports each mark later than `from` and no later than `to`, in order and for every loop, until the
    // listener returns false. Start from a negative time to hear those at 0.
    void PassMarks(double from, double to, bool loop, const Function<bool(std::string_view)>& listener) const;

    float length = 0;
    std::vector<Mark> marks;  // Sorted by time.
};

// Within this many seconds of a moment counts as having reached it: sums of steps are never exact.
inline constexpr double ClipTolerance = 1e-5;

// content/`path`.json merged, member by member, over the documents that it "extends".
Json ReadExtendedJson(std::string_view path);
// Fails on any other member.
void ExpectMembers(const Reader& object, std::initializer_list<std::string_view> known);
// Visits the members of an object's optional member.
void ForEachMember(const Reader& object, std::string_view name, const Action<const Reader&>& visit);

template <class T>
void ReadOptional(const Reader& object, std::string_view name, T& value) {
    if (const auto member = object.Find(name)) {
        ReadValue(*member, value);
    }
}

}  // namespace engine
