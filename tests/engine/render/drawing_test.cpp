#include <gmock/gmock.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"
#include "support/engine_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};
constexpr Color Black = Color::Black();
constexpr Rect Everywhere{0, 0, 100, 100};

MATCHER_P(Looks, expected, "") {
    *result_listener << arg.ToHex() << " against " << expected.ToHex();
    const Color gap = arg - expected;
    return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b)}) < 0.04f;
}

class Sketch final : public Renderer {
public:
    explicit Sketch(std::function<void(DrawList&)> draw) : draw(std::move(draw)) {}

private:
    void Draw(DrawList& list) const override { draw(list); }

    std::function<void(DrawList&)> draw;
};

// The sprites of tests/data/render, packed by the real pipeline, on a screen of 100 by 100 pixels whose
// camera makes a world unit a pixel.
class Drawing : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory_symlink(ProgramFolder() / "assets/fonts", baked / "fonts");
        ASSERT_EQ(PackAtlases(ProgramFolder() / "test_data/render/art"), 0);
        engine.emplace(EngineOptions{
            .bakedFolder = baked, .dataFolder = baked, .screenWidth = 100, .screenHeight = 100});
        camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera->Object().SetPosition(Vec2(50, 50));
        camera->SetOrthographicSize(50);
    }

    void TearDown() override {
        if (engine) {
            EXPECT_THAT(engine->UnhandledErrors(), testing::IsEmpty());
        }
    }

    int PackAtlases(const fs::path& art) const {
        const fs::path tool = ProgramFolder() / "pipeline/atlas/pack_atlases";
        return std::system(
            Format("'{0}' '{1}' '{2}/atlases' 2>'{2}/errors'", tool.string(), art.string(), baked.string())
                .c_str());
    }

    static Sketch& Add(std::function<void(DrawList&)> draw, SceneObject* parent = nullptr) {
        return SceneObject::Create("Sketch", parent).AddComponent<Sketch>(std::move(draw));
    }

    static Sketch& Fill(Color color, Rect rect = Everywhere, SceneObject* parent = nullptr) {
        return Add([=](DrawList& list) { list.AddRect(rect, {.tint = color}); }, parent);
    }

    static SpriteRenderer& Show(std::string_view sprite, Vec2 position) {
        auto& renderer = SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
        renderer.SetSprite(LoadAsset<Sprite>(sprite));
        renderer.Object().SetPosition(position);
        return renderer;
    }

    static Bitmap Capture() { return Global<Graphics>().Capture(); }

    const support::TemporaryFolder folder;
    const fs::path baked = folder.Path();
    std::optional<Engine> engine;
    Ref<Camera> camera;
};

TEST_F(Drawing, PlacesATrimmedSpriteByItsPivotAndUnits) {
    // 20 by 10 units, the pivot 5 in from the bottom left corner, red in the top right quarter.
    SpriteRenderer& sprite = Show("test/corner", {50, 50});
    sprite.Object().SetLocalScale({2, 2});
    EXPECT_EQ(sprite.GetSprite()->LocalRect(), (Rect{-5, 0, 20, 10}));
    EXPECT_GT(sprite.GetSprite()->inkMin.x, 0.4f);

    const Bitmap picture = Capture();
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{{61, 61, Red},
                                                                              {79, 69, Red},
                                                                              {58, 65, Black},
                                                                              {70, 58, Black},
                                                                              {80, 65, Black},
                                                                              {70, 70, Black}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << "," << y;
    }
    sprite.SetFlipX(true);
    EXPECT_THAT(Capture().At(30, 65), Looks(Red));
    EXPECT_THROW(LoadAsset<Sprite>("test/missing"), ContentError);
}

// Sprites of one page share a draw call, which shades them without their vertex colours only when every
// one of them is opaque white.
TEST_F(Drawing, TintsASpriteThatSharesItsDrawCallWithUntintedOnes) {
    std::vector<SpriteRenderer*> sprites;
    for (const float x : {10, 40, 70}) {
        sprites.push_back(&Show("test/corner", {x, 50}));
    }
    // Each red 5 to 15 pixels right of its pivot and 5 to 10 above it.
    const auto reds = [](const Bitmap& picture) {
        return std::vector{picture.At(20, 57), picture.At(50, 57), picture.At(80, 57)};
    };
    EXPECT_THAT(reds(Capture()), testing::Each(Looks(Red)));
    EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, 1);

    sprites[1]->SetColor({0.5f, 0.5f, 0.5f});
    EXPECT_THAT(reds(Capture()), testing::ElementsAre(Looks(Red), Looks(Color{0.5f, 0, 0}), Looks(Red)));
    EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, 1);
}

// A drawing without ink keeps its size, but stores nothing to draw: it binds no texture, so a picture that
// shows it loads no page for it.
TEST_F(Drawing, ABlankSpriteKeepsItsSizeAndDrawsNothing) {
    SpriteRenderer& blank = Show("test/blank", {50, 50});
    EXPECT_EQ(blank.GetSprite()->LocalRect(), (Rect{-5, -5, 10, 10}));
    EXPECT_TRUE(blank.GetSprite()->IsBlank());
    EXPECT_FALSE(LoadAsset<Sprite>("test/corner")->IsBlank());
    Capture();
    EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, 0);
    Show("test/corner", {50, 50});
    Capture();
    EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, 1);
}

