#include "engine/render/kept_picture.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

// A harbour of 100 by 100 pixels, a world unit a pixel: an opaque backdrop, a ship that sails and a flag.
class Harbour : public testing::Test {
protected:
    std::optional<PixelBox> Picture(float shipX, Rect view = {0, 0, 100, 100}, int size = 100) {
        DrawList list;
        list.Begin(view, size, size);
        list.AddRect({0, 0, 100, 100}, {.blend = BlendMode::Opaque, .tint = {0, 0, 1, 1}});
        list.AddRect({shipX, 10, 10, 10}, {.texture = sail.get()});
        list.AddRect({80, 80, 5, 5}, {.texture = flag.get(), .material = flagMaterial.get()});
        kept.Begin(size, size, keywords);
        kept.Note(list, Color::Black(), globals);
        return kept.End();
    }

    static std::shared_ptr<Texture> Plain() { return Texture::FromBitmap({1, 1, 4, {255, 255, 255, 255}}); }

    const std::shared_ptr<Texture> sail = Plain();
    const std::shared_ptr<Texture> flag = Plain();
    std::shared_ptr<Material> flagMaterial;
    PropertyBlock globals;
    std::set<std::string> keywords;
    KeptPicture kept;
};

constexpr PixelBox Whole{0, 0, 100, 100};
constexpr PixelBox AroundTheFlag{79, 79, 86, 86};

TEST_F(Harbour, DrawsAgainOnlyWhereSomethingChanged) {
    EXPECT_EQ(Picture(20), Whole);  // Nothing is kept before the first.
    EXPECT_EQ(Picture(20), std::nullopt);
    // Where the ship was and where it is, a pixel wider on each side.
    EXPECT_EQ(Picture(30), PixelBox(19, 9, 41, 21));
    flag->Edit();
    EXPECT_EQ(Picture(30), AroundTheFlag);
    globals.SetFloat("_Wind", 1);  // Only a shader of its own reads the globals.
    EXPECT_EQ(Picture(30), std::nullopt);
    keywords.insert("STORM");
    EXPECT_EQ(Picture(30), Whole);
    EXPECT_EQ(Picture(30, {1, 0, 100, 100}), Whole);
    EXPECT_EQ(Picture(30, {1, 0, 100, 100}, 50), PixelBox(0, 0, 50, 50));
    kept.Forget();
    EXPECT_EQ(Picture(30), Whole);
}

TEST_F(Harbour, DrawsAgainWhatAShaderOfItsOwnMayShowDifferently) {
    flagMaterial = std::make_shared<Material>();
    flagMaterial->shader = std::make_shared<Shader>(Shader{"flag", "vec4 Shade() { return vColor; }"});
    Picture(20);
    EXPECT_EQ(Picture(20), std::nullopt);
    globals.SetFloat("_Wind", 1);
    EXPECT_EQ(Picture(20), AroundTheFlag);
    flagMaterial->SetColor("_Stripe", {1, 0, 0, 1});
    EXPECT_EQ(Picture(20), AroundTheFlag);
    EXPECT_EQ(Picture(20), std::nullopt);

    // One that reads the time changes in every picture.
    flagMaterial->shader = std::make_shared<Shader>(
        Shader{"waving flag", "uniform float uTime;\nvec4 Shade() { return vColor * sin(uTime); }"});
    Picture(20);
    EXPECT_EQ(Picture(20), AroundTheFlag);
    EXPECT_EQ(Picture(20), AroundTheFlag);
}

// What stands still is told by its place in the drawing order: everything before the first batch that
// changed, the lists before its own included.
TEST_F(Harbour, TellsHowFarThePictureStandsStill) {
    using Place = KeptPicture::Place;
    Picture(20);
    EXPECT_EQ(kept.StillUntil(), Place(0, 0)) << "nothing is kept before the first";
    Picture(20);
    EXPECT_EQ(kept.StillUntil(), kept.AfterAll());
    EXPECT_EQ(kept.AfterAll(), Place(1, 0));
    Picture(30);
    EXPECT_EQ(kept.StillUntil(), Place(0, 1)) << "the backdrop stands still";
    flag->Edit();
    Picture(30);
    EXPECT_EQ(kept.StillUntil(), Place(0, 2));
    Picture(30, {1, 0, 100, 100});
    EXPECT_EQ(kept.StillUntil(), Place(0, 0));

    // A list whose batches clip one another stands still whole or not at all; the lists before it do.
    const auto harbourAndMaskedBoat = [&](float shipX) {
        DrawList harbour;
        harbour.Begin({0, 0, 100, 100}, 100, 100);
        harbour.AddRect({0, 0, 100, 100}, {.blend = BlendMode::Opaque});
        DrawList boat;
        boat.Begin({0, 0, 100, 100}, 100, 100);
        boat.AddRect({0, 0, 100, 50}, {});
        boat.BeginMask();
        boat.AddRect({0, 0, 100, 20}, {});
        boat.EndMask();
        boat.AddRect({shipX, 10, 10, 10}, {.texture = sail.get()});
        boat.PopMask();
        kept.Begin(100, 100, keywords);
        kept.Note(harbour, Color::Black(), globals);
        kept.Note(boat, std::nullopt, globals);
        kept.End();
        return kept.StillUntil();
    };
    harbourAndMaskedBoat(20);
    EXPECT_EQ(harbourAndMaskedBoat(30), Place(1, 0));
}

// The lists keep their storage from one picture to the next: a picture with fewer batches after one with
// more is compared as itself, and a texture that only an older picture drew is let go.
TEST_F(Harbour, RemembersOnlyTheLastPicture) {
    std::weak_ptr<Texture> drawnOnce;
    const auto withBuoys = [&](int buoys) {
        std::shared_ptr<Texture> buoy = Plain();
        if (buoys > 1) {
            drawnOnce = buoy;
        }
        DrawList list;
        list.Begin({0, 0, 100, 100}, 100, 100);
        list.AddRect({0, 0, 100, 100}, {.blend = BlendMode::Opaque});
        for (int i = 0; i < buoys; ++i) {
            // Overlapping, so that each is a batch of its own.
            list.AddRect({float(10 * i), 50, 15, 10}, {.texture = i % 2 == 0 ? sail.get() : buoy.get()});
        }
        kept.Begin(100, 100, keywords);
        kept.Note(list, Color::Black(), globals);
        return kept.End();
    };
    withBuoys(3);
    EXPECT_FALSE(drawnOnce.expired()) << "held while kept";
    EXPECT_EQ(withBuoys(1), Whole) << "fewer batches";
    EXPECT_TRUE(drawnOnce.expired());
    EXPECT_EQ(withBuoys(1), std::nullopt);
    EXPECT_EQ(Picture(20), Whole);
    EXPECT_EQ(Picture(20), std::nullopt);
}

}  // namespace
}  // namespace engine
