/*
 * Cuts a stretched picture into up to nine pairs of source and destination rectangles. Each axis
 * is split on its own into two end caps and a stretching middle, and the column and row spans are
 * then crossed. Nothing is drawn here; the result is a plain list that holds only pieces with an
 * area.
 */
#include "engine/ui/NineSlice.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The three spans along one axis: in the picture and in the box.
struct Spans {
    std::array<float, 3> sourceStart, sourceLength, destLength;
};

Spans split(float picture, float capStart, float centre, float box) {
    capStart = std::clamp(capStart, 0.f, picture);
    centre = std::clamp(centre, 0.f, picture - capStart);
    float capEnd = picture - capStart - centre;
    float caps = capStart + capEnd;
    // With a picture of 30, a capStart of 10 and a centre of 10, a box of 50 gives 10, 30, 10,
    // while a box of 10 halves both caps to 5 and the middle to 0.
    float shrink = box < caps && caps > 0 ? box / caps : 1;
    return {{0, capStart, capStart + centre},
            {capStart, centre, capEnd},
            {capStart * shrink, std::max(0.f, box - caps), capEnd * shrink}};
}

}  // namespace

std::vector<NineSlicePiece> NineSlice::compute(Size picture, Rect capInsets, Size content) {
    if (capInsets == Rect()) {
        capInsets =
            Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    Spans columns = split(picture.width, capInsets.origin.x, capInsets.size.width, content.width);
    Spans rows = split(picture.height, capInsets.origin.y, capInsets.size.height, content.height);
    std::vector<NineSlicePiece> pieces;
    // Rows run from the picture's top, which is the box's top.
    float destTop = content.height;
    for (int r = 0; r < 3; ++r) {
        float destLeft = 0;
        float height = rows.destLength[r];
        for (int c = 0; c < 3; ++c) {
            float width = columns.destLength[c];
            if (width > 0 && height > 0 && columns.sourceLength[c] > 0 &&
                rows.sourceLength[r] > 0) {
                // Source y runs down but box y runs up, so a row's origin in the box is its bottom
                // edge, destTop - height.
                pieces.push_back({Rect(columns.sourceStart[c], rows.sourceStart[r],
                                       columns.sourceLength[c], rows.sourceLength[r]),
                                  Rect(destLeft, destTop - height, width, height)});
            }
            destLeft += width;
        }
        destTop -= height;
    }
    return pieces;
}

}  // namespace engine