// At a change of screens, the textures that the next picture does not show are given back, and uploaded
// again when they are shown: a page read from a file as well as glyphs made in memory.
TEST_F(Drawing, TexturesThatANewScreenDoesNotShowAreGivenBackAndUploadedAgainWhenShown) {
    SpriteRenderer& corner = Show("test/corner", {50, 50});
    corner.Object().SetLocalScale({2, 2});
    TextLayout layout;
    layout.Set("I", {.fontSize = 60}, {40, 100});
    Sketch& text = Add([&](DrawList& list) { layout.Draw(list, {0, 0}, {.color = Green}, {}); });
    const Bitmap both = Capture();
    ASSERT_THAT(both.At(70, 65), Looks(Red));
    const std::size_t bothBytes = Global<Graphics>().LastPicture().textureBytes;

    Global<Graphics>().ReleaseUnshownTextures();
    EXPECT_TRUE(Capture().bytes == both.bytes) << "everything shown is kept";
    EXPECT_EQ(Global<Graphics>().LastPicture().textureBytes, bothBytes);

    corner.SetEnabled(false);
    Global<Graphics>().ReleaseUnshownTextures();
    const Bitmap textAlone = Capture();
    EXPECT_LT(Global<Graphics>().LastPicture().textureBytes, bothBytes - 64 * 64 * 4);
    corner.SetEnabled(true);
    EXPECT_TRUE(Capture().bytes == both.bytes);
    EXPECT_EQ(Global<Graphics>().LastPicture().textureBytes, bothBytes);

    text.SetEnabled(false);
    Global<Graphics>().ReleaseUnshownTextures();
    Capture();
    text.SetEnabled(true);
    EXPECT_TRUE(Capture().bytes == both.bytes);
    EXPECT_NE(textAlone.bytes, both.bytes);
}

#if defined(__GLIBC__)
// A picture is made in lists that keep their storage for the next, each batch as large as the most that its
// place has held: what a busy screen needed is given back at the change to the next screen.
TEST_F(Drawing, AChangeOfScreensGivesBackTheStorageOfTheListsOfTheScreenBefore) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's allocator gives mallinfo2 no figures";
#endif
#endif
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    Sketch& calm = Fill(Red);
    Capture();
    const std::size_t before = held();

    // 16 batches, their blends in turn, of 10,000 triangles each that cover no pixel's centre.
    constexpr int Batches = 16;
    constexpr int Triangles = 10'000;
    Sketch& busy = Add([](DrawList& list) {
        std::vector<Vertex> corners(3 * Triangles);
        std::vector<std::uint32_t> indices(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            corners[i].position = Vec2(1 + 0.01f * float(i % 3), 1 + 0.01f * float(i % 2));
            indices[i] = std::uint32_t(i);
        }
        for (int batch = 0; batch < Batches; ++batch) {
            const BlendMode blend = batch % 2 ? BlendMode::Multiply : BlendMode::Alpha;
            list.AddRect(Everywhere, {.blend = blend, .tint = Green});
            list.AddTriangles(corners, indices, {.blend = blend});
        }
    });
    Capture();
    const std::size_t busyBytes = held() - before;
    ASSERT_GT(busyBytes, std::size_t(Batches) * Triangles * 3 * sizeof(std::uint32_t));

    busy.SetEnabled(false);
    Global<Graphics>().ReleaseUnshownTextures();
    const Bitmap alone = Capture();
    EXPECT_THAT(alone.At(50, 50), Looks(Red));
    EXPECT_LT(held(), before + busyBytes / 8) << "the busy screen held " << busyBytes << " bytes";
    calm.SetEnabled(false);
}

// What a screen held in the heap, in blocks that the C library does not map apart, with what the next one
// keeps among them, is no longer resident once the change to the next screen has given it back.
TEST_F(Drawing, TheHeapThatAScreenFreedIsNotResidentAfterTheChangeToTheNext) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory aside";
#endif
#endif
    const auto resident = [] {
        std::size_t pages = 0;
        std::size_t residentPages = 0;
        std::ifstream("/proc/self/statm") >> pages >> residentPages;
        return residentPages * std::size_t(sysconf(_SC_PAGESIZE));
    };
    Fill(Red);
    Capture();
    constexpr std::size_t Block = 64 << 10;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<std::unique_ptr<char[]>> kept;
    for (int i = 0; i < 384; ++i) {  // 24 MiB given back, each block between two that stay.
        for (auto* into : {&blocks, &kept}) {
            into->push_back(std::make_unique_for_overwrite<char[]>(Block));
            std::memset(into->back().get(), 1, Block);
        }
    }
    const std::size_t busy = resident();
    blocks.clear();
    Global<Graphics>().ReleaseUnshownTextures();
    Capture();
    EXPECT_LT(resident(), busy - (16 << 20));
}
#endif

TEST_F(Drawing, KeepsASlicedBorderAndAGradientTheRightWayUp) {
    SpriteRenderer& frame = Show("test/frame", {40, 50});
    frame.SetDrawMode(SpriteDrawMode::Sliced);
    frame.SetSize({80, 100});
    Show("test/sky", {90, 50}).SetSize({20, 100});
    EXPECT_FALSE(LoadAsset<Sprite>("test/sky")->bands.empty());

    const Bitmap picture = Capture();
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{{2, 50, Blue},
                                                                              {7, 50, Green},
                                                                              {40, 7, Green},
                                                                              {40, 93, Blue},
                                                                              {40, 88, Green},
                                                                              {90, 99, Blue},
                                                                              {90, 75, {0, 0.5f, 0.5f}},
                                                                              {90, 50, Green},
                                                                              {90, 0, Red}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << "," << y;
    }
}

