#pragma once

#include <string>

namespace host {

// A level's board stands in the play layer's tables (all 81 cells).
bool hasBoard();

// The board as nine text lines for people: top line col 8, first column row 0,
// tokens padded to one width. "" when no board stands.
std::string boardGrid();

}  // namespace host
