#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <memory>

#include "TrackPainter.h"
#include "TrackStyle.h"

namespace {

using levels::TrackPainter;
using Points = std::vector<engine::Vec2>;
using Pixel = std::array<int, 4>;

// A decoded picture, read at field points (y up).
class Picture {
  public:
    explicit Picture(const std::vector<unsigned char>& png) {
        unsigned char* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()),
                                                    &width, &height, &channels, 4);
        pixels.reset(data);
    }
    Pixel at(float x, float y) const {
        std::size_t row = static_cast<std::size_t>(height - 1 - static_cast<int>(y));
        const unsigned char* p = pixels.get() + (row * width + static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int width = 0, height = 0, channels = 0;

  private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels;
};

Points line(engine::Vec2 from, engine::Vec2 to) {
    Points points;
    engine::Vec2 d = to - from;
    int n = static_cast<int>(d.length());
    for (int i = 0; i <= n; ++i)
        points.push_back(from + d * (static_cast<float>(i) / n));
    return points;
}

const Points kAcross = line({100, 700}, {620, 700});
const Points kDown = line({400, 1100}, {400, 400});

TEST(TrackPainterTest, DrawsTheTrackOnAFieldSizedPictureTransparentElsewhere) {
    std::vector<unsigned char> png = TrackPainter::png({kAcross});
    Picture picture(png);
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);
    EXPECT_EQ(picture.channels, 4);
    EXPECT_EQ(picture.at(300, 700)[3], 255) << "the groove";
    EXPECT_EQ(picture.at(300, 700 + levels::TrackStyle::kHalfWidth - 2)[3], 255) << "the rim";
    EXPECT_EQ(picture.at(300, 700 + levels::TrackStyle::kHalfWidth + 2)[3], 0) << "above it";
    EXPECT_EQ(picture.at(300, 600)[3], 0) << "beside it, beyond the shadow";
    EXPECT_EQ(picture.at(10, 10)[3], 0);
    EXPECT_EQ(picture.at(710, 1270)[3], 0);
}

TEST(TrackPainterTest, TheGrooveIsDarkerThanItsRim) {
    Picture picture(TrackPainter::png({kAcross}));
    auto brightness = [](Pixel p) { return p[0] + p[1] + p[2]; };
    Pixel groove = picture.at(300, 700);
    Pixel rim = picture.at(300, 700 + 32);
    EXPECT_LT(brightness(groove) + 150, brightness(rim));
}

TEST(TrackPainterTest, TheEntryAndTheEndHoleDifferFromTheTrackAndFromEachOther) {
    Picture picture(TrackPainter::png({kAcross}));
    Pixel track = picture.at(360, 700 + 30);
    Pixel entry = picture.at(100, 700 + 31);  // on the entry's ring
    Pixel end = picture.at(620, 700 + 31);    // on the end hole's ring
    EXPECT_NE(entry, track);
    EXPECT_NE(end, track);
    EXPECT_NE(entry, end);
    // The end hole is dark at its middle.
    Pixel hole = picture.at(620, 700);
    EXPECT_LT(hole[0] + hole[1] + hole[2], 120);
}

// The danger mark lies under the path picture, centred on the path's end: it must show
// through the end hole's floor, while the hole's ring and the entry stay closed.
TEST(TrackPainterTest, OnlyTheEndHolesFloorIsSeeThrough) {
    Picture picture(TrackPainter::png({kAcross}));
    const int floor = picture.at(620, 700)[3];
    EXPECT_GT(floor, 64) << "the hole no longer looks dark";
    EXPECT_LT(floor, 192) << "the danger mark cannot show through";
    EXPECT_EQ(picture.at(620, 700 + 31)[3], 255) << "the ring";
    EXPECT_EQ(picture.at(100, 700 - 15)[3], 255) << "the entry's floor";
}

TEST(TrackPainterTest, ALaterPathPassesOverAnEarlierOne) {
    Picture both(TrackPainter::png({kAcross, kDown}));
    Picture downOnly(TrackPainter::png({kDown}));
    Picture acrossOnly(TrackPainter::png({kAcross}));
    // Just beside the vertical path's centre line, on its rim, where the across path's groove
    // would show if it were on top.
    engine::Vec2 crossing(400 + 33, 700);
    EXPECT_EQ(both.at(crossing.x, crossing.y), downOnly.at(crossing.x, crossing.y));
    EXPECT_NE(both.at(crossing.x, crossing.y), acrossOnly.at(crossing.x, crossing.y));
}

TEST(TrackPainterTest, ThePictureIsTheSameEveryTime) {
    EXPECT_EQ(TrackPainter::png({kAcross, kDown}), TrackPainter::png({kAcross, kDown}));
}

}  // namespace
