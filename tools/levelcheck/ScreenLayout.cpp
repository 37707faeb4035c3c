#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levels {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The height kept free for the banner is a fraction of the visible width.
constexpr double kBannerShare = 0.13;
constexpr double kTopBarHeight = 98;
// The coin counter's plaque stands at (160, half its height + banner) of the screen.
constexpr double kCoinWidth = 252;
constexpr double kCoinHeight = 111;
constexpr double kCoinX = 160;
// The bomb panel, 190 × 180 shown at 0.7, at (screen width - 100, half its unscaled height +
// banner); its button lies inside it.
constexpr double kBombScale = 0.7;
constexpr double kBombWidth = 190;
constexpr double kBombHeight = 180;
constexpr double kBombRight = 100;

}  // namespace

double Box::distance(engine::Vec2 p) const {
    double dx = std::max({left - p.x, 0.0, p.x - right});
    double dy = std::max({bottom - p.y, 0.0, p.y - top});
    return std::hypot(dx, dy);
}

double Box::depth(engine::Vec2 p) const {
    return std::min({p.x - left, right - p.x, p.y - bottom, top - p.y});
}

ScreenLayout::ScreenLayout(double width) : _width(width) {}

Box ScreenLayout::screenBox(double x, double y, double width, double height) const {
    // The field is centred: screen x = field x + (screen width - field width) / 2.
    double fieldX = x - (_width - kFieldWidth) / 2;
    return {fieldX - width / 2, y - height / 2, fieldX + width / 2, y + height / 2};
}

Box ScreenLayout::visibleField() const {
    double cut = std::max(0.0, (kFieldWidth - _width) / 2);
    return {cut, 0, kFieldWidth - cut, kFieldHeight};
}

std::vector<ScreenLayout::Zone> ScreenLayout::reservedZones() const {
    double banner = _width * kBannerShare;
    return {
        {"the top bar", {-kInfinity, kFieldHeight - kTopBarHeight, kInfinity, kInfinity}},
        {"the banner", {-kInfinity, -kInfinity, kInfinity, banner}},
        {"the coin counter", screenBox(kCoinX, kCoinHeight / 2 + banner, kCoinWidth, kCoinHeight)},
        {"the bomb panel", screenBox(_width - kBombRight, kBombHeight / 2 + banner,
                                     kBombWidth * kBombScale, kBombHeight * kBombScale)},
    };
}

std::vector<double> ScreenLayout::checkedWidths() {
    std::vector<double> widths{kNarrowestWidth};
    for (double w = std::ceil(kNarrowestWidth / 10) * 10; w < kWidestWidth; w += 10) {
        widths.push_back(w);
    }
    widths.push_back(kWidestWidth);
    return widths;
}

}  // namespace levels
