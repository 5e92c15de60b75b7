/*
 * Lists the fields of bursts and particle settings for the schema, pairing each content name with
 * its member, and supplies the codec that carries a range as a Vec2. ParticleSystem's own
 * description takes these settings in as a base, so a field added here reaches every emitter.
 */
#include "engine/particles/particle_settings.h"

#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

namespace engine {

// The language wants this specialisation declared before anything instantiates the codec for
// ranges, so it stays ahead of the descriptions below.
template <>
struct Codec<ParticleRange> {
    static void Read(const Reader& reader, ParticleRange& range) {
        // The vector's codec does the parsing, with x as min and y as max: [2, 5] gives min 2 and
        // max 5. The order of the ends is not checked, so [5, 2] stays min 5 and max 2. Write must
        // keep the same pairing for a range to survive a round trip.
        const auto ends = ReadAs<Vec2>(reader);
        range = {ends.x, ends.y};
    }

    static void Write(const Writer& writer, const ParticleRange& range) {
        WriteValue(writer, Vec2(range.min, range.max));
    }
};

void ParticleBurst::Describe(Schema<ParticleBurst>& schema) {
    schema.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

// A setting left out of this chain still works from code but is unknown to the schema. The strings
// are separate from the member names, so renaming a member need not change content.
void ParticleSettings::Describe(Schema<ParticleSettings>& schema) {
    schema.Field("duration", &ParticleSettings::duration)
        .Field("loop", &ParticleSettings::loop)
        .Field("delay", &ParticleSettings::delay)
        .Field("playOnEnable", &ParticleSettings::playOnEnable)
        .Field("realTime", &ParticleSettings::realTime)
        .Field("space", &ParticleSettings::space)
        .Field("emissionEnabled", &ParticleSettings::emissionEnabled)
        .Field("burst", &ParticleSettings::burst)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("rate", &ParticleSettings::rate)
        .Field("rateOverDistance", &ParticleSettings::rateOverDistance)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("radius", &ParticleSettings::radius)
        .Field("box", &ParticleSettings::box)
        .Field("direction", &ParticleSettings::direction)
        .Field("spread", &ParticleSettings::spread)
        .Field("lifetime", &ParticleSettings::lifetime)
        .Field("speed", &ParticleSettings::speed)
        .Field("size", &ParticleSettings::size)
        .Field("rotation", &ParticleSettings::rotation)
        .Field("spin", &ParticleSettings::spin)
        .Field("gravity", &ParticleSettings::gravity)
        .Field("wind", &ParticleSettings::wind)
        .Field("drag", &ParticleSettings::drag)
        .Field("sway", &ParticleSettings::sway)
        .Field("sprite", &ParticleSettings::sprite)
        .Field("sprites", &ParticleSettings::sprites)
        .Field("color", &ParticleSettings::color)
        .Field("colors", &ParticleSettings::colors)
        .Field("additive", &ParticleSettings::additive)
        .Field("sizeOverLife", &ParticleSettings::sizeOverLife)
        .Field("alphaOverLife", &ParticleSettings::alphaOverLife)
        .Field("colorOverLife", &ParticleSettings::colorOverLife)
        .Field("alignToMotion", &ParticleSettings::alignToMotion)
        .Field("stretch", &ParticleSettings::stretch)
        .Field("trail", &ParticleSettings::trail);
}

}  // namespace engine
