#pragma once

#include <vector>

namespace engine {
class Sprite;
}  // namespace engine

class Candy;
class Cube;

// The one writer of the board the statics hold: list_Candy, array_candy,
// array_barrier, array_bottom and the cells' hasWhat and isEmpty. The tables
// hold a reference on what they point at, so a candy or blocker taken off the
// scene stays alive until its entry is cleared here.
class BoardEdit {
public:
    BoardEdit() = delete;

    // --- A candy in a cell ---
    // The candy stands in the cell: its entry, hasWhat "candy" and not empty.
    static void put(Cube* cube, Candy* candy);
    // The cell is left with nothing: entry cleared, hasWhat "nothing" and empty.
    static void take(Cube* cube);

    // --- Single entries, for the steps that write one of them on its own ---
    static void setCandy(const Cube* cube, Candy* candy);  // the entry only
    static void setCandy(int row, int col, Candy* candy);
    static void setBarrier(const Cube* cube, engine::Sprite* barrier);
    static void setBarrier(int row, int col, engine::Sprite* barrier);
    static void setBottom(const Cube* cube, engine::Sprite* bottom);
    static void setBottom(int row, int col, engine::Sprite* bottom);
    static void setContent(Cube* cube, int hasWhat);
    static void setEmpty(Cube* cube, bool empty);
    // Both marks of a cell at once.
    static void mark(Cube* cube, int hasWhat, bool empty);

    // --- list_Candy ---
    static void list(Candy* candy);
    static void unlist(Candy* candy);
    // list_Candy becomes `kept`, in its order.
    static void relist(const std::vector<Candy*>& kept);

    // Empties list_Candy and array_candy; blockers and bricks stay.
    static void clearCandies();
    // Lets go of every candy, blocker and brick the lists and tables hold.
    static void clear();
};
