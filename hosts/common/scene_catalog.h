#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

// Which level a scene that needs one is about.
struct SceneRequest {
    int chapter = 1;
    int level = 1;
};

// A screen of the game a host can open by name (the lab's screenshots, the
// window's --scene). A screen whose code is not in the game yet has no
// factory: it is listed, and refused as not available.
struct SceneEntry {
    std::string name;
    std::string shows;
    std::function<engine::Scene*(const SceneRequest&)> make;

    bool isAvailable() const { return static_cast<bool>(make); }
};

const std::vector<SceneEntry>& sceneCatalog();
// Null for a name not in the catalogue.
const SceneEntry* findScene(const std::string& name);
// "title|map|..." in catalogue order.
std::string sceneNames();
// One line per scene for --help, marking those not available yet.
std::string sceneHelp();
// "scene X is not available yet" or "no scene X (choose from ...)".
std::string refusal(const std::string& name);
// Why the last scene asked for could not be made ("no level file data2/data8.txt
// among the assets"); empty when it was made.
const std::string& lastSceneFault();

}  // namespace host