TEST_F(Drawing, CutsAGradientToTheViewWithTheColoursItHadAndFillsIt) {
    // Mirrored and stretched, so that what the view shows of it must be found through its placement: it
    // reaches from -160 to 240 across and from -120 to 180 up, its bands red to green up to 0, green up to
    // 30, green to blue up to 60, then blue.
    auto& sky = SceneObject::Create("Sky").AddComponent<GradientRenderer>();
    sky.SetSize({100, 100});
    sky.Object().SetPosition(Vec2(40, 30));
    sky.Object().SetLocalScale({-4, 3});
    const Gradient gradient{{{0, Red}, {0.4f, Green}, {0.5f, Green}, {0.6f, Blue}, {1, Blue}}};
    sky.SetGradient(gradient);

    DrawList list;
    list.Begin(Everywhere, 100, 100);
    sky.Emit(list);
    ASSERT_FALSE(list.Vertices().empty());
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const DrawList::PackedVertex& vertex : list.Vertices()) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        const Vec2 fraction = (vertex.position - Vec2(40, 30)) / Vec2(-400, 300) + 0.5f;
        EXPECT_NEAR(vertex.uv.x, fraction.x, 1e-5f);
        EXPECT_NEAR(vertex.uv.y, fraction.y, 1e-5f);
        const Color expected = gradient.Evaluate(fraction.y);
        EXPECT_EQ(Color(vertex.color[0] / 255.0f, vertex.color[1] / 255.0f, vertex.color[2] / 255.0f),
                  Color(ChannelToByte(expected.r) / 255.0f, ChannelToByte(expected.g) / 255.0f,
                        ChannelToByte(expected.b) / 255.0f))
            << "at " << vertex.position.x << "," << vertex.position.y;
    }
    // Cut to the view and a little more all round, the bottom inside the band where red turns to green, at
    // the colour the band has there.
    for (const float edge : {low.x, low.y}) {
        EXPECT_LT(edge, 0.0f);
        EXPECT_GT(edge, -3.0f);
    }
    for (const float edge : {high.x, high.y}) {
        EXPECT_GT(edge, 100.0f);
        EXPECT_LT(edge, 103.0f);
    }
    EXPECT_TRUE(list.CoversView());

    // Where its opacity changes, a band is left whole up and down: the rasteriser blends its colours as they
    // are once made opaque, which the colours' own blend at a cut is not.
    sky.SetGradient({{{0, Color{1, 0, 0, 0.5f}}, {0.4f, Green}, {1, Green}}});
    list.Begin(Everywhere, 100, 100);
    sky.Emit(list);
    EXPECT_FLOAT_EQ(
        std::ranges::min(list.Vertices(), {}, [](const auto& v) { return v.position.y; }).position.y,
        -120.0f);
    sky.SetGradient(gradient);

    sky.Object().SetLocalRotation(90);  // Turned, its bands are no longer upright, and are left whole.
    list.Begin(Everywhere, 100, 100);
    sky.Emit(list);
    float farthest = 0;
    for (const DrawList::PackedVertex& vertex : list.Vertices()) {
        farthest = std::max(farthest, glm::length(vertex.position - Vec2(40, 30)));
    }
    EXPECT_FLOAT_EQ(farthest, 250.0f);

    sky.Object().SetLocalRotation(0);
    const Bitmap picture = Capture();
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{
             {0, 15, Green}, {99, 15, Green}, {50, 99, Blue}, {0, 0, Green}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << "," << y;
    }
}

TEST_F(Drawing, LeavesOutTheClearOnlyWhereOpaqueGeometryHidesItAndLooksTheSame) {
    const Color magenta{1, 0, 1};
    camera->SetBackgroundColor(magenta);
    Add([](DrawList& list) {
        list.AddRect({-10, 50, 120, 60}, {.blend = BlendMode::Opaque, .tint = Blue});
        list.AddRect({-10, -10, 120, 60}, {.blend = BlendMode::Opaque, .tint = Green});
        list.AddRect({40, 40, 20, 20}, {.tint = Color{1, 0, 0, 0.5f}});
    });
    // Drawn over the picture before, which the skipped clear must not let through either.
    const Bitmap before = Capture();
    const Bitmap covered = Capture();
    EXPECT_EQ(covered.bytes, before.bytes);
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{
             {0, 0, Green}, {99, 99, Blue}, {50, 50, Color{0.5f, 0, 0.5f}}, {99, 0, Green}}) {
        EXPECT_THAT(covered.At(x, y), Looks(color)) << x << "," << y;
    }

    camera->SetOrthographicSize(70);  // Zoomed out past the geometry: the clear shows around it.
    const Bitmap zoomed = Capture();
    EXPECT_THAT(zoomed.At(0, 0), Looks(magenta));
    EXPECT_THAT(zoomed.At(50, 20), Looks(Green));
}

