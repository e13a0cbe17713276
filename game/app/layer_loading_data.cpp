#include "app/layer_loading_data.h"

#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "pieces/tools.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 180};
constexpr float kTitleHeight = 0.6f;
constexpr float kBarHeight = 0.48f;

engine::Vec2 atHeight(const float share) { return engine::Vec2(0.5f * Flag::WIN_W, share * Flag::WIN_H); }

// Without its picture the bar is empty but still there, so the copy still runs
// and the title menu is not blocked for good.
engine::Sprite* barPicture() {
    if (engine::Sprite* picture = Flag::getSpriteByTex("s_prog_up.png")) return picture;
    return engine::Sprite::create();
}

}  // namespace

engine::ProgressTimer* LayerLoadingData::prog_timer = nullptr;
int LayerLoadingData::prog_val = 0;
bool LayerLoadingData::flag_update_over = false;

LayerLoadingData* LayerLoadingData::make() {
    prog_val = 0;
    flag_update_over = false;
    return engine::createWith<LayerLoadingData>();
}

// The bar is a child: it goes with the layer, and so does its handle.
LayerLoadingData::~LayerLoadingData() {
    if (prog_timer && prog_timer->getParent() == this) prog_timer = nullptr;
}

bool LayerLoadingData::init() {
    if (!initWithColor(kDim)) return false;
    swallowTouches();
    prog_timer = nullptr;
    makeUi();
    schedule([this](float dt) { func(dt); }, kTick, "LayerLoadingData::func");
    return true;
}

void LayerLoadingData::swallowTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

void LayerLoadingData::makeUi() {
    Tools::makeSprite(this, "s_prog_txt.png", atHeight(kTitleHeight), true);
    Tools::makeSprite(this, "s_prog_bg.png", atHeight(kBarHeight), true);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(barPicture());
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint(engine::Vec2(0, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPosition(atHeight(kBarHeight));
    bar->setPercentage(0);
    addChild(bar);
    prog_timer = bar;
}

void LayerLoadingData::func(float) {
    if (!prog_timer || flag_update_over) return;
    copyLevel(importChapter, importLevel);
    advanceBar();
    advance();
}

// Stored as the activity reports it, locked levels and lower stars included.
// A record no level can have would hide its icon and block the way on: it is
// stored as open, not yet won.
void LayerLoadingData::copyLevel(const int chapter, const int level) {
    int record = Flag::getData_Level(chapter, level);
    if (record < DataLevel::kOpen || record > DataLevel::kLocked) {
        engine::log("import: level %d-%d had record %d, stored as %d", chapter, level, record, DataLevel::kOpen);
        record = DataLevel::kOpen;
    }
    const int bestScore = Flag::getData_BestScore(chapter, level);
    DataLevel::setLevelRecord(chapter, level, record, bestScore);
}

void LayerLoadingData::advanceBar() {
    prog_val += kStepPerLevel;
    prog_timer->setPercentage(static_cast<float>(prog_val) / kBarSteps * 100);
}

void LayerLoadingData::advance() {
    const int oldLevel = importLevel++;
    if (oldLevel != DataLevel::kLevelsPerChapter) return;
    importLevel = 1;
    const int oldChapter = importChapter++;
    if (oldChapter == DataLevel::kChapters) finish();
}

// The flag goes last: an import cut short is started again from the beginning.
void LayerLoadingData::finish() {
    flag_update_over = true;
    Flag::setResumeFlag(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kFullBarHold), engine::RemoveSelf::create()));
}
