#include "lab/shot_command.h"

#include <cmath>
#include <optional>

#include "app/app_delegate.h"
#include "app/scene_fade.h"
#include "common/asset_folders.h"
#include "common/option_table.h"
#include "common/scene_catalog.h"
#include "common/scratch_store.h"
#include "engine/backend/headless/recording_activity.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/director.h"
#include "engine/services/bridge.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "lab/lab.h"
#include "play/game_scene.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace lab {

namespace {

// Half an hour of the game's time: the longest a bot's play may run, too.
constexpr int kMaxFrames = 108000;

struct ShotOptions {
    std::string scene;
    host::SceneRequest request;
    engine::Size frame{480, 800};
    int frames = 1;
    std::string assets;
    std::string dataDir;  // "": a first install's progress, in memory
    std::string out;
    bool nativeAd = false;  // the activity reports a native advertisement: the dialogs take its layouts
};

// The native advertisement's top edge, as a share of the screen's height.
constexpr float kNativeAdTop = 0.3f;

host::OptionTable optionTable(ShotOptions& parsed) {
    host::OptionTable table;
    table.text("--scene", "NAME", parsed.scene, "the screen to draw, one of the names below")
        .number("--chapter", "C", parsed.request.chapter, 1, host::kMaxChapter,
                "the chapter of the screens that need one, 1..99")
        .number("--level", "L", parsed.request.level, 1, host::kMaxLevel,
                "the level (the page of grid and assets), 1..999")
        .custom(
            "--frame", "WxH",
            [&parsed](const std::string& value) { return host::frameSizeFault("--frame", value, parsed.frame); },
            "the device frame in pixels (default 480x800)")
        .number("--frames", "N", parsed.frames, 0, kMaxFrames, "frames to run before the shot, 0..108000 (default 1)")
        .text("--assets", "DIR", parsed.assets, "the game's files (default: the build's, then the source tree's)")
        .text("--data-dir", "DIR", parsed.dataDir, "show the progress kept in DIR/settings.db (only read)")
        .flag("--native-ad", parsed.nativeAd, "the dialogs laid out round a native advertisement")
        .text("--out", "FILE.png", parsed.out, "the picture to write");
    return table;
}

std::string parseOptions(const std::vector<std::string>& options, ShotOptions& parsed) {
    host::OptionTable table = optionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    if (parsed.scene.empty() || parsed.out.empty()) return "--scene and --out are needed";
    return {};
}

// The engine as a fresh process has it, pointed at the shot's assets and
// logging to `err`, for one command; everything is put back after.
class ShotEnvironment {
public:
    ShotEnvironment(const ShotOptions& options, std::ostream& err)
        : searchPaths_(engine::Files::instance().searchPaths()),
          chapter_(GameScene::GAME_CHARPTER),
          level_(GameScene::GAME_LEVEL) {
        previousSink_ = engine::setLogSink(gameLogSink(err));
        engine::Files::instance().setSearchPaths(host::assetFolders(options.assets));
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(options.frame.width, options.frame.height);
        openProgress(options.dataDir);
    }
    ~ShotEnvironment() {
        GameScene::clearBoard();
        engine::Director::instance().reset();
        GameScene::GAME_LEVEL = level_;
        GameScene::GAME_CHARPTER = chapter_;
        engine::Files::instance().setSearchPaths(searchPaths_);
        engine::Settings::instance().close();
        engine::setLogSink(std::move(previousSink_));
    }
    ShotEnvironment(const ShotEnvironment&) = delete;
    ShotEnvironment& operator=(const ShotEnvironment&) = delete;

private:
    // A shot reads the progress of --data-dir, if given, and never writes into it:
    // what its scene books goes to a scratch copy.
    void openProgress(const std::string& dataDir) {
        engine::Settings& store = engine::Settings::instance();
        if (dataDir.empty() || !scratch_.open(dataDir + "/settings.db")) store.openInMemory();
        DataLevel::getEnMusic();
        DataLevel::getEnSound();
    }

    host::ScratchStore scratch_;

    const std::vector<std::string> searchPaths_;
    const int chapter_;
    const int level_;
    engine::LogSink previousSink_;
};

// Start-up as the phone runs it, with `entry` as the first scene.
bool launch(const host::SceneEntry& entry, const host::SceneRequest& request) {
    // Stays false both when the scene maker returns null and when start-up never asks for a scene.
    // The callback writes it by reference, so it has to be declared before the delegate.
    bool made = false;
    AppDelegate delegate([&] {
        engine::Scene* scene = entry.make(request);
        made = scene != nullptr;
        return scene;
    });
    delegate.applicationDidFinishLaunching();
    return made;
}

}  // namespace

std::string shotOptionHelp() { return optionHelpOf(optionTable); }

int shotCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    ShotOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) return badOptions(fault, kShotUsage, err);
    const host::SceneEntry* entry = host::findScene(parsed.scene);
    if (!entry || !entry->isAvailable()) {
        err << "glimmora-lab: " << host::refusal(parsed.scene) << '\n';
        return 2;
    }

    ShotEnvironment environment(parsed, err);
    SceneFade::enabled = false;  // a shot shows the screen as it stands, not on its way in
    const bool launched = launch(*entry, parsed.request);
    SceneFade::enabled = true;
    if (!launched) {
        const std::string& why = host::lastSceneFault();
        err << "glimmora-lab: scene " << parsed.scene << " could not be made" << (why.empty() ? "" : ": " + why) << '\n';
        return 1;
    }
    // The advertisement's calls are answered yes, and its top edge stands where the activity would put it.
    std::shared_ptr<engine::RecordingActivity> activity;
    if (parsed.nativeAd) {
        activity = std::make_shared<engine::RecordingActivity>(ADUtil::kActivityClass);
        for (const char* method : {"ad_on_win", "ad_on_fail", "ad_on_paused", "ad_on_loading"}) {
            activity->answer(method, "()Z", engine::BridgeValue(true));
        }
        engine::Bridge::instance().setActivity(activity);
        Flag::Y_button = static_cast<int>(kNativeAdTop * Flag::WIN_H);
    }
    engine::Director::instance().step(parsed.frames);
    if (activity) engine::Bridge::instance().setActivity(nullptr);
    const auto picture = engine::renderRunningScene();
    if (!picture || !engine::savePng(*picture, parsed.out)) {
        err << "glimmora-lab: cannot write " << parsed.out << '\n';
        return 1;
    }
    out << "wrote " << parsed.out << " (" << picture->width << "x" << picture->height << ", scene " << parsed.scene
        << " after " << parsed.frames << " frames)\n";
    return 0;
}

}  // namespace lab
