#include "ImageShape.h"

#include "InterfaceMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lantern {

namespace {

// A part of the image: a rectangle in fractions of the element (0 to 1, y up) and the part of
// the picture drawn on it, in fractions of the picture (y up).
struct Piece {
    Vec2 low;
    Vec2 high;
    Vec2 pictureLow;
    Vec2 pictureHigh;
};

// Where the nine parts split one axis: four cuts in the element and four in the picture.
struct AxisCuts {
    float element[4];
    float picture[4];
};

AxisCuts CutAxis(float length, float pictureLength, float lowBorder, float highBorder) {
    pictureLength = std::max(pictureLength, 1.0f);
    lowBorder = std::max(lowBorder, 0.0f);
    highBorder = std::max(highBorder, 0.0f);
    // Borders wider than the element shrink together so they meet instead of overlapping.
    float fit = lowBorder + highBorder > length ? length / (lowBorder + highBorder) : 1.0f;
    AxisCuts cuts{};
    cuts.element[0] = 0;
    cuts.element[1] = lowBorder * fit / length;
    cuts.element[2] = 1 - highBorder * fit / length;
    cuts.element[3] = 1;
    cuts.picture[0] = 0;
    cuts.picture[1] = std::min(lowBorder / pictureLength, 1.0f);
    cuts.picture[2] = std::max(1 - highBorder / pictureLength, cuts.picture[1]);
    cuts.picture[3] = 1;
    return cuts;
}

Vec2 ToScreen(const ImageShape& shape, Vec2 fraction) {
    return shape.origin +
           Vec2{fraction.x * shape.size.x * shape.scale.x, fraction.y * shape.size.y * shape.scale.y};
}

// Texture rows start at the picture's top.
Vec2 ToUv(const ImageShape& shape, Vec2 pictureFraction) {
    return shape.picture.At({pictureFraction.x, 1 - pictureFraction.y});
}

// Cuts the piece at `limit` on one axis (0 = x, 1 = y), keeping the lower side; false when
// nothing of it is left.
bool CropBelow(Piece& piece, int axis, float limit) {
    float& low = axis == 0 ? piece.low.x : piece.low.y;
    float& high = axis == 0 ? piece.high.x : piece.high.y;
    float& pictureLow = axis == 0 ? piece.pictureLow.x : piece.pictureLow.y;
    float& pictureHigh = axis == 0 ? piece.pictureHigh.x : piece.pictureHigh.y;
    if (low >= limit) {
        return false;
    }
    if (high > limit) {
        pictureHigh = LerpFloat(pictureLow, pictureHigh, (limit - low) / (high - low));
        high = limit;
    }
    return true;
}

void AddPiece(InterfaceMesh& mesh, const ImageShape& shape, Piece piece, float fill) {
    if (shape.fillMethod == FillMethod::Horizontal && !CropBelow(piece, 0, fill)) {
        return;
    }
    if (shape.fillMethod == FillMethod::Vertical && !CropBelow(piece, 1, fill)) {
        return;
    }
    if (piece.high.x <= piece.low.x || piece.high.y <= piece.low.y) {
        return;
    }
    mesh.AddQuad(shape.picture.texture, ToScreen(shape, piece.low), ToScreen(shape, piece.high),
                 ToUv(shape, piece.pictureLow), ToUv(shape, piece.pictureHigh), shape.color);
}

void AddPieces(InterfaceMesh& mesh, const ImageShape& shape, float fill) {
    if (!shape.border.has_value()) {
        AddPiece(mesh, shape, Piece{{0, 0}, {1, 1}, {0, 0}, {1, 1}}, fill);
        return;
    }
    const PictureBorder& border = *shape.border;
    AxisCuts x = CutAxis(std::abs(shape.size.x), shape.pictureSize.x, border.left, border.right);
    AxisCuts y = CutAxis(std::abs(shape.size.y), shape.pictureSize.y, border.bottom, border.top);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddPiece(mesh, shape,
                     Piece{{x.element[column], y.element[row]},
                           {x.element[column + 1], y.element[row + 1]},
                           {x.picture[column], y.picture[row]},
                           {x.picture[column + 1], y.picture[row + 1]}},
                     fill);
        }
    }
}

// [Limit: 0 to 1 turns, clockwise from the top] the point of the element's edge in that
// direction from its centre, in fractions of the element.
Vec2 EdgePoint(float turns) {
    float angle = turns * 2 * std::numbers::pi_v<float>;
    Vec2 direction{std::sin(angle), std::cos(angle)};
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2{0.5f, 0.5f} + direction * reach;
}

void AddSector(InterfaceMesh& mesh, const ImageShape& shape, float fill) {
    // The fan's edge runs from the top through each corner the sector passes to its end.
    constexpr float CORNERS[] = {0.125f, 0.375f, 0.625f, 0.875f};
    const Vec2 centre{0.5f, 0.5f};
    Vec2 previous = EdgePoint(0);
    auto addTo = [&](Vec2 next) {
        const Vec2 fractions[3] = {centre, previous, next};
        const Vec2 corners[3] = {ToScreen(shape, centre), ToScreen(shape, previous), ToScreen(shape, next)};
        const Vec2 uvs[3] = {ToUv(shape, fractions[0]), ToUv(shape, fractions[1]), ToUv(shape, fractions[2])};
        mesh.AddTriangle(shape.picture.texture, corners, uvs, shape.color);
        previous = next;
    };
    for (float corner : CORNERS) {
        if (corner < fill) {
            addTo(EdgePoint(corner));
        }
    }
    addTo(EdgePoint(fill));
}

} // namespace

void AddImageShape(InterfaceMesh& mesh, const ImageShape& shape) {
    if (shape.size.x == 0 || shape.size.y == 0) {
        return;
    }
    float fill = shape.fillMethod == FillMethod::None ? 1.0f : Clamp01(shape.fillAmount);
    if (fill <= 0) {
        return;
    }
    if (shape.fillMethod == FillMethod::Radial && fill < 1) {
        AddSector(mesh, shape, fill);
        return;
    }
    AddPieces(mesh, shape, fill);
}

} // namespace lantern
