/*
 * Evaluates curves and gradients held as keys in order of time, and converts both from and to
 * content. Evaluate settles the empty case and both ends first, and only then lets KeyAfter find
 * the pair of keys around the time. That search relies on sorted keys: the codecs check the order
 * on reading, and code that fills the keys itself must keep it.
 */
#include "engine/core/curve.h"

#include "engine/core/codec.h"

namespace engine {
namespace {

// The first key after a time that lies strictly between the ends.
template <class Key>
const Key* KeyAfter(const std::vector<Key>& keys, float time) {
    // The time lies before the last key, so that key stops the loop. Equal times are passed over,
    // which keeps the span to the previous key above 0: with keys at 0, 1, 1 and 2, time 1 gives
    // the key at 2.
    const Key* key = &keys[1];
    while (key->time <= time) {
        ++key;
    }
    return key;
}

template <class Key>
void RequireSorted(const Reader& reader, const std::vector<Key>& keys) {
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) {
        reader.Fail("the keys are not in order of time");
    }
}

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

}  // namespace

Curve Curve::Constant(float value) {
    return {{{0, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = SlopeBetween({startTime, startValue}, {endTime, endValue});
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // The negation also catches a NaN time, which must not reach the search.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const Key* to = KeyAfter(keys, time);
    const Key* from = to - 1;
    const float span = to->time - from->time;
    const float t = (time - from->time) / span;
    // The slopes' share of the cubic, 0 at both keys. With both slopes 1 and a span of 1, t = 0.25
    // adds (0.75 - 0.25) * 0.25 * 0.75 = 0.09375.
    const float bend = (from->outTangent * (1 - t) - to->inTangent * t) * span * t * (1 - t);
    return SmoothStep(from->value, to->value, t) + bend;
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    if (!(time > keys.front().time)) {
        return keys.front().color;
    }
    if (time >= keys.back().time) {
        return keys.back().color;
    }
    const Key* to = KeyAfter(keys, time);
    const Key* from = to - 1;
    return Lerp(from->color, to->color, InverseLerp(from->time, to->time, time));
}

void Codec<Curve>::Read(const Reader& reader, Curve& curve) {
    if (reader.IsNumber()) {
        curve = Curve::Constant(reader.Float());
        return;
    }
    std::vector<Curve::Key>& keys = curve.keys;
    keys.assign(reader.Size(), {});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Reader key = reader.Item(i);
        const std::size_t size = key.Size();
        if (size < 2 || size > 4) {
            key.Fail("expected [time, value] and at most two slopes");
        }
        keys[i] = {key.Item(0).Float(), key.Item(1).Float()};
        if (size > 2) {
            keys[i].inTangent = key.Item(2).Float();
            // With three items this is item 2 again, so one slope serves both sides.
            keys[i].outTangent = key.Item(size - 1).Float();
        }
    }
    RequireSorted(reader, keys);
    // A second pass, since a slope also needs the next key. Keys [0, 0], [2, 4] and [3, 4] give
    // the middle one 2 in and 0 out.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (reader.Item(i).Size() == 2) {
            keys[i].inTangent = i > 0 ? SlopeBetween(keys[i - 1], keys[i]) : 0;
            keys[i].outTangent = i + 1 < keys.size() ? SlopeBetween(keys[i], keys[i + 1]) : 0;
        }
    }
}

void Codec<Curve>::Write(const Writer& writer, const Curve& curve) {
    writer.BeginList();
    for (const Curve::Key& key : curve.keys) {
        // Slopes are always written out, so reading back does not derive them anew.
        WriteValue(writer.Append(), std::array{key.time, key.value, key.inTangent, key.outTangent});
    }
}

void Codec<Gradient>::Read(const Reader& reader, Gradient& gradient) {
    gradient.keys.clear();
    // A list that starts with a number is a single colour, as a list of keys starts with a list.
    // An empty list leaves no keys.
    if (!reader.IsList() || (reader.Size() > 0 && reader.Item(0).IsNumber())) {
        gradient.keys.push_back({0, ReadAs<Color>(reader)});
        return;
    }
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        const Reader key = reader.Item(i);
        gradient.keys.push_back({key.Item(0).Float(), ReadAs<Color>(key.Item(1))});
    }
    RequireSorted(reader, gradient.keys);
}

void Codec<Gradient>::Write(const Writer& writer, const Gradient& gradient) {
    writer.BeginList();
    for (const Gradient::Key& key : gradient.keys) {
        const Writer pair = writer.Append();
        pair.BeginList();
        pair.Append().Float(key.time);
        WriteValue(pair.Append(), key.color);
    }
}

}  // namespace engine