TEST_F(Drawing, MinifiesWithoutDarkFringesOrTheNeighboursColours) {
    camera->SetBackgroundColor(Color::White());
    SpriteRenderer& disc = Show("test/disc", {50.3f, 50.6f});
    for (const float minification : {3.3f, 7.0f, 16.0f}) {
        disc.Object().SetLocalScale(Vec2(1 / minification));
        EXPECT_GE(std::ranges::min(Capture().bytes), 252) << minification;
    }

    // The strip that hugs the disc cuts none of it off.
    camera->SetBackgroundColor(Black);
    disc.Object().SetLocalScale(Vec2(0.25f));
    const Bitmap picture = Capture();
    float area = 0;
    for (int pixel = 0; pixel < 100 * 100; ++pixel) {
        area += picture.At(pixel % 100, pixel / 100).r;
    }
    EXPECT_NEAR(area, Pi * 40 * 40, 25);
}

// What of a sprite is a plain gradient is drawn in flat colour, and looks as it does from the texture: a
// round glow but for its core, which holds a sharp disc, the foot of a reef below its ragged top, and the
// whole of two slanted shafts that fade, but for their sides, which are no longer smoothed.
TEST_F(Drawing, DrawsTheGradientsOfASpriteWithoutItsTextureAndLooksTheSame) {
    const auto glow = LoadAsset<Sprite>("test/glow");
    ASSERT_FALSE(glow->glow.rings.empty());
    EXPECT_GT(glow->glow.core, 30.0f / 256);
    EXPECT_LT(glow->glow.core, 0.25f);
    EXPECT_TRUE(LoadAsset<Sprite>("test/disc")->glow.rings.empty()) << "a sharp disc is all core";
    const auto reef = LoadAsset<Sprite>("test/reef");
    ASSERT_FALSE(reef->body.empty());
    EXPECT_NEAR(reef->body.front().y, 1 - 62 / 192.0f, 0.02f) << "from below the lowest dip";
    EXPECT_TRUE(LoadAsset<Sprite>("test/corner")->body.empty());
    const auto shafts = LoadAsset<Sprite>("test/shafts");
    ASSERT_EQ(shafts->pieces.size(), 2u);
    EXPECT_NEAR(shafts->pieces[1].bottomLeft, 184 / 256.0f, 0.01f);
    EXPECT_NEAR(shafts->pieces[1].topRight, 154 / 256.0f, 0.01f);
    for (const char* name : {"test/reef", "test/glow", "test/disc"}) {
        EXPECT_TRUE(LoadAsset<Sprite>(name)->pieces.empty()) << name;
    }

    PropertyBlock none;
    const Sprite* shown = nullptr;
    bool isFromTexture = false;
    Add([&](DrawList& list) {
        list.SetProperties(isFromTexture ? &none : nullptr);
        list.AddSprite(*shown, {}, Affine::From({50.3f, 49.6f}, 0, Vec2(0.5f)));
    });
    // The sides of a piece are sharp where the texture's are smoothed: those pixels differ by up to their
    // coverage, but the ink in all is the same.
    for (const auto& [sprite, drawCalls, largestDifference] :
         {std::tuple{glow, 2, 3}, std::tuple{reef, 2, 3}, std::tuple{shafts, 1, 160}}) {
        shown = &*sprite;
        isFromTexture = false;
        const Bitmap drawn = Capture();
        EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, drawCalls)
            << sprite->name << ": the texture, then the rest";
        isFromTexture = true;
        const Bitmap fromTexture = Capture();
        ASSERT_EQ(drawn.bytes.size(), fromTexture.bytes.size());
        int largest = 0;
        long inkDrawn = 0;
        long inkFromTexture = 0;
        for (std::size_t i = 0; i < drawn.bytes.size(); ++i) {
            largest = std::max(largest, std::abs(int(drawn.bytes[i]) - int(fromTexture.bytes[i])));
            inkDrawn += drawn.bytes[i];
            inkFromTexture += fromTexture.bytes[i];
        }
        EXPECT_LE(largest, largestDifference) << sprite->name;
        EXPECT_NEAR(double(inkDrawn), double(inkFromTexture), 0.01 * double(inkFromTexture)) << sprite->name;
        EXPECT_GT(inkFromTexture, 100 * 255) << sprite->name << " shows";
    }
}

