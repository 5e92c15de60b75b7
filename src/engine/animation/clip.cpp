/*
 * Reads tracks, timelines and documents that extend others, and evaluates the first two over time.
 * A track is sampled at a time within the clip, which TimeInClip derives from the total time
 * played; PassMarks works on the total itself, so that it can count loops. Both allow for
 * ClipTolerance, so a step that ends a hair short of a moment still reaches it.
 */
#include "engine/animation/clip.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"

namespace engine {
namespace {

// A loop of documents is noticed only by its depth: the first document is at 0, so up to 16 bases
// may follow it.
constexpr int MaxInheritanceDepth = 16;

Json ReadExtended(std::string_view path, int depth) {
    if (depth > MaxInheritanceDepth) {
        throw ContentError(std::string(path) + ".json extends itself");
    }
    Json own = ContentJson(path);
    const std::string file = std::string(path) + ".json";
    const ReadContext context{file};
    const Reader reader(own, context);
    const std::optional<Reader> base = reader.Find("extends");
    if (!base) {
        return own;
    }
    // The base name is used before "extends" is erased from the document that holds it. The patch
    // then wins over the base: objects merge, lists are replaced whole and null removes a member.
    // A base of speed 1 and loop true, patched with speed 2 and loop null, leaves just speed 2.
    Json merged = ReadExtended(base->Text(), depth + 1);
    own.erase("extends");
    merged.merge_patch(own);
    return merged;
}

}  // namespace

Track::Track(const Reader& reader) {
    if (reader.IsObject()) {
        ReadWave(reader);
        return;
    }
    // Only a list whose first item is a list holds timed keys. Anything else, such as [1, 2, 3],
    // is one constant value, kept as a single key at time 0.
    if (!reader.IsList() || reader.Size() == 0 || !reader.Item(0).IsList()) {
        keys.push_back(ReadKey(reader));
        return;
    }
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        const Reader item = reader.Item(i);
        if (item.Size() != 2 && item.Size() != 3) {
            item.Fail("expected [time, value] or [time, value, ease]");
        }
        Key key = ReadKey(item.Item(1));
        key.time = item.Item(0).Float();
        if (item.Size() == 3) {
            key.ease = ReadAs<Ease>(item.Item(2));
        }
        // Equal times are allowed and make a jump, since KeyAt settles on the later of the two.
        // LastKeyTime is 0 before the first key, so a negative time is refused.
        if (key.time < LastKeyTime()) {
            item.Fail("keys must be in order of time");
        }
        keys.push_back(std::move(key));
    }
}

Track::Key Track::ReadKey(const Reader& reader) {
    Key key;
    if (reader.IsBool()) {
        key.value = Vec4(reader.Bool() ? 1 : 0);
        // With Step, the previous value holds until this key's time instead of blending through
        // fractions. An ease written in the file still replaces it.
        key.ease = Ease::Step;
    } else if (reader.IsNumber()) {
        key.value = Vec4(reader.Float());
    } else if (!reader.IsText()) {
        key.value = Vec4(ReadAs<Vec3>(reader), 1);
    } else if (reader.Text().starts_with('#')) {
        key.value = ChannelsOf(ReadAs<Color>(reader));
    } else {
        key.text = reader.Text();
        holdsNames = true;
    }
    return key;
}

// Leaves `keys` empty, which is how Sample tells a sine from keys.
void Track::ReadWave(const Reader& reader) {
    ExpectMembers(reader, {"wave", "around", "cycles", "phase"});
    amplitude = ReadKey(reader.Member("wave")).value;
    if (const auto around = reader.Find("around")) {
        middle = ReadKey(*around).value;
    }
    ReadOptional(reader, "cycles", cycles);
    ReadOptional(reader, "phase", phase);
}

