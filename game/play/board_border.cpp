// The frame around the visible cells: outer corners, inner corners and the
// straight edges between them, chosen from the board's shape.

#include "play/board_border.h"

#include <array>

#include "board/cube.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "state/flag.h"

namespace {

constexpr int kLast = BoardBorder::kLines - 1;

// Names the point of a cell where a piece is pinned; the piece's anchor is the point of the
// picture that lands there.
enum class Corner { TopLeft, BottomLeft, TopRight, BottomRight };
enum class Stretch { None, Width, Height };

// One picture and how it is pinned to a cell. The anchor is a fraction of the picture's size
// counted from its bottom left, so {0.5, 0} is the middle of its bottom edge.
struct BorderPiece {
    const char* frame;
    Corner corner;
    engine::Vec2 anchor;
    Stretch stretch;
};

// Outer-corner pictures are 41 units square with the border line 6 units in from their outer edges.
constexpr float kNear = 6.0f / 41.0f;
// The same 6 units counted from the opposite side: 41 - 6 = 35. Anchoring there puts the bend of
// the border line, not the picture's edge, on the cell's corner.
constexpr float kFar = 35.0f / 41.0f;
// Straight pieces overlap their neighbours by this much so no seam shows.
constexpr float kSeamStretch = 1.02f;

// By tag: 0/1 top edge, 2/3 bottom edge, 4/5 left edge, 6/7 right edge (even tags
// stretched), 8..11 outer corners, 12..15 inner corners.
const std::array<BorderPiece, 16> kPieces = {{
    {"x_border_heng_xia.png", Corner::TopRight, {0.5f, 0}, Stretch::Width},
    {"x_border_heng_xia.png", Corner::TopRight, {0.5f, 0}, Stretch::Width},
    {"x_border_heng_shang.png", Corner::BottomRight, {0.5f, 1}, Stretch::Width},
    {"x_border_heng_shang.png", Corner::BottomRight, {0.5f, 1}, Stretch::Width},
    {"x_border_shu_you.png", Corner::TopLeft, {1, 0.5f}, Stretch::Height},
    {"x_border_shu_you.png", Corner::TopLeft, {1, 0.5f}, Stretch::Height},
    {"x_border_shu_zuo.png", Corner::TopRight, {0, 0.5f}, Stretch::Height},
    {"x_border_shu_zuo.png", Corner::TopRight, {0, 0.5f}, Stretch::Height},
    {"x_border_left_up.png", Corner::TopLeft, {kNear, kFar}, Stretch::None},
    {"x_border_left_down.png", Corner::BottomLeft, {kNear, kNear}, Stretch::None},
    {"x_border_right_up.png", Corner::TopRight, {kFar, kFar}, Stretch::None},
    {"x_border_right_down.png", Corner::BottomRight, {kFar, kNear}, Stretch::None},
    {"x_border_left_up_x.png", Corner::TopLeft, {0, 1}, Stretch::None},
    {"x_border_left_down_x.png", Corner::BottomLeft, {0, 0}, Stretch::None},
    {"x_border_right_up_x.png", Corner::TopRight, {1, 1}, Stretch::None},
    {"x_border_right_down_x.png", Corner::BottomRight, {1, 0}, Stretch::None},
}};

// The values are indices into kPieces, so the table and this list must change together. Each edge
// name is the even entry of a pair; adding 1 gives the same picture without the seam overlap.
enum Tag {
    kTopEdge = 0,
    kBottomEdge = 2,
    kLeftEdge = 4,
    kRightEdge = 6,
    kLeftUp = 8,
    kLeftDown = 9,
    kRightUp = 10,
    kRightDown = 11,
    kLeftUpInner = 12,
    kLeftDownInner = 13,
    kRightUpInner = 14,
    kRightDownInner = 15,
};

// Takes the cell's position as its centre, with y growing upwards: a cell 60 wide and high at
// (100, 200) has its top left corner at (70, 230).
engine::Vec2 cornerOf(const Cube* cube, const Corner corner) {
    const engine::Size size = cube->getBoundingBox().size;
    const engine::Vec2 centre = cube->getPosition();
    const float halfW = size.width / 2;
    const float halfH = size.height / 2;
    switch (corner) {
        case Corner::TopLeft: return centre + engine::Vec2(-halfW, halfH);
        case Corner::BottomLeft: return centre + engine::Vec2(-halfW, -halfH);
        case Corner::TopRight: return centre + engine::Vec2(halfW, halfH);
        case Corner::BottomRight: return centre + engine::Vec2(halfW, -halfH);
    }
    return centre;
}

// Scales along one axis only, so the line keeps its thickness. With Len 60 a picture 40 wide gets
// 60 / 40 = 1.5, or 1.53 with the seam factor. An empty picture is left unscaled, which avoids a
// division by zero.
void stretchToCell(engine::Sprite* sprite, const BorderPiece& piece, const bool seamStretch) {
    const float factor = seamStretch ? kSeamStretch : 1.0f;
    const engine::Size size = sprite->getContentSize();
    if (piece.stretch == Stretch::Width && size.width > 0) sprite->setScaleX(Flag::Len / size.width * factor);
    if (piece.stretch == Stretch::Height && size.height > 0) sprite->setScaleY(Flag::Len / size.height * factor);
}

// All border pieces are made here. Each check leaves before anything is added to the layer, so a
// null result means the layer is unchanged.
engine::Sprite* placePiece(engine::Node* layer, const int k, const int tag) {
    if (tag < 0 || tag >= static_cast<int>(kPieces.size())) return nullptr;
    const Cube* cube = BoardBorder::getCube(k);
    if (!layer || !cube) return nullptr;
    const BorderPiece& piece = kPieces[static_cast<std::size_t>(tag)];
    engine::Sprite* sprite = Flag::getSprite(piece.frame);
    if (!sprite) return nullptr;
    // The setting belongs to the texture, not to this sprite, so other sprites drawn from the same
    // texture share it.
    if (engine::Texture* texture = sprite->getTexture()) texture->setAliasTexParameters();
    sprite->setAnchorPoint(piece.anchor);
    sprite->setPosition(cornerOf(cube, piece.corner));
    // Only the even edge tags 0, 2, 4 and 6 ask for the overlap; the bound keeps out even corner
    // tags such as 8.
    stretchToCell(sprite, piece, tag < kLeftUp && tag % 2 == 0);
    sprite->setTag(tag);
    layer->addChild(sprite);
    engine::log("tag is : %d", tag);
    return sprite;
}

bool inGrid(int row, int col) { return row >= 0 && row <= kLast && col >= 0 && col <= kLast; }

// Off-grid slots count as not visible.
bool visible(int row, int col) {
    const Cube* cube = BoardBorder::getCube(row, col);
    return cube && cube->isExist();
}

// Since off-grid slots count as hidden, cells on the rim of the grid get their border without a
// special case.
bool hidden(int row, int col) { return !visible(row, col); }

// Here row counts from left to right and col from bottom to top, while k starts at the top left.
// With 9 lines, (0, 8) is 0, (2, 7) is 9 + 2 = 11 and (8, 0) is 80.
int indexOf(int row, int col) { return BoardBorder::kLines * (kLast - col) + row; }

template <class Visit>
void forEachSlot(Visit visit) {
    for (int row = 0; row <= kLast; ++row) {
        for (int col = 0; col <= kLast; ++col) visit(row, col);
    }
}

}  // namespace