// A large sprite with much clear space is drawn over a strip of columns that hug its ink: here a level
// band with one tower, and a hill. Each column costs the rasteriser two edges the strip's height, so the
// columns are only as many as pay for themselves, fewer than the most there may be; their corners follow a
// slope rather than stand as high as the ink on either side, and the strip still holds all the ink: drawn
// over it or over the whole box, the sprite looks the same.
TEST_F(Drawing, ASilhouettesColumnsAreFewAndHoldAllTheInk) {
    const fs::path art = baked / "art";
    fs::create_directories(art / "land");
    std::ofstream(art / "land/tower.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='2' data-scale='100'>"
           "<rect y='1.5' width='12' height='0.5' fill='#0a0'/>"
           "<rect x='5.5' width='1' height='2' fill='#a00'/></svg>";
    std::ofstream(art / "land/hill.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='2' data-scale='100'>"
           "<polygon points='0,2 6,0 12,2' fill='#a00'/></svg>";
    ASSERT_EQ(PackAtlases(art), 0);
    const auto tower = LoadAsset<Sprite>("land/tower");
    EXPECT_GE(tower->silhouette.size(), 3u);
    EXPECT_LT(tower->silhouette.size(), 26u) << "as many as can be, one every 48 pixels";
    const auto hill = LoadAsset<Sprite>("land/hill");
    ASSERT_GE(hill->silhouette.size(), 3u);
    float stripArea = 0;
    for (std::size_t i = 1; i < hill->silhouette.size(); ++i) {
        const Sprite::Column& left = hill->silhouette[i - 1];
        const Sprite::Column& right = hill->silhouette[i];
        stripArea += (right.x - left.x) * (left.top - left.bottom + right.top - right.bottom) / 2;
    }
    // Half the box is ink; the clear margin around it is some 0.05 more.
    EXPECT_LT(stripArea, 0.58f) << "the columns follow the hill's sides";

    const Sprite* shown = nullptr;
    Add([&](DrawList& list) { list.AddSprite(*shown, {}, Affine::From({50, 50}, 0, Vec2(25.3f))); });
    for (const auto& sprite : {tower, hill}) {
        Sprite box = *sprite;
        box.silhouette.clear();
        shown = &*sprite;
        const Bitmap overStrip = Capture();
        shown = &box;
        const Bitmap overBox = Capture();
        ASSERT_EQ(overStrip.bytes.size(), overBox.bytes.size());
        int largest = 0;
        int redPixels = 0;
        for (std::size_t i = 0; i < overStrip.bytes.size(); ++i) {
            largest = std::max(largest, std::abs(int(overStrip.bytes[i]) - int(overBox.bytes[i])));
            redPixels += i % 4 == 0 && overBox.bytes[i] > 100 ? 1 : 0;
        }
        EXPECT_LE(largest, 1) << sprite->name;
        EXPECT_GT(redPixels, 20 * 40) << sprite->name << " shows";
    }
}

TEST_F(Drawing, SortsByLayerThenOrderThenDepthThenTree) {
    Sketch& first = Fill(Red);
    Sketch& second = Fill(Green);
    const auto top = [] { return Capture().At(50, 50); };
    EXPECT_THAT(top(), Looks(Green));
    second.Object().SetDepth(1);
    EXPECT_THAT(top(), Looks(Red));
    second.SetSortingOrder(1);
    EXPECT_THAT(top(), Looks(Green));
    first.SetSortingLayerName("Foreground");
    EXPECT_THAT(top(), Looks(Red));

    first.Object().SetLayer(Layer::Named("UI"));
    camera->SetCullingMask(LayerMask::Named({"Default"}));
    EXPECT_THAT(top(), Looks(Green));

    auto& group = SceneObject::Create("Group").AddComponent<SortingGroup>();
    Sketch& member = Fill(Blue, Everywhere, &group.Object());
    member.SetSortingOrder(9);
    EXPECT_THAT(top(), Looks(Green));
    group.SetSortingOrder(2);
    EXPECT_THAT(top(), Looks(Blue));
    group.SetSortingOrder(0);
    member.SetOverrideSorting(true);
    EXPECT_THAT(top(), Looks(Blue));
}

TEST_F(Drawing, NestsClipsAndMasksAndClipsDecalsToTheGround) {
    Fill(Blue, {0, 0, 50, 20}).SetMasking(Masking::Write);
    Add([](DrawList& list) {
        list.BeginMask();
        list.AddSprite(*LoadAsset<Sprite>("test/disc"), Rect{10, 10, 80, 80}, {}, {});
        list.EndMask();
        list.BeginMask();
        list.AddRect({0, 50, 100, 50}, {});
        list.EndMask();
        list.AddRect(Everywhere, {.tint = Red});
        list.PopMask();
        list.PushClip({50, 0, 50, 100});
        list.AddRect(Everywhere, {.tint = Green});
        list.PopClip();
        list.PopMask();
    });
    Fill(Color::White(), {40, 0, 20, 100}).SetMasking(Masking::Inside);

    const Bitmap picture = Capture();
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{{30, 60, Red},
                                                                              {30, 40, Black},
                                                                              {14, 86, Black},
                                                                              {70, 60, Green},
                                                                              {70, 40, Green},
                                                                              {86, 14, Black},
                                                                              {45, 15, Color::White()},
                                                                              {55, 5, Black},
                                                                              {45, 60, Red},
                                                                              {35, 5, Blue}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << "," << y;
    }
}

// Each picture clears the stencil only where its own marks and tests may fall, so the ground of the last
// picture, which lay everywhere, must be gone wherever a decal now reaches, however far from the ground.
TEST_F(Drawing, ADecalKnowsOnlyTheGroundOfItsOwnPicture) {
    Sketch& everywhere = Fill(Blue);
    everywhere.SetMasking(Masking::Write);
    ASSERT_THAT(Capture().At(50, 50), Looks(Blue));
    everywhere.SetEnabled(false);
    Fill(Blue, {0, 0, 20, 20}).SetMasking(Masking::Write);
    Fill(Color::White(), {10, 10, 80, 80}).SetMasking(Masking::Inside);

    const Bitmap picture = Capture();
    for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Color>>{
             {5, 5, Blue}, {15, 15, Color::White()}, {50, 50, Black}, {85, 85, Black}, {95, 5, Black}}) {
        EXPECT_THAT(picture.At(x, y), Looks(color)) << x << "," << y;
    }
}

// The decal is cut to the ground pixel by pixel as the stencil cut it: it shows at a pixel whose centre lies
// inside both, wherever they cross, and nowhere else.
TEST_F(Drawing, ShowsADecalOverTheGroundsWavyEdgeOnlyOnTheGround) {
    const std::vector<Vec2> outline{{-5, -5},       {105, -5},      {105, 40.3f},   {80.7f, 55.2f},
                                    {61.3f, 47.9f}, {40.2f, 62.6f}, {20.9f, 50.1f}, {-5, 44.4f}};
    const Vec2 origin(31.3f, 44.1f);
    const Vec2 across = Vec2(std::cos(0.3f), std::sin(0.3f)) * 40.0f;
    const Vec2 up = Vec2(-std::sin(0.3f), std::cos(0.3f)) * 16.0f;
    const std::vector<Vec2> decal{origin, origin + across, origin + across + up, origin + up};
    Add([&](DrawList& list) {
        std::vector<Vertex> ground;
        std::vector<std::uint32_t> fan;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            ground.push_back({outline[i], {0, 0}, Blue});
            if (i >= 2) {
                fan.insert(fan.end(), {0, std::uint32_t(i - 1), std::uint32_t(i)});
            }
        }
        list.AddTriangles(ground, fan, {.blend = BlendMode::Opaque});
    }).SetMasking(Masking::Write);
    Add([&](DrawList& list) {
        const std::vector<Vertex> corners{{decal[0]}, {decal[1]}, {decal[2]}, {decal[3]}};
        list.AddTriangles(corners, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}, {});
    }).SetMasking(Masking::Inside);

    const auto isInside = [](std::span<const Vec2> polygon, Vec2 point) {
        bool inside = false;
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            if ((polygon[i].y > point.y) != (polygon[j].y > point.y) &&
                point.x < polygon[i].x + (polygon[j].x - polygon[i].x) * (point.y - polygon[i].y) /
                                             (polygon[j].y - polygon[i].y)) {
                inside = !inside;
            }
        }
        return inside;
    };
    // The rasteriser rounds corners to a 256th of a pixel, so a centre nearer an edge may fall either way.
    const auto isOnEdge = [](std::span<const Vec2> polygon, Vec2 point) {
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const Vec2 along = polygon[i] - polygon[j];
            const float t =
                std::clamp(glm::dot(point - polygon[j], along) / glm::dot(along, along), 0.0f, 1.0f);
            if (glm::length(point - polygon[j] - along * t) < 0.01f) {
                return true;
            }
        }
        return false;
    };
    const Bitmap picture = Capture();
    int white = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
            if (isOnEdge(outline, centre) || isOnEdge(decal, centre)) {
                continue;
            }
            const Color expected = !isInside(outline, centre) ? Black
                                   : isInside(decal, centre)  ? Color::White()
                                                              : Blue;
            white += expected == Color::White() ? 1 : 0;
            EXPECT_THAT(picture.At(x, y), Looks(expected)) << x << "," << y;
        }
    }
    EXPECT_GT(white, 250);
}

