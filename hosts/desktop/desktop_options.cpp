/*
 * Turns the command line into a DesktopOptions, writes the help text and works out the default
 * data folder. One option table serves both parsing and help, so an option added there is read and
 * described together. Its entries write straight into the options object they were built around,
 * and parseOptions hands that object out only when no fault was found.
 */
#include "desktop/desktop_options.h"

#include <cstdlib>

#include "common/option_table.h"
#include "common/scene_catalog.h"
#include "desktop/first_scene.h"

namespace desktop {

namespace {

// The lambdas keep a reference to `options`, so the object must outlive the returned table.
host::OptionTable optionTable(DesktopOptions& options) {
    host::OptionTable table;
    table
        .custom(
            "--frame", "WxH",
            [&options](const std::string& value) { return host::frameSizeFault("--frame", value, options.frame); },
            "device frame in pixels (default 480x800; 1536x2048 is a tablet);\n"
            "the window is scaled down to fit the screen")
        .text("--data-dir", "DIR", options.dataDir,
              "where progress is kept (default $XDG_DATA_HOME/glimmora2,\n"
              "else ~/.local/share/glimmora2)")
        .text("--assets", "DIR", options.assets,
              "the game's files (default: the build's asset folder, then the\n"
              "source tree's)")
        .flag("--offer-video", options.offerVideo, "let the game offer a reward video (granted without a video)")
        .custom(
            "--seed", "S",
            [&options](const std::string& value) {
                unsigned seed = 0;
                // The number is read into a local first, so a faulty value leaves options.seed
                // empty. Since the field is optional, "--seed 0" stays distinct from giving no
                // seed at all.
                std::string fault = host::wholeNumberFault("--seed", value, 0u, std::numeric_limits<unsigned>::max(),
                                                           seed);
                if (fault.empty()) options.seed = seed;
                return fault;
            },
            "seed the game's random draws (default: from the clock, logged)")
        .text("--record", "FILE", options.recordFile,
              "write a replay of this game to FILE (the seed, frame, progress,\n"
              "every touch and key); glimmora-lab replay FILE plays it again")
        .custom(
            "--scene", "NAME",
            [&options](const std::string& value) {
                const host::SceneEntry* entry = host::findScene(value);
                // A scene that is known but not available is refused just like an unknown name, so
                // options.scene only ever receives a name that can be opened.
                if (!entry || !entry->isAvailable()) return host::refusal(value);
                options.scene = value;
                return std::string();
            },
            "open this screen instead of the game's first scene (the names below)")
        .number("--chapter", "C", options.chapter, 1, host::kMaxChapter,
                "the chapter of the screens that need a level, 1..99 (default 1)")
        .number("--level", "L", options.level, 1, host::kMaxLevel,
                "the level of the screens that need one, 1..999 (default 1)")
        .flag("--help", options.help, "print this help")
        .flag("-h", options.help, nullptr);
    return table;
}

}  // namespace

std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions options;
    error = optionTable(options).read(args);
    // This runs after the whole line is read, so the order of the two options does not matter, and
    // a fault found earlier is not overwritten.
    if (error.empty() && !options.recordFile.empty() && options.offerVideo) {
        error = "--record cannot go with --offer-video: a replay plays without the reward video";
    }
    if (!error.empty()) return std::nullopt;
    return options;
}

std::string usage() {
    // Building the table needs an object to bind to; only its help text is used here.
    DesktopOptions unused;
    return "usage: glimmora [options]\n" + optionTable(unused).help() + "Screens for --scene:\n" + host::sceneHelp() +
           "Without --scene the game opens with its first scene, the preloading scene" +
           (firstSceneFactory() ? ".\n" : " (not available yet: the window stays empty).\n") +
           "Mouse: left button = touch. Esc, Backspace: back key. F12: screenshot into DIR/screenshots.\n";
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: "/data" gives "/data/glimmora2", while "data" or an empty
    // value falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/glimmora2";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/glimmora2";
    return {};
}

}  // namespace desktop
