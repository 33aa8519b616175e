/*
 * Checks the parts that join the game's layout to a desktop window: fitting and centring the
 * layout, the back key, and the pictures and sounds on disk. The letterbox tests are pure
 * arithmetic, the back key tests drive a whole engine on a test device with settings in memory,
 * and the catalog tests compare the registered names and sizes with real files, so they need the
 * asset folder of the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/SqliteSettings.h"
#include "frontend/desktop/Letterbox.h"
#include "scenes/ArtCatalog.h"
#include "support/TempDir.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// A window size in pixels with the scale and the left and top margins expected for it.
struct LetterboxCase {
    int width;
    int height;
    float scale;
    float offsetX;
    float offsetY;
};

TEST(LetterboxTest, FitsTheLayoutAndCentresIt) {
    const engine::Vec2 reference{1080, 1920};
    // The scale is the smaller of the two ratios. For 1080 by 960 these are 1 and 0.5, so the
    // layout is drawn 540 wide and the 540 pixels left over are split into two bars of 270. For
    // 540 by 1200 the height drawn is 960, which leaves 120 above and below.
    for (const auto& c : {LetterboxCase{540, 960, 0.5f, 0, 0},       // the layout's own shape
                          LetterboxCase{1080, 960, 0.5f, 270, 0},    // too wide: bars left and right
                          LetterboxCase{540, 1200, 0.5f, 0, 120},    // too tall: bars above and below
                          LetterboxCase{2160, 3840, 2.0f, 0, 0}}) {  // a high-density screen
        const auto box = Letterbox::Fit(c.width, c.height, reference);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
        // A pointer position maps back to the layout point drawn under it.
        const engine::Vec2 p{123, 1700};
        const auto back = box.ToReference(box.ToPixels(p));
        // The way there and back goes through float arithmetic, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(LetterboxTest, AnEmptyWindowMapsNothing) {
    const auto box = Letterbox::Fit(0, 0, {1080, 1920});
    EXPECT_TRUE(box.IsEmpty());
    // Nothing is drawn in a window without area, so there is no scale to divide by; a pointer
    // position has to give the origin and not infinity.
    EXPECT_EQ(box.ToReference({10, 10}), (engine::Vec2{0, 0}));
}

class BackKeyTest : public ::testing::Test {
protected:
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    // Built from the three members above, so it stands last: they exist before it and outlive it.
    engine::Engine engine{settings, log, device};
};

TEST_F(BackKeyTest, RunsTheBackHandlersAndSurvivesOneThatThrows) {
    int calls = 0;
    // The failing handler is connected ahead of the counting one, so the count shows that an
    // exception does not keep the later handler from running.
    auto failing = engine.Events().OnBack().Connect([] { throw std::runtime_error("broken"); });
    auto counting = engine.Events().OnBack().Connect([&] { ++calls; });
    engine.Events().Back();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Back key handler failed: broken"));
}

TEST_F(BackKeyTest, WhileEditingAFieldOnlyEndsTheEdit) {
    engine.Scenes().Register(0, "S", [](engine::Scene& s) -> engine::SceneBuild {
        // Back needs a field that can hold the focus, so the scene has one object with an input
        // field stretched over its parent area.
        auto& o = s.CreateObject("Field");
        o.Rect() = engine::RectTransform::Stretch();
        o.AddComponent<engine::InputField>();
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    auto* field = engine.Find("Field")->GetComponent<engine::InputField>();
    std::string ended = "not yet";
    field->GetGameObject().Keep(field->OnEndEdit().Connect([&](const std::string& text) { ended = text; }));
    int backs = 0;
    auto back = engine.Events().OnBack().Connect([&] { ++backs; });
    engine.Events().SetFocus(field);
    engine.Events().TextInput("abc");

    // The first press ends the edit, hands over the text typed so far and stops there. The second
    // finds no field focused and reaches the handler.
    engine.Events().Back();
    EXPECT_EQ(ended, "abc");
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(backs, 0);
    engine.Events().Back();
    EXPECT_EQ(backs, 1);
}

TEST(ArtCatalogTest, EveryPictureIsAPngOfItsRegisteredSize) {
    const auto assets = ArtCatalog::FindAssetDir();
    ASSERT_FALSE(assets.empty()) << "the asset folder of the source tree was not found";
    for (const auto& entry : ArtCatalog::All()) {
        const auto path = ArtCatalog::PicturePath(assets, entry.name);
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        // A PNG begins with an 8-byte signature, then the length and type of its first chunk, 4
        // bytes each; width and height follow at bytes 16 and 20. So 24 bytes are enough, and
        // "PNG" stands one byte into the signature.
        unsigned char header[24] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(header), sizeof header));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
        // PNG numbers have their highest byte first: the bytes 0, 0, 2, 0 make 2 << 8, which is
        // 512.
        auto word = [&](int at) {
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        EXPECT_EQ(word(16), entry.width);
        EXPECT_EQ(word(20), entry.height);
    }
    for (const char* clip : {"tap", "buy", "cash", "levelup"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(ArtCatalog::SoundPath(assets, clip))) << clip;
    }
}

TEST(ArtCatalogTest, RegistersEveryNameOnceAndFindsAssetsBesideTheExecutable) {
    test::TestLog log;
    engine::PictureRegistry registry(log);
    ArtCatalog::RegisterAll(registry, "/art");
    EXPECT_EQ(registry.Count(), ArtCatalog::All().size());
    EXPECT_EQ(registry.Get("biz_taxi")->path, "/art/pictures/biz_taxi.png");
    EXPECT_EQ(registry.Get("ui_row")->width, 512);

    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "bin" / "assets" / "pictures");
    // The expected path is made canonical because the temporary folder itself may be reached
    // through a symbolic link. No other assets folder exists in it yet, so the answer must come
    // from beside the executable.
    EXPECT_EQ(ArtCatalog::FindAssetDir(dir.Path() / "bin"), std::filesystem::canonical(dir.Path() / "bin" / "assets"));
    // An executable in a build tree two levels below the sources finds the source tree's assets.
    std::filesystem::create_directories(dir.Path() / "assets" / "pictures");
    std::filesystem::create_directories(dir.Path() / "build" / "dev");
    EXPECT_EQ(ArtCatalog::FindAssetDir(dir.Path() / "build" / "dev"),
              std::filesystem::canonical(dir.Path() / "assets"));
}

}  // namespace
}  // namespace fe