TEST_F(Drawing, ShadesWithTheRenderersPropertiesOverTheMaterials) {
    const auto flash = LoadAsset<Material>("materials/flash");
    Material::Edit(flash).SetColor("_EmissionColor", Green);
    Show("test/frame", {20, 20}).SetSharedMaterial(flash);
    SpriteRenderer& own = Show("test/frame", {70, 20});
    own.SetSharedMaterial(flash);
    own.Properties().SetColor("_EmissionColor", Red);
    Fill(Color::White(), {0, 50, 50, 50}).Properties().SetColor(ColorProperty, Blue);
    Add([](DrawList& list) {
        list.AddRect({0, 50, 20, 50}, {.blend = BlendMode::Additive, .tint = Red.WithAlpha(0.5f)});
    });

    const Bitmap picture = Capture();
    EXPECT_THAT(picture.At(5, 20), Looks(Green));
    EXPECT_THAT(picture.At(70, 20), Looks(Red));
    EXPECT_THAT(picture.At(30, 70), Looks(Blue));
    EXPECT_THAT(picture.At(10, 70), Looks(Color{0.5f, 0, 1}));
}

TEST_F(Drawing, BlursAnOffScreenCameraOntoTheScreen) {
    Fill(Color::White(), {0, 0, 50, 100}).Object().SetLayer(Layer::Named("UI"));
    auto& side = SceneObject::Create("Side").AddComponent<Camera>();
    side.CopyFrom(*camera);
    side.SetDepth(-1);
    side.SetTarget(Texture::RenderTarget(50, 50, {.format = TextureFormat::R8}));
    camera->SetCullingMask(LayerMask::Named({"Default"}));
    Global<Graphics>().Globals().SetTexture("Glow", side.Target());

    const auto material = LoadAsset<Material>("materials/blur").Shared();
    const auto blur = std::make_shared<CommandBuffer>();
    blur->GetTemporaryTarget("Half", 25, 25, {.format = TextureFormat::R8});
    blur->SetGlobalVector("_MainTex_Offsets", {0.1f, 0.1f, 0, 0});
    blur->Blit(CommandBuffer::CameraTarget, "Half", material, 0);
    blur->Blit("Half", CommandBuffer::CameraTarget, material, 1);
    side.AddCommandBuffer(CameraStage::AfterEverything, blur);
    const auto show = std::make_shared<CommandBuffer>();
    show->Blit("Glow", CommandBuffer::CameraTarget);
    camera->AddCommandBuffer(CameraStage::AfterOpaque, show);
    Fill(Green, {0, 0, 10, 10});

    const Bitmap picture = Capture();
    EXPECT_THAT(picture.At(20, 50), Looks(Red));
    EXPECT_NEAR(picture.At(53, 50).r, 0.4f, 0.2f);
    EXPECT_THAT(picture.At(80, 50), Looks(Black));
    EXPECT_THAT(picture.At(5, 5), Looks(Green));
}