// Looks at the point where four slots meet and places an outer corner when only this cell is
// visible there, so a lone cell gets all four. If the diagonal slot is visible too, nothing is
// placed here; the two hidden slots at that point get inner corners from makeAutoBorder_In90
// instead.
void BoardBorder::makeAutoBorder_Out90() {
    forEachSlot([this](const int r, const int c) {
        if (!visible(r, c)) return;
        const int k = indexOf(r, c);
        if (hidden(r, c + 1) && hidden(r - 1, c + 1) && hidden(r - 1, c)) makeBorder(layerBorder, k, kLeftUp);
        if (hidden(r, c + 1) && hidden(r + 1, c + 1) && hidden(r + 1, c)) makeBorder(layerBorder, k, kRightUp);
        if (hidden(r, c - 1) && hidden(r - 1, c - 1) && hidden(r - 1, c)) makeBorder(layerBorder, k, kLeftDown);
        if (hidden(r, c - 1) && hidden(r + 1, c - 1) && hidden(r + 1, c)) makeBorder(layerBorder, k, kRightDown);
    });
}

// The diagonal slot only has to lie inside the grid; it may be visible or not.
void BoardBorder::makeAutoBorder_In90() {
    forEachSlot([this](const int r, const int c) {
        if (visible(r, c)) return;
        // This k names the hidden slot itself, so its cube must exist and have a position even
        // though it is not shown. The cells therefore have to be made before the border.
        const int k = indexOf(r, c);
        if (inGrid(r - 1, c + 1) && visible(r, c + 1) && visible(r - 1, c)) makeBorder(layerBorder, k, kLeftUpInner);
        if (inGrid(r + 1, c + 1) && visible(r, c + 1) && visible(r + 1, c)) makeBorder(layerBorder, k, kRightUpInner);
        if (inGrid(r - 1, c - 1) && visible(r, c - 1) && visible(r - 1, c)) makeBorder(layerBorder, k, kLeftDownInner);
        if (inGrid(r + 1, c - 1) && visible(r, c - 1) && visible(r + 1, c)) makeBorder(layerBorder, k, kRightDownInner);
    });
}

