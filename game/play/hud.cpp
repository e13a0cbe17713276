/*
 * Builds the display along the top of the play layer and handles its pause button. Positions come
 * from fractions of the window width and of the title plate's height, measured down from the top
 * edge. The score bar is published through GameScene::progTimer, and the star marks find it there,
 * so the bar has to be made first. From then on the bar checks its own percentage each frame and
 * lights the stars it has passed. Releasing the pause button either requests a pause through the
 * game state or slides an open pause dialog back.
 */
#include "play/hud.h"

#include <string>
#include <vector>

#include "dialogs/dialog_paused.h"
#include "engine/base/ref.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "labels/label_chp_level.h"
#include "labels/label_move_time.h"
#include "labels/label_score.h"
#include "labels/label_target.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/sound_id.h"

namespace {

constexpr float kBarX = 0.65f;  // of the window width
constexpr float kBarY = 0.76f;  // plate heights below the top
constexpr float kBarScaleY = 0.8f;
constexpr float kMarkPlaces[] = {0.3f, 0.6f, 0.9f};  // of the bar: the star thresholds
constexpr float kStarDrop = 15;                      // stars sit this far below their marks
constexpr float kPauseX = 425;
constexpr float kPauseY = 0.81f;
constexpr float kPanelX = 0.77f;
constexpr float kPanelY = 0.49f;
constexpr float kPanelWidth = 177.0f / 480;  // of the window width
constexpr float kPanelHeight = 0.3f;         // of the plate height

constexpr engine::Color3B kStarUnlit{105, 95, 120};  // a star the bar has not reached is dim
constexpr engine::Color3B kStarLit{255, 255, 255};
constexpr float kStarPopScale = 1.5f;
constexpr double kStarPopTime = 0.15;

// The score bar clears GameScene::progTimer when it goes, so no one sets a
// bar that is gone. Each frame it lights the star marks it has reached, with
// the star sound, once each.
class ScoreBar : public engine::ProgressTimer {
public:
    ~ScoreBar() override {
        // The comparison matters when a newer bar has already taken the pointer: the old bar must
        // not clear it.
        if (GameScene::progTimer == this) GameScene::progTimer = nullptr;
    }

    void watchStar(engine::Sprite* star, const float place) {
        star->setColor(kStarUnlit);
        // The RefPtr keeps the star alive for later updates even if the layer drops it first.
        stars_.push_back({engine::RefPtr<engine::Sprite>(star), place, false});
    }

    void update(float) override {
        bool lit = false;
        for (Star& star : stars_) {
            // Percentages run from 0 to 100 and places from 0 to 1, so the mark at 0.3 lights from
            // about 29.999. The small tolerance absorbs float rounding right at the threshold. A
            // lit star is skipped for good, even if the percentage drops again.
            if (star.lit || getPercentage() < star.place * 100 - 1e-3f) continue;
            star.lit = lit = true;
            star.sprite->setColor(kStarLit);
            // Read before the pop starts, so the second ScaleTo returns the star to its own size:
            // 1 goes to 1.5 and back to 1 in 0.3 seconds.
            const float scale = star.sprite->getScaleX();
            star.sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(kStarPopTime, kStarPopScale * scale),
                                                            engine::ScaleTo::create(kStarPopTime, scale)));
        }
        // Played after the loop, so a jump from 0 to 70 percent lights two stars but sounds once.
        if (lit) Flag::playSound(Sound::kStar);
    }

private:
    struct Star {
        engine::RefPtr<engine::Sprite> sprite;
        float place;
        bool lit;
    };
    std::vector<Star> stars_;
};

// A picture file at `position` on `layer`, flattened by `scaleY`.
engine::Sprite* addPicture(engine::Node* layer, const std::string& file, const engine::Vec2 position,
                           const float scaleY = 1) {
    engine::Sprite* sprite = Art::picture(file);
    // A missing picture adds nothing and gives null, so callers that use the result must check it.
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setScaleY(scaleY);
    layer->addChild(sprite);
    return sprite;
}