TEST_F(Drawing, ReportsARendererThatThrowsAndDrawsTheRest) {
    Add([](DrawList& list) {
        list.PushClip({0, 0, 1, 1});
        list.BeginMask();
        throw std::runtime_error("torn");
    });
    Fill(Green);
    EXPECT_THAT(Capture().At(50, 50), Looks(Green));
    EXPECT_THAT(engine->TakeUnhandledErrors(), testing::ElementsAre(testing::HasSubstr("torn")));
}

TEST_F(Drawing, ATrailFollowsItsObjectAndRunsOut) {
    auto& trail = SceneObject::Create("Shell").AddComponent<TrailRenderer>();
    trail.SetWidthMultiplier(6);
    trail.SetDuration(0.5f);
    for (int x = 0; x <= 80; ++x) {
        trail.Object().SetPosition(Vec2(x, 50));
        engine->Step();
    }
    const Bitmap picture = Capture();
    EXPECT_THAT(picture.At(52, 51), Looks(Color::White()));
    EXPECT_THAT(picture.At(48, 51), Looks(Black));
    EXPECT_THAT(picture.At(70, 55), Looks(Black));
    for (int step = 0; step < 32; ++step) {
        engine->Step();
    }
    EXPECT_THAT(Capture().At(78, 50), Looks(Black));
}

TEST_F(Drawing, ConvertsBetweenWorldAndScreenAfterAResize) {
    Global<Screen>().Resize(400, 200);
    EXPECT_EQ(camera->WorldToScreenPoint({-50, 100}), Vec2(0, 200));
    EXPECT_EQ(camera->ScreenToWorldPoint({300, 50}), Vec2(100, 25));
    EXPECT_EQ(Capture().width, 400);
}

TEST_F(Drawing, APreviewFramesWhatNoCameraShows) {
    camera->SetEnabled(false);
    Fill(Red, {900, -900, 2, 2});
    const Bitmap picture = Global<Graphics>().CapturePreview();
    EXPECT_THAT(picture.At(8, 91), Looks(Red));
    EXPECT_THAT(picture.At(1, 50), testing::Not(Looks(Red)));
}

TEST_F(Drawing, ColoursAndOutlinesText) {
    TextLayout layout;
    layout.Set("I <color=#00FF00FF>I</color>", {.fontSize = 80}, {100, 100});
    Add([&](DrawList& list) {
        layout.Draw(list, {0, 0}, {.color = Red, .outlineWidth = 0.06f, .outlineColor = Blue}, {});
    });

    const Bitmap picture = Capture();
    std::string crossed;
    for (int x = 0; x < 100; ++x) {
        for (const auto& [letter, color] : {std::pair{'r', Red}, {'g', Green}, {'b', Blue}, {'.', Black}}) {
            if (testing::Value(picture.At(x, 50), Looks(color)) && !crossed.ends_with(letter)) {
                crossed += letter;
            }
        }
    }
    EXPECT_EQ(crossed, ".brb.bgb.");

    layout.Set("<color=#00FF0080>I</color>", {.fontSize = 80}, {100, 100});
    const Bitmap faded = Capture();
    Color brightest = Black;
    for (int x = 0; x < 100; ++x) {
        brightest = faded.At(x, 50).g > brightest.g ? faded.At(x, 50) : brightest;
    }
    EXPECT_THAT(brightest, Looks(Color(0, 0.5f, 0.25f)))
        << "half the letter over half its blue outline over black";
}

TEST_F(Drawing, WrapsAndShrinksText) {
    const TextStyle style{.fontSize = 40, .wrap = true};
    const Vec2 word = TextLayout::Measure("broadside", style);
    TextLayout layout;
    for (const auto& [text, widthInWords, lines] :
         std::vector<std::tuple<std::string, float, int>>{{"", 1, 0},
                                                          {"broadside", 1, 1},
                                                          {"broadside   broadside", 1, 2},
                                                          {"broadside broadside", 2.5f, 1},
                                                          {"a\n\nb", 9, 3},
                                                          {"broadside", 0.7f, 2},
                                                          {"abc", 0, 3},
                                                          {"broad\xff", 1, 1}}) {
        layout.Set(text, style, {word.x * widthInWords, 1000});
        EXPECT_EQ(layout.LineCount(), lines) << text;
    }

    TextStyle shrinking = style;
    shrinking.minFontSize = 10;
    layout.Set("broadside", shrinking, {word.x / 2, 1000});
    EXPECT_NEAR(layout.FontSize(), 20, 0.3f);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_FALSE(layout.Overflows());
    layout.Set("broadside", shrinking, {5, 5});
    EXPECT_EQ(layout.FontSize(), 10);
    EXPECT_TRUE(layout.Overflows());
}

TEST_F(Drawing, ReadsTagsAndFallsBackOnOtherFonts) {
    EXPECT_EQ(TextLayout::PlainText("<color=#FF000080>1</color> < 2<sprite=test/disc> <x><sprite=no>"),
              "1 < 2 <x><sprite=no>");
    EXPECT_NEAR(TextLayout::Measure("<sprite=test/disc>", {.fontSize = 100}).x, 127, 1);

    const auto title = LoadAsset<Font>("fonts/title");
    for (const Font::Glyph& glyph : title->Shape(U"Aя×é")) {
        EXPECT_NE(glyph.index, 0u) << glyph.character;
    }
}

