#pragma once

#include "Colour.h"

/// The one palette of every screen: a twilight garden, plum outlines, warm gold light.
namespace palette {

/// The outline of every shape and letter.
inline constexpr Colour kInk = Colour::hex(0x2b1840);
/// Soft shadows under pieces.
inline constexpr Colour kShadow = Colour::hex(0x140a24, 0.45);
/// Highlights and the faces of icons.
inline constexpr Colour kCream = Colour::hex(0xfff6e4);
/// Gold trim, coins and stars.
inline constexpr Colour kGold = Colour::hex(0xffc93c);
inline constexpr Colour kGoldDeep = Colour::hex(0xe08a12);

/// Button faces (top, bottom of the gradient).
inline constexpr Colour kOrangeTop = Colour::hex(0xffb547);
inline constexpr Colour kOrangeBottom = Colour::hex(0xee6a17);
inline constexpr Colour kTealTop = Colour::hex(0x5ee0cf);
inline constexpr Colour kTealBottom = Colour::hex(0x1a9a9c);
inline constexpr Colour kVioletTop = Colour::hex(0xb592ff);
inline constexpr Colour kVioletBottom = Colour::hex(0x6a43d6);
inline constexpr Colour kGreenTop = Colour::hex(0x9be86a);
inline constexpr Colour kGreenBottom = Colour::hex(0x3aa640);
inline constexpr Colour kRedTop = Colour::hex(0xff7b7b);
inline constexpr Colour kRedBottom = Colour::hex(0xd23a4e);
inline constexpr Colour kGreyTop = Colour::hex(0xc5c0cf);
inline constexpr Colour kGreyBottom = Colour::hex(0x7d7590);

/// Panels and plaques.
inline constexpr Colour kPanelTop = Colour::hex(0xfff1d6);
inline constexpr Colour kPanelBottom = Colour::hex(0xf3d49e);
inline constexpr Colour kPlaque = Colour::hex(0x3a2458);
inline constexpr Colour kPlaqueDeep = Colour::hex(0x24143a);

/// The ball colours, as the ball shader tints their dark side.
inline constexpr Colour kBall[7] = {Colour::bytes(230, 34, 95),  Colour::bytes(34, 95, 230),
                                    Colour::bytes(90, 235, 90),  Colour::bytes(172, 10, 209),
                                    Colour::bytes(230, 170, 0),  Colour::bytes(20, 180, 220),
                                    Colour::bytes(128, 128, 192)};

/// The rainbow of the colourful ball and its flashes.
inline constexpr Colour kRainbow[6] = {Colour::hex(0xff4d6d), Colour::hex(0xffa53d),
                                       Colour::hex(0xffe14d), Colour::hex(0x5fe36a),
                                       Colour::hex(0x3db8ff), Colour::hex(0xb25cff)};

}  // namespace palette