Vec4 Track::Sample(float time, float clipLength, Vec4 rest) const {
    if (keys.empty()) {
        // With 2 cycles in a clip of 4 seconds, time 0.5 is a quarter turn, where the sine is 1
        // and the value is the middle plus the whole amplitude. A clip without length stays at its
        // phase.
        const float turns = phase + (clipLength > 0 ? cycles * time / clipLength : 0);
        return middle.value_or(rest) + amplitude * std::sin(2 * Pi * turns);
    }
    const std::size_t index = KeyAt(time);
    const Key& from = keys[index];
    if (index + 1 == keys.size()) {
        return from.value;
    }
    const Key& to = keys[index + 1];
    // The ease belongs to the key being approached. Before the first key Eased gives 0, so the
    // first value holds. The blend is unclamped to let Back and Elastic overshoot.
    return LerpUnclamped(from.value, to.value, Eased(to.ease, InverseLerp(from.time, to.time, time)));
}

std::size_t Track::KeyAt(float time) const {
    std::size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time) {
        ++index;
    }
    return index;
}

Timeline::Timeline(const Reader& clip, float longestTrack) : length(longestTrack) {
    if (const auto events = clip.Find("events")) {
        for (std::size_t i = 0; i < events->Size(); ++i) {
            const Reader event = events->Item(i);
            if (event.Size() != 2) {
                event.Fail("expected [time, name]");
            }
            marks.push_back({event.Item(0).Float(), event.Item(1).Text()});
            length = std::max(length, marks.back().time);
        }
        // The length check below takes the last mark as the latest, and PassMarks reports in this
        // order. Being stable, the sort keeps marks of equal time as the file has them.
        std::ranges::stable_sort(marks, {}, &Mark::time);
    }
    if (const auto given = clip.Find("length")) {
        // Replaces the derived length and may be shorter than the tracks, whose later keys are
        // then not reached.
        length = given->Float();
        if (length < (marks.empty() ? 0 : marks.back().time)) {
            given->Fail("the clip ends before its last event, or before it starts");
        }
    }
}

// A loop of length 2 played for 5 seconds is at 1. Other clips hold their end, and snap to it once
// within the tolerance. The length test also keeps fmod from dividing by zero.
float Timeline::TimeInClip(double played, bool loop) const {
    if (loop && length > 0) {
        return static_cast<float>(std::fmod(played, length));
    }
    return played + ClipTolerance >= length ? length : static_cast<float>(played);
}

void Timeline::PassMarks(double from, double to, bool loop,
                         const Function<bool(std::string_view)>& listener) const {
    const bool repeats = loop && length > 0;
    const int firstLoop = repeats ? std::max(0, FloorToInt(from / length)) : 0;
    const int lastLoop = repeats ? FloorToInt((to + ClipTolerance) / length) : 0;
    for (int lap = firstLoop; lap <= lastLoop; ++lap) {
        for (const Mark& mark : marks) {
            // The tolerance shifts the mark, not the ends of the interval, so steps that follow on
            // from each other report it once. With length 2 and a mark at 0.5, a step from 1.9 to
            // 2.6 tries laps 0 and 1 and reports only the second, at about 2.5.
            const double time = static_cast<double>(lap) * length + mark.time - ClipTolerance;
            if (time > from && time <= to && !listener(mark.name)) {
                return;
            }
        }
    }
}

Json ReadExtendedJson(std::string_view path) {
    return ReadExtended(path, 0);
}

// A misspelt field would otherwise be ignored without a word.
void ExpectMembers(const Reader& object, std::initializer_list<std::string_view> known) {
    for (std::size_t i = 0; i < object.MemberCount(); ++i) {
        const Reader member = object.MemberAt(i);
        if (std::ranges::find(known, member.Key()) == known.end()) {
            member.Fail("unknown field");
        }
    }
}

void ForEachMember(const Reader& object, std::string_view name, const Action<const Reader&>& visit) {
    if (const auto members = object.Find(name)) {
        for (std::size_t i = 0; i < members->MemberCount(); ++i) {
            visit(members->MemberAt(i));
        }
    }
}

}  // namespace engine
