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

// A page of the contact sheet: the frames of every sprite sheet, 24 to a page
// (`page` from 1, kept within the pages there are), each scaled to fit its cell
// with its name under it, on a dark background. Without sheets it is that
// background alone, with one log line saying so.
engine::Scene* makeAssetGallery(int page);

}  // namespace host