// Whole folders share a large page while they fit on one; a folder too large for it is spread over small
// pages, so a picture showing one of its sprites holds a small page for it.
TEST_F(Drawing, AFolderTooLargeForOnePageIsSpreadOverSmallOnes) {
    const fs::path art = baked / "art";
    const auto draw = [&](std::string_view folder, int count) {
        fs::create_directories(art / folder);
        for (int i = 0; i < count; ++i) {
            // 700 pixels a side: four fit on a large page, one on a small one.
            std::ofstream(art / folder / Format("{0}.svg", i))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='7' data-scale='100'>"
                   "<rect width='7' height='7' fill='#f00'/></svg>";
        }
    };
    draw("crowded", 5);
    draw("roomy", 2);
    ASSERT_EQ(PackAtlases(art), 0);
    std::set<const Texture*> crowdedPages;
    for (int i = 0; i < 5; ++i) {
        const Texture& page = *LoadAsset<Sprite>(Format("crowded/{0}", i))->texture;
        EXPECT_LE(std::max(page.Width(), page.Height()), 1024) << i;
        crowdedPages.insert(&page);
    }
    EXPECT_EQ(crowdedPages.size(), 5u);
    EXPECT_EQ(LoadAsset<Sprite>("roomy/0")->texture, LoadAsset<Sprite>("roomy/1")->texture);
    EXPECT_GT(LoadAsset<Sprite>("roomy/0")->texture->Width(), 1024);
}

// A battle shows two ships of many: each ship's folder has a page of its own, as small as holds it, where
// other folders would share a large one.
TEST_F(Drawing, EachShipHasAPageOfItsOwnNoLargerThanItNeeds) {
    const fs::path art = baked / "art";
    for (const char* folder : {"ships/brig", "ships/cutter", "other/brig", "other/cutter"}) {
        fs::create_directories(art / folder);
        for (int i = 0; i < 2; ++i) {
            // 300 pixels a side: the two fit on a page of 640.
            std::ofstream(art / folder / Format("{0}.svg", i))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='3' height='3' data-scale='100'>"
                   "<rect width='3' height='3' fill='#00f'/></svg>";
        }
    }
    ASSERT_EQ(PackAtlases(art), 0);
    const auto page = [](std::string_view sprite) { return LoadAsset<Sprite>(sprite)->texture; };
    EXPECT_EQ(page("ships/brig/0"), page("ships/brig/1"));
    EXPECT_NE(page("ships/brig/0"), page("ships/cutter/0"));
    for (const char* sprite : {"ships/brig/0", "ships/cutter/1"}) {
        EXPECT_LE(std::max(page(sprite)->Width(), page(sprite)->Height()), 640) << sprite;
    }
    EXPECT_EQ(page("other/brig/0"), page("other/cutter/0"));
}

// A `.group` file names sprites that a picture shows together: they are taken out of their folder's pages and
// share a small page of their own. The rest of a folder too large for one page stays spread over small ones.
TEST_F(Drawing, SpritesShownTogetherShareAPageOfTheirOwn) {
    const fs::path art = baked / "art";
    fs::create_directories(art / "panel");
    for (int i = 0; i < 12; ++i) {
        // 600 pixels a side: a large page holds three by three of them, a small one one.
        std::ofstream(art / "panel" / Format("{0}.svg", i))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='6' data-scale='100'>"
               "<rect width='6' height='6' fill='#0f0'/></svg>";
    }
    std::ofstream(art / "panel/shown.group") << "# Drawn together\n3\n  7 \n11\n";
    ASSERT_EQ(PackAtlases(art), 0);
    const auto page = [](int sprite) { return LoadAsset<Sprite>(Format("panel/{0}", sprite))->texture; };
    EXPECT_EQ(page(3), page(7));
    EXPECT_EQ(page(3), page(11));
    EXPECT_LE(std::max(page(3)->Width(), page(3)->Height()), 1280);
    for (const int rest : {0, 1, 8}) {
        EXPECT_NE(page(rest), page(3)) << rest;
        EXPECT_LE(std::max(page(rest)->Width(), page(rest)->Height()), 1024) << rest;
    }

    std::ofstream(art / "panel/shown.group") << "3\nmissing\n";
    EXPECT_NE(PackAtlases(art), 0);
    EXPECT_THAT(ReadFile(baked / "errors").value(), testing::HasSubstr("shown.group"));
}

TEST_F(Drawing, ThePipelineFollowsEditsAndNamesABrokenDrawing) {
    const fs::path art = baked / "art";
    fs::create_directories(art / "fresh");
    const auto draw = [&](std::string_view attributes) {
        std::ofstream(art / "fresh/dot.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' height='4' " << attributes << "/>";
        return PackAtlases(art);
    };
    ASSERT_EQ(draw("width='4'"), 0);
    EXPECT_FALSE(fs::exists(baked / "atlases/test"));
    ASSERT_EQ(draw("width='6'"), 0);
    EXPECT_EQ(LoadAsset<Sprite>("fresh/dot")->size, Vec2(6, 4));

    for (const char* broken :
         {"width='4' data-pivot='1'", "width='4' data-ppu='0'", "width='5000'", "width=<"}) {
        EXPECT_NE(draw(broken), 0) << broken;
        EXPECT_THAT(ReadFile(baked / "errors").value(), testing::HasSubstr("fresh/dot.svg"));
    }
}

}  // namespace
}  // namespace engine
