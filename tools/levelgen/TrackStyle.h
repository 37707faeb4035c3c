#pragma once

namespace levels {

/// How much room a drawn track takes round its centre line. The level checker keeps these
/// clear of the screen's edges, the on-screen controls and the cannon.
struct TrackStyle {
    /// From the centre line to the outer edge of the track's outline.
    static constexpr double kHalfWidth = 40;
    /// The radius of the entry portal and of the end hole, outline included.
    static constexpr double kPortalRadius = 40;
    /// The radius of the hollow inside both; the end hole's floor is see-through, so that the
    /// danger mark drawn below the picture shows in it.
    static constexpr double kHollowRadius = 25;
};

}  // namespace levels
