// Pictures of a started game on four screen shapes, written into the build folder
// (screenshots/game-WxH.png) for a person to look at; the test checks that each run
// ends well and that each file is a PNG of the whole device screen.
#include <cstdint>
#include <string>

#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;

struct Shape {
    int width;
    int height;
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

TEST_F(HostTest, StartedGameScreenshots) {
    const std::filesystem::path pictures = std::filesystem::path(KEZA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(pictures);
    for (const Shape shape : {Shape{240, 320}, Shape{480, 640}, Shape{320, 240}, Shape{240, 240}}) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        const std::string picture = (pictures / ("game-" + size + ".png")).string();
        std::filesystem::remove(picture);
        // Three seconds on the clock.
        const std::string script =
            Script("shot.txt", {"device screen=" + size + " ticks=1000", "start", "wait 2994",
                                "screenshot " + picture});
        const host_test::RunResult result = RunScript(script);
        ASSERT_EQ(result.status, 0) << size << ": " << result.errors;
        const std::string png = host_test::ReadFile(picture);
        ASSERT_GE(png.size(), 24u) << size;
        EXPECT_EQ(png.substr(1, 3), "PNG") << size;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << size;
        EXPECT_EQ(BigEndian(png, 16), static_cast<uint32_t>(shape.width)) << size;
        EXPECT_EQ(BigEndian(png, 20), static_cast<uint32_t>(shape.height)) << size;
    }
}

}  // namespace
