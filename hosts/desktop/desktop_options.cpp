#include "desktop/desktop_options.h"

#include <cstdlib>

#include "common/command_line.h"
#include "common/scene_catalog.h"
#include "desktop/first_scene.h"

namespace desktop {

namespace {

bool takesValue(const std::string& name) {
    return name == "--frame" || name == "--data-dir" || name == "--assets" || name == "--scene" || name == "--chapter" ||
           name == "--level" || name == "--seed" || name == "--record";
}

// "" when `value` suits option `name`, else the fault.
std::string apply(const std::string& name, const std::string& value, DesktopOptions& options) {
    if (name == "--frame") {
        const auto frame = host::parseFrameSize(value);
        if (!frame) return "--frame needs WIDTHxHEIGHT in pixels, not \"" + value + "\"";
        options.frame = *frame;
    } else if (name == "--chapter" || name == "--level") {
        return host::chapterOrLevelFault(name, value, name == "--chapter" ? options.chapter : options.level);
    } else if (name == "--seed") {
        const auto number = host::parseWholeNumber(value);
        if (!number || *number < 0) return "--seed needs a whole number from 0, not \"" + value + "\"";
        options.seed = static_cast<unsigned>(*number);
    } else if (name == "--record") {
        options.recordFile = value;
    } else if (name == "--scene") {
        const host::SceneEntry* entry = host::findScene(value);
        if (!entry || !entry->isAvailable()) return host::refusal(value);
        options.scene = value;
    } else {
        (name == "--data-dir" ? options.dataDir : options.assets) = value;
    }
    return {};
}

}  // namespace

std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--offer-video") {
            options.offerVideo = true;
        } else if (takesValue(name)) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            error = apply(name, args[++i], options);
            if (!error.empty()) return std::nullopt;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (!options.recordFile.empty() && options.offerVideo) {
        error = "--record cannot go with --offer-video: a replay plays without the reward video";
        return std::nullopt;
    }
    return options;
}

std::string usage() {
    return std::string("usage: glimmora [options]\n"
                       "  --frame WxH      device frame in pixels (default 480x800; 1536x2048 is a tablet);\n"
                       "                   the window is scaled down to fit the screen\n"
                       "  --data-dir DIR   where progress is kept (default $XDG_DATA_HOME/glimmora2,\n"
                       "                   else ~/.local/share/glimmora2)\n"
                       "  --assets DIR     the game's files (default: the build's asset folder, then the\n"
                       "                   source tree's)\n"
                       "  --offer-video    let the game offer a reward video (granted without a video)\n"
                       "  --seed S         seed the game's random draws (default: from the clock, logged)\n"
                       "  --record FILE    write a replay of this game to FILE (the seed, frame, progress,\n"
                       "                   every touch and key); glimmora-lab replay FILE plays it again\n"
                       "  --scene NAME     open this screen instead of the game's first scene, with\n"
                       "  --chapter C --level L for the screens that need a level:\n") +
           host::sceneHelp() +
           "Without --scene the game opens with its first scene, the preloading scene" +
           (firstSceneFactory() ? ".\n" : " (not available yet: the window stays empty).\n") +
           "Mouse: left button = touch. Esc, Backspace: back key. F12: screenshot into DIR/screenshots.\n";
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/glimmora2";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/glimmora2";
    return {};
}

}  // namespace desktop
