/*
 * Changes the board's tables, its candy list and the cells' marks. put and take write a cell's
 * table entry and both its marks in one call, while the single setters leave the rest to the
 * caller. The overloads taking a Cube ignore null and pass its row and col on to those taking
 * indices.
 */
#include "board/board_edit.h"

#include "board/cube.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "state/play_state.h"

// list_Candy is not touched, so a candy new to the board must also go through list.
void BoardEdit::put(Cube* cube, Candy* candy) {
    if (!cube) return;
    setCandy(cube, candy);
    mark(cube, Cube::kCandy, false);
}

// The candy stays in list_Candy until unlist is called for it.
void BoardEdit::take(Cube* cube) {
    if (!cube) return;
    setCandy(cube, nullptr);
    mark(cube, Cube::kNothing, true);
}

void BoardEdit::setCandy(const Cube* cube, Candy* candy) {
    if (cube) setCandy(cube->row, cube->col, candy);
}

void BoardEdit::setCandy(const int row, const int col, Candy* candy) {
    PlayState::array_candy.set(static_cast<std::size_t>(row), static_cast<std::size_t>(col), candy);
}

void BoardEdit::setBarrier(const Cube* cube, engine::Sprite* barrier) {
    if (cube) setBarrier(cube->row, cube->col, barrier);
}

void BoardEdit::setBarrier(const int row, const int col, engine::Sprite* barrier) {
    PlayState::array_barrier.set(static_cast<std::size_t>(row), static_cast<std::size_t>(col), barrier);
}

void BoardEdit::setBottom(const Cube* cube, engine::Sprite* bottom) {
    if (cube) setBottom(cube->row, cube->col, bottom);
}

void BoardEdit::setBottom(const int row, const int col, engine::Sprite* bottom) {
    PlayState::array_bottom.set(static_cast<std::size_t>(row), static_cast<std::size_t>(col), bottom);
}

void BoardEdit::setContent(Cube* cube, const int hasWhat) {
    if (cube) cube->hasWhat.value_ = hasWhat;
}

void BoardEdit::setEmpty(Cube* cube, const bool empty) {
    if (cube) cube->isEmpty.value_ = empty;
}

void BoardEdit::mark(Cube* cube, const int hasWhat, const bool empty) {
    setContent(cube, hasWhat);
    setEmpty(cube, empty);
}

void BoardEdit::list(Candy* candy) { PlayState::list_Candy.items_.pushBack(candy); }

void BoardEdit::unlist(Candy* candy) { PlayState::list_Candy.items_.eraseObject(candy); }

// The new list is complete before the swap, and the old items go only when next is destroyed, so a
// kept candy is never out of both lists.
void BoardEdit::relist(const std::vector<Candy*>& kept) {
    CandyList::Items next;
    for (Candy* candy : kept) next.pushBack(candy);
    PlayState::list_Candy.items_.swap(next);
}

// The cells' hasWhat and isEmpty keep their old values here, so the caller has to bring them into
// line.
void BoardEdit::clearCandies() {
    PlayState::list_Candy.items_.clear();
    PlayState::array_candy.clear();
}

void BoardEdit::clear() {
    PlayState::list_Candy.items_.clear();
    PlayState::array_candy.clear();
    PlayState::array_barrier.clear();
    PlayState::array_bottom.clear();
}