// Covers the points where two visible cells lie side by side with two hidden slots across the
// edge. It looks only towards r + 1 and c + 1, so a pair is met once and gets no double piece. A
// piece is centred on the line between its two cells: three cells in a row under hidden slots get
// two top pieces, and outer corners close the ends.
void BoardBorder::makeAutoBorder_Heng() {
    forEachSlot([this](const int r, const int c) {
        if (!visible(r, c)) return;
        const int k = indexOf(r, c);
        if (visible(r + 1, c) && hidden(r, c + 1) && hidden(r + 1, c + 1)) makeBorder_upHeng(layerBorder, k, true);
        if (visible(r + 1, c) && hidden(r, c - 1) && hidden(r + 1, c - 1)) makeBorder_downHeng(layerBorder, k, true);
        if (visible(r, c + 1) && hidden(r - 1, c) && hidden(r - 1, c + 1)) makeBorder_leftShu(layerBorder, k, true);
        if (visible(r, c + 1) && hidden(r + 1, c) && hidden(r + 1, c + 1)) makeBorder_rightShu(layerBorder, k, true);
    });
}

engine::Sprite* BoardBorder::makeBorder(engine::Node* layer, const int k, const int tag) {
    return placePiece(layer, k, tag);
}

// The piece sits on top of the cell's top right corner, reaching half a cell to either side, so k
// is the left cell of the pair. Both forms are one cell long; `stretched` only adds the overlap.
engine::Sprite* BoardBorder::makeBorder_upHeng(engine::Node* layer, const int k, const bool stretched) {
    return placePiece(layer, k, stretched ? kTopEdge : kTopEdge + 1);
}

// The picture hangs from the cell's bottom right corner by the middle of its top edge, so k is
// again the left cell of the pair.
engine::Sprite* BoardBorder::makeBorder_downHeng(engine::Node* layer, const int k, const bool stretched) {
    return placePiece(layer, k, stretched ? kBottomEdge : kBottomEdge + 1);
}

// Pinned by the middle of its right side to the cell's top left corner, so the picture lies
// outside the board and k is the lower cell of the pair.
engine::Sprite* BoardBorder::makeBorder_leftShu(engine::Node* layer, const int k, const bool stretched) {
    return placePiece(layer, k, stretched ? kLeftEdge : kLeftEdge + 1);
}

// Mirrors the left edge: the middle of the picture's left side meets the cell's top right corner.
engine::Sprite* BoardBorder::makeBorder_rightShu(engine::Node* layer, const int k, const bool stretched) {
    return placePiece(layer, k, stretched ? kRightEdge : kRightEdge + 1);
}

// The neighbours are not examined here; the caller decides that the corner belongs at this cell.
engine::Sprite* BoardBorder::makeBorder_leftUp(engine::Node* layer, const int k) { return placePiece(layer, k, kLeftUp); }

engine::Sprite* BoardBorder::makeBorder_leftDown(engine::Node* layer, const int k) {
    return placePiece(layer, k, kLeftDown);
}

engine::Sprite* BoardBorder::makeBorder_rightUp(engine::Node* layer, const int k) {
    return placePiece(layer, k, kRightUp);
}

engine::Sprite* BoardBorder::makeBorder_rightDown(engine::Node* layer, const int k) {
    return placePiece(layer, k, kRightDown);
}

// For inner corners k is the hidden slot, not a visible cell: the picture's top left meets the
// slot's top left, so it is drawn inside the gap.
engine::Sprite* BoardBorder::makeBorder_leftUp_X(engine::Node* layer, const int k) {
    return placePiece(layer, k, kLeftUpInner);
}

engine::Sprite* BoardBorder::makeBorder_leftDown_X(engine::Node* layer, const int k) {
    return placePiece(layer, k, kLeftDownInner);
}

engine::Sprite* BoardBorder::makeBorder_rightUp_X(engine::Node* layer, const int k) {
    return placePiece(layer, k, kRightUpInner);
}

// Pinned by its bottom right to the same corner of the hidden slot, where the slots below and to
// the right are the visible ones.
engine::Sprite* BoardBorder::makeBorder_rightDown_X(engine::Node* layer, const int k) {
    return placePiece(layer, k, kRightDownInner);
}
