#pragma once

#include <string>
#include <vector>

#include "lab/report_table.h"

namespace lab {

inline constexpr int kPlotWidth = 1600;
inline constexpr int kPlotHeight = 600;

// win_rate.png: a bar per level, left to right across the chapters, its 95 %
// interval as a whisker, lines between chapters and their names under them;
// levels with stuck or failed runs get a red mark over their bar. False with
// `error` when the file cannot be written.
bool drawWinRatePlot(const std::vector<LevelReport>& levels, const std::string& title, const std::string& path,
                     std::string& error);

}  // namespace lab