bool isInside(const engine::Node* node, const engine::Touch* touch) {
    // In the node's own space its box starts at the origin, whatever its anchor, position or
    // scale.
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace

void Hud::make(engine::Node* layer) {
    if (!layer) return;
    const float plate = Art::plateHeight();
    addPlate(layer);
    addLabels(layer, plate);
    addScoreBar(layer, plate);
    addPauseButton(layer, plate);
}

void Hud::addPlate(engine::Node* layer) {
    engine::Sprite* plate = Flag::getSprite(Art::plateName());
    if (!plate) return;
    // Anchored at its top centre, the plate hangs down from the window's top edge.
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    plate->setPosition(Flag::WIN_W * 0.5f, Flag::WIN_H);
    layer->addChild(plate);
}

void Hud::addLabels(engine::Node* layer, const float plate) {
    const float top = Flag::WIN_H;
    LabelChpLevel::makeBMF(layer, GameScene::GAME_CHARPTER, GameScene::GAME_LEVEL,
                           engine::Vec2(Flag::WIN_W * 0.6f, top - 0.205f * plate));
    LabelMoveTime::makeBMF(layer, Flag::num_usr_movetime, engine::Vec2(Flag::WIN_W * 240 / 480, top - 0.54f * plate));
    LabelScore::makeBMF(layer, Flag::num_usr_score, engine::Vec2(Flag::WIN_W * 130 / 480, top - 0.55f * plate));
}

void Hud::addScoreBar(engine::Node* layer, const float plate) {
    const engine::Vec2 at(Flag::WIN_W * kBarX, Flag::WIN_H - kBarY * plate);
    addPicture(layer, "prog_bg.png", at, kBarScaleY);
    engine::Sprite* fill = Art::picture("prog_move.png");
    // The bar is never scaled in x, so the picture's width is also the drawn width that the star
    // marks are spread over.
    const float barWidth = fill ? fill->getContentSize().width : 0;
    if (ScoreBar* bar = fill ? engine::createWith<ScoreBar>(fill) : nullptr) {
        bar->setType(engine::ProgressTimer::Type::Bar);
        // With the midpoint at the left edge and change along x only, the bar fills from left to
        // right at full height.
        bar->setMidpoint(engine::Vec2(0, 0.5f));
        bar->setBarChangeRate(engine::Vec2(1, 0));
        bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bar->setPosition(at);
        bar->setScaleY(kBarScaleY);
        bar->setPercentage(0);
        layer->addChild(bar);
        // Must be set before addStarMarks runs, which looks the bar up here.
        GameScene::progTimer = bar;
    }
    addStarMarks(layer, plate, barWidth);
}

void Hud::addStarMarks(engine::Node* layer, const float plate, const float barWidth) {
    // The bar is centred on kBarX, so half its width leads to its left end. In a window 480 wide,
    // a bar of 200 is centred at 312 and starts at 212, which puts the marks at 272, 332 and 392.
    const float left = Flag::WIN_W * kBarX - 0.5f * barWidth;
    const float y = Flag::WIN_H - kBarY * plate;
    auto* bar = dynamic_cast<ScoreBar*>(GameScene::progTimer);
    for (const float place : kMarkPlaces) {
        const float x = left + place * barWidth;
        addPicture(layer, "prog_mark.png", engine::Vec2(x, y));
        engine::Sprite* star = addPicture(layer, "prog_star.png", engine::Vec2(x, y - kStarDrop));
        // Without a bar the stars are still drawn, but they are neither dimmed nor watched.
        if (star && bar) bar->watchStar(star, place);
    }
    // Without this the bar's update would not run and no star would light.
    if (bar) bar->scheduleUpdate();
}

void Hud::addPauseButton(engine::Node* layer, const float plate) {
    engine::Sprite* button = addPicture(layer, "btn_pause.png", engine::Vec2(kPauseX, Flag::WIN_H - kPauseY * plate));
    if (!button) return;
    engine::TouchListener* listener = engine::TouchListener::create();
    // A touch claimed by the button is kept from the listeners behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](engine::Touch* touch) {
        // Refusing a touch outside the button leaves it to the other listeners.
        if (!isInside(button, touch)) return false;
        Flag::pressedAction(button);
        return true;
    };
    // The release point is not checked: a press that began on the button counts even if the finger
    // has slid off.
    listener->onTouchEnded = [](engine::Touch*) { onPauseReleased(); };
    button->addTouchListener(listener);
}

// The move bonus plays to the end; the pause waits for it.
void Hud::onPauseReleased() {
    if (MoveBonus::flag_movebonus) return;
    engine::log("game paused.");
    // Only a request: LevelEnd::updatePauseRequested opens the dialog when the state machine
    // reaches it.
    if (GameScene::STATE_OF_GAME == GameState::kPlaying) GameScene::STATE_OF_GAME = GameState::kPauseRequested;
    // With no dialog open the request above is all there is to do; one that is already sliding is
    // left alone.
    if (!GameScene::dialogPaused || DialogPaused::flag_moving) return;
    engine::log("OnBackPressed");
    GameScene::dialogPaused->Move_back(DialogPaused::bg);
}

LabelTarget* Hud::makeTargetPanel(engine::Node* layer) {
    const float plate = Art::plateHeight();
    const engine::Size size(Flag::WIN_W * kPanelWidth, kPanelHeight * plate);
    const engine::Vec2 at(Flag::WIN_W * kPanelX, Flag::WIN_H - kPanelY * plate);
    Flag::p_Target = at;
    // The position sits between the first and second fruit targets in the argument list, so keep
    // the order of the counts around it when adding a target.
    return LabelTarget::makeBMF(layer, size, Flag::num_target_brick, Flag::num_target_candy0, Flag::num_target_candy1,
                                Flag::num_target_candy2, Flag::num_target_candy3, Flag::num_target_fruit0, at,
                                Flag::num_target_fruit1, Flag::num_target_cream, Flag::num_target_king);
}
