#include "engine/render/distance_field.h"

namespace engine {
namespace {

constexpr float Far = 1e9f;

// Replaces each value of a line by the least of (another value + the squared distance to it): the
// lower envelope of their parabolas, in linear time (Felzenszwalb and Huttenlocher).
class LineTransform {
public:
    explicit LineTransform(int maxLength) : heights(maxLength), apexes(maxLength), starts(maxLength) {}

    void operator()(float* line, int length, int stride) {
        int count = 0;
        for (int i = 0; i < length; ++i) {
            heights[i] = line[i * stride];
            if (heights[i] >= Far) {
                continue;
            }
            float start = -Far;
            for (; count > 0; --count) {
                const int other = apexes[count - 1];
                start = (heights[i] - heights[other] + float(i * i - other * other)) / float(2 * (i - other));
                if (start > starts[count - 1]) {
                    break;
                }
            }
            apexes[count] = i;
            starts[count++] = start;
        }
        for (int i = 0, current = 0; i < length && count > 0; ++i) {
            while (current + 1 < count && starts[current + 1] < float(i)) {
                ++current;
            }
            const int apex = apexes[current];
            line[i * stride] = heights[apex] + float((i - apex) * (i - apex));
        }
    }

private:
    std::vector<float> heights;
    std::vector<int> apexes;    // Of the parabolas on the envelope,
    std::vector<float> starts;  // and where each takes over.
};

// Squared distances to the ink, or to the space around it. A partly covered pixel is as far from
// the edge as its coverage is from a half.
std::vector<float> SquaredDistances(const Bitmap& coverage, bool toInk) {
    std::vector<float> distances(coverage.bytes.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
        const int covered = toInk ? coverage.bytes[i] : 255 - coverage.bytes[i];
        const float gap = std::max(0.5f - float(covered) / 255, 0.0f);
        distances[i] = covered == 0 ? Far : gap * gap;
    }
    LineTransform transform(std::max(coverage.width, coverage.height));
    for (int x = 0; x < coverage.width; ++x) {
        transform(&distances[x], coverage.height, coverage.width);
    }
    for (int y = 0; y < coverage.height; ++y) {
        transform(&distances[y * coverage.width], coverage.width, 1);
    }
    return distances;
}

}  // namespace

Bitmap DistanceField(const Bitmap& coverage, int reduction, float reach, float span) {
    const std::vector<float> outside = SquaredDistances(coverage, true);
    const std::vector<float> inside = SquaredDistances(coverage, false);
    Bitmap field{coverage.width / reduction, coverage.height / reduction, 1, {}};
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float depth = 0;
            for (int i = 0; i < reduction * reduction; ++i) {
                const int pixel =
                    (y * reduction + i / reduction) * coverage.width + x * reduction + i % reduction;
                depth += std::sqrt(inside[pixel]) - std::sqrt(outside[pixel]);
            }
            depth /= float(reduction * reduction);
            field.bytes.push_back(ChannelToByte((depth + reach) / span));
        }
    }
    return field;
}

}  // namespace engine
