#pragma once

#include "board/blocker.h"
#include "engine/base/geometry.h"

// Cream fills a cell in place of a candy. Each hit takes off one layer; when
// the last one goes the cell is an empty hole for gravity to fill, and one more
// cream counts toward the level's goal. Cream1 has five layers left, Cream5 one.
class Cream : public Blocker {
public:
    static constexpr int kLayers = 5;

    // The cream of `layer` 1..5 (Cream1 .. Cream5) on `parent` at `position`;
    // null for another layer. The caller stores it in array_barrier.
    static Cream* make(int layer, engine::Node* parent, engine::Vec2 position);

    void doCrush();
    int getLayer() const { return layer_; }

    BlockerKind kind() const override { return BlockerKind::kCream; }
    int layersLeft() const override { return kLayers + 1 - layer_; }
    void hit() override { doCrush(); }

protected:
    explicit Cream(int layer) : layer_(layer) {}
    template <class T>
    static T* makeAs(engine::Node* parent, engine::Vec2 position);

private:
    void replaceByNextLayer(engine::Vec2 at) const;
    static void clearCell(engine::Vec2 at);

    int layer_;
};

class Cream1 final : public Cream {
public:
    Cream1() : Cream(1) {}
    static Cream1* make(engine::Node* parent, engine::Vec2 position);
};

class Cream2 final : public Cream {
public:
    Cream2() : Cream(2) {}
    static Cream2* make(engine::Node* parent, engine::Vec2 position);
};

class Cream3 final : public Cream {
public:
    Cream3() : Cream(3) {}
    static Cream3* make(engine::Node* parent, engine::Vec2 position);
};

class Cream4 final : public Cream {
public:
    Cream4() : Cream(4) {}
    static Cream4* make(engine::Node* parent, engine::Vec2 position);
};

class Cream5 final : public Cream {
public:
    Cream5() : Cream(5) {}
    static Cream5* make(engine::Node* parent, engine::Vec2 position);
};
