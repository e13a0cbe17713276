#pragma once

#include <memory>
#include <string>

#include "desktop/desktop_window.h"
#include "engine/base/geometry.h"

namespace web {

// The page's canvas as the game's window. The page sizes the canvas (the
// phone's shape, as large as the browser window allows); its pixels follow
// that size times the screen's pixel ratio, so the picture stays sharp. WebGL
// does not keep the canvas's pixels from one present to the next, so the
// desktop window's kept texture carries the picture, redrawn only where it
// changed. Null, with the reason in `error`, when the page gives no WebGL canvas.
std::unique_ptr<desktop::DesktopWindow> openCanvas(const std::string& title, engine::Size frame, std::string& error);

}  // namespace web
