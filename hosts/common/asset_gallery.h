#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

// The sprite sheets among the asset folders (property lists with "frames"),
// by asset name. Particle files and other lists are left out.
std::vector<std::string> findSpriteSheets();

// Adds every sheet `findSpriteSheets` finds to the frame cache; returns the
// names of the frames added, sheet by sheet in file order.
std::vector<std::string> loadSpriteSheets();

// A scene showing every frame of every sprite sheet, each scaled to fit a cell
// of an even grid over the window, on a dark background. Without sheets it is
// that background alone, with one log line saying so.
engine::Scene* makeAssetGallery();

}  // namespace host
