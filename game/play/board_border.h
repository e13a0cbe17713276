#pragma once

#include "board/play_board.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// The frame drawn around the visible cells: outer and inner corners and the
// straight pieces between them, on the play layer's border layer. Part of the
// play layer GameScene.
class BoardBorder : public PlayBoard {
public:
    void makeAutoBorder_Out90();
    void makeAutoBorder_In90();
    void makeAutoBorder_Heng();
    // The piece of `tag` (0..15) for cell k on `layer`; null for another tag or a missing picture.
    static engine::Sprite* makeBorder(engine::Node* layer, int k, int tag);
    static engine::Sprite* makeBorder_upHeng(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_downHeng(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_leftShu(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_rightShu(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_leftUp(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftDown(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightUp(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightDown(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftUp_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftDown_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightUp_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightDown_X(engine::Node* layer, int k);

    engine::Layer* layerBorder = nullptr;

protected:
    BoardBorder() = default;
};
