/*
 * Cuts and intersects ranges and boxes, and reads and writes them as content. The float ranges
 * carry the logic: Remainder and the single Intersect choose between cases with Covers, which
 * forgives rounding, and Overlap, which does not, and TryCreateMinMaxFloat drops pieces too thin
 * to count. Boxes go through AxisByAxis, which applies the float operations to x and y separately.
 * Forms that take two lists build on the simpler ones through SubtractEach and IntersectEach. No
 * state is kept between calls.
 */
#include "game/services/util/min_max.h"

#include "game/services/util/numbers.h"

namespace game::services {
namespace {

using RangeOperation = std::optional<MinMaxFloat> (*)(const MinMaxFloat&, const MinMaxFloat&);

// Tolerant at both ends, so an inner range that sticks out by no more than a rounding error still
// counts as covered.
bool Covers(const MinMaxFloat& outer, const MinMaxFloat& inner) {
    return IsGEqual(inner.MinValue(), outer.MinValue()) && IsLEqual(inner.MaxValue(), outer.MaxValue());
}

// Strict, unlike IsIntersect: (0 ; 2) and (2 ; 5) only touch and do not overlap.
bool Overlap(const MinMaxFloat& first, const MinMaxFloat& second) {
    return first.MinValue() < second.MaxValue() && second.MinValue() < first.MaxValue();
}

template <class Range>
void AppendIfAny(std::vector<Range>& ranges, const std::optional<Range>& range) {
    if (range) {
        ranges.push_back(*range);
    }
}

// What is left of the minuend, from left to right.
std::vector<MinMaxFloat> Remainder(const MinMaxFloat& minuend, const MinMaxFloat& subtrahend) {
    // Has to come before the overlap test: (2 ; 2) is covered by (2 ; 5) without overlapping it,
    // and would otherwise be returned whole.
    if (Covers(subtrahend, minuend)) {
        return {};
    }
    if (!Overlap(minuend, subtrahend)) {
        return {minuend};
    }
    std::vector<MinMaxFloat> pieces;
    // (0 ; 10) less (3 ; 5) leaves (0 ; 3) and (5 ; 10). A subtrahend that reaches past an end
    // makes the piece there reversed, as (6 ; 12) does with (12 ; 10), and that piece is dropped.
    AppendIfAny(pieces, TryCreateMinMaxFloat(minuend.MinValue(), subtrahend.MinValue()));
    AppendIfAny(pieces, TryCreateMinMaxFloat(subtrahend.MaxValue(), minuend.MaxValue()));
    return pieces;
}

// The box from (0, 0) to (4, 4) less the one from (2, 2) to (6, 6) keeps 0 to 2 on each axis, so
// the result is the box from (0, 0) to (2, 2).
std::optional<MinMaxVector2> AxisByAxis(RangeOperation operation, const MinMaxVector2& first,
                                        const MinMaxVector2& second) {
    // A box does not check the order of its ends, but the float ranges made here do: one that is
    // reversed along either axis throws std::invalid_argument.
    const auto along = [&](int axis) {
        return operation({first.MinValue()[axis], first.MaxValue()[axis]},
                         {second.MinValue()[axis], second.MaxValue()[axis]});
    };
    const auto x = along(0);
    const auto y = along(1);
    // One axis without a result leaves no box. In a subtraction, a subtrahend that covers the
    // minuend along x alone therefore removes all of it.
    if (!x || !y) {
        return std::nullopt;
    }
    return MinMaxVector2({x->MinValue(), y->MinValue()}, {x->MaxValue(), y->MaxValue()});
}

// Each subtrahend cuts what the earlier ones left: (0 ; 10) less (2 ; 3) and (5 ; 6) ends as (0 ;
// 2), (3 ; 5) and (6 ; 10). Without subtrahends the minuends come back unchanged.
template <class Range>
std::vector<Range> SubtractEach(std::vector<Range> minuends, const std::vector<Range>& subtrahends) {
    for (const Range& subtrahend : subtrahends) {
        minuends = Subtract(minuends, subtrahend);
    }
    return minuends;
}

// Tries each pair and merges nothing, so ranges that overlap within one list can give overlapping
// or repeated results. If either list is empty, so is the result.
template <class Range>
std::vector<Range> IntersectEach(const std::vector<Range>& firstSet, const std::vector<Range>& secondSet) {
    std::vector<Range> common;
    for (const Range& second : secondSet) {
        for (const Range& first : firstSet) {
            AppendIfAny(common, Intersect(first, second));
        }
    }
    return common;
}

template <class Range>
Range ReadRange(const engine::Reader& reader) {
    using Bound = decltype(Range().MinValue());
    // Checked before the items are read, so that a list of the wrong length gets this message.
    if (reader.IsList() && reader.Size() != 2) {
        reader.Fail("expected [min, max]");
    }
    const auto min = engine::ReadAs<Bound>(reader.IsList() ? reader.Item(0) : reader.Member("minValue"));
    const auto max = engine::ReadAs<Bound>(reader.IsList() ? reader.Item(1) : reader.Member("maxValue"));
    // Number ranges throw when their ends are reversed, and the catch reports that through the
    // reader. Vector ranges accept ends in either order.
    try {
        return {min, max};
    } catch (const std::invalid_argument& error) {
        reader.Fail(error.what());
    }
}

// The object form is used even for a range that was read from a list.
template <class Range>
void WriteRange(const engine::Writer& writer, const Range& range) {
    writer.BeginObject();
    engine::WriteValue(writer.Member("minValue"), range.MinValue());
    engine::WriteValue(writer.Member("maxValue"), range.MaxValue());
}

}  // namespace

// The test comes before the construction, so the constructor is not given a reversed pair and does
// not throw for one.
std::optional<MinMaxFloat> TryCreateMinMaxFloat(float min, float max) {
    return IsAbsolutelyLess(min, max) ? std::optional(MinMaxFloat(min, max)) : std::nullopt;
}

std::optional<MinMaxFloat> Subtract(const MinMaxFloat& minuend, const MinMaxFloat& subtrahend) {
    const std::vector<MinMaxFloat> pieces = Remainder(minuend, subtrahend);
    // The first piece is the right one when the left end is cut away: (0 ; 10) less (-1 ; 4) gives
    // (4 ; 10).
    return pieces.empty() ? std::nullopt : std::optional(pieces.front());
}

std::vector<MinMaxFloat> Subtract(const std::vector<MinMaxFloat>& minuends, const MinMaxFloat& subtrahend) {
    std::vector<MinMaxFloat> left;
    for (const MinMaxFloat& minuend : minuends) {
        std::ranges::copy(Remainder(minuend, subtrahend), std::back_inserter(left));
    }
    return left;
}

std::vector<MinMaxFloat> Subtract(std::vector<MinMaxFloat> minuends,
                                  const std::vector<MinMaxFloat>& subtrahends) {
    return SubtractEach(std::move(minuends), subtrahends);
}

std::optional<MinMaxFloat> Intersect(const MinMaxFloat& first, const MinMaxFloat& second) {
    // Tested before the overlap, so a zero-length first range on the second's edge is kept: (2 ;
    // 2) with (2 ; 5) gives (2 ; 2).
    if (Covers(second, first)) {
        return first;
    }
    if (!Overlap(first, second)) {
        return std::nullopt;
    }
    if (Covers(first, second)) {
        return second;
    }
    // Here each range sticks out of the other: (0 ; 5) and (3 ; 8) give (3 ; 5). A common part as
    // thin as a rounding error gives nothing.
    return TryCreateMinMaxFloat(std::max(first.MinValue(), second.MinValue()),
                                std::min(first.MaxValue(), second.MaxValue()));
}

std::vector<MinMaxFloat> Intersect(const std::vector<MinMaxFloat>& first, const MinMaxFloat& second) {
    return IntersectEach(first, {second});
}

std::vector<MinMaxFloat> Intersect(const std::vector<MinMaxFloat>& first,
                                   const std::vector<MinMaxFloat>& second) {
    return IntersectEach(first, second);
}

std::optional<MinMaxVector2> Subtract(const MinMaxVector2& minuend, const MinMaxVector2& subtrahend) {
    // RangeOperation's signature picks the overload for two float ranges from among the Subtracts.
    return AxisByAxis(Subtract, minuend, subtrahend);
}

std::vector<MinMaxVector2> Subtract(const std::vector<MinMaxVector2>& minuends,
                                    const MinMaxVector2& subtrahend) {
    std::vector<MinMaxVector2> left;
    for (const MinMaxVector2& minuend : minuends) {
        // A box leaves at most one box, so this list cannot grow, whereas a float range may be
        // split in two.
        AppendIfAny(left, Subtract(minuend, subtrahend));
    }
    return left;
}

std::vector<MinMaxVector2> Subtract(std::vector<MinMaxVector2> minuends,
                                    const std::vector<MinMaxVector2>& subtrahends) {
    return SubtractEach(std::move(minuends), subtrahends);
}

std::optional<MinMaxVector2> Intersect(const MinMaxVector2& first, const MinMaxVector2& second) {
    return AxisByAxis(Intersect, first, second);
}

std::vector<MinMaxVector2> Intersect(const std::vector<MinMaxVector2>& first, const MinMaxVector2& second) {
    return IntersectEach(first, {second});
}

std::vector<MinMaxVector2> Intersect(const std::vector<MinMaxVector2>& first,
                                     const std::vector<MinMaxVector2>& second) {
    return IntersectEach(first, second);
}

}  // namespace game::services

// Defines the two functions of a codec that the header declares with ENGINE_DECLARE_CODEC, so a
// further range type needs a line in both places. It is used outside game::services because the
// codecs belong to the engine namespace.
#define DEFINE_RANGE_CODEC(Range)                                                                         \
    void engine::Codec<game::services::Range>::Read(const Reader& reader, game::services::Range& value) { \
        value = game::services::ReadRange<game::services::Range>(reader);                                 \
    }                                                                                                     \
    void engine::Codec<game::services::Range>::Write(const Writer& writer,                                \
                                                     const game::services::Range& value) {                \
        game::services::WriteRange(writer, value);                                                        \
    }

DEFINE_RANGE_CODEC(MinMaxInt)
DEFINE_RANGE_CODEC(MinMaxFloat)
DEFINE_RANGE_CODEC(MinMaxVector2)
DEFINE_RANGE_CODEC(MinMaxVector3)
