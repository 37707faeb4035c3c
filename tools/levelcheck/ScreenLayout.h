#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace levels {

/// An upright rectangle in field coordinates; sides may be infinite.
struct Box {
    /// The smallest x.
    double left = 0;
    /// The smallest y.
    double bottom = 0;
    /// The largest x.
    double right = 0;
    /// The largest y.
    double top = 0;

    /// How far `p` lies outside the box (0 inside it).
    double distance(engine::Vec2 p) const;
    /// How far `p` lies inside the box from its nearest side (negative outside it).
    double depth(engine::Vec2 p) const;
};

/// Where the play screen's fixed controls lie over the 720 × 1280 field on a screen of a
/// given width: the field is centred and the visible height is always 1280, so a narrow
/// screen cuts the field's sides and the bottom controls move with the screen's edges.
class ScreenLayout {
  public:
    /// A screen area the tracks and the cannon must keep clear of.
    struct Zone {
        /// What covers it, as a fault message names it ("the coin counter").
        std::string name;
        /// Where, in field coordinates.
        Box box;
    };

    /// The play field, centred on every screen.
    static constexpr double kFieldWidth = 720;
    /// The field's height, always the whole screen's.
    static constexpr double kFieldHeight = 1280;
    /// The narrowest phone played on: 9:19.5, so 1280 × 9 / 19.5 design units wide.
    static constexpr double kNarrowestWidth = kFieldHeight * 9 / 19.5;
    /// The widest screen the backgrounds fill: 3:4.
    static constexpr double kWidestWidth = 960;

    /// The layout on a screen `width` design units wide.
    explicit ScreenLayout(double width);

    /// The screen's width in design units.
    double width() const { return _width; }
    /// The part of the field on the screen.
    Box visibleField() const;
    /// The top bar, the banner, the coin counter and the bomb panel, in field coordinates.
    std::vector<Zone> reservedZones() const;

    /// The widths every rule is checked at: the narrowest to the widest, ten units apart.
    static std::vector<double> checkedWidths();

  private:
    /// A box of `width` × `height` centred on the screen point (x, y), in field coordinates.
    Box screenBox(double x, double y, double width, double height) const;

    double _width;
};

}  // namespace levels
