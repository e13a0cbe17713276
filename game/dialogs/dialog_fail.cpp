/*
 * Lays out the lost-level dialog in one of two ways. In the standard layout the score, the reason
 * lines and the buttons hang on a panel that starts off the screen; Move_out slides it in and, on
 * arrival, finds the buttons by tag and pops them in. The native layout has no panel: everything
 * hangs on the dialog itself, stacked upward from Y_button in steps of the menu button's height,
 * and the pop-ins start at once.
 */
#include "dialogs/dialog_fail.h"

#include "dialogs/fail_reason.h"
#include "engine/core/sprite.h"
#include "engine/widgets/label.h"
#include "labels/label_common.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr const char* kScoreFont = "fnt/e1.fnt";

// Standard layout, as fractions of the panel's size.
constexpr engine::Vec2 kScorePlace{0.5f, 0.48f};
constexpr engine::Vec2 kMenuPlace{0.3f, 0.205f};
constexpr engine::Vec2 kRetryPlace{0.726f, 0.205f};
// Move_out looks the buttons up by these tags, so the two must differ.
constexpr int kMenuTag = 0;
constexpr int kRetryTag = 1;
constexpr const char* kWordsFont = "fnt/words.fnt";
constexpr engine::Vec2 kHeadlinePlace{0.5f, 0.385f};
constexpr engine::Vec2 kUnmetPlace{0.5f, 0.315f};
constexpr float kReasonScale = 0.75f;
constexpr float kReasonWidth = 0.9f;  // of the panel or the screen, at most

// Native layout: heights over Y_button in button heights, x as fractions of the width.
constexpr float kNativeMenuX = 0.3f;
constexpr float kNativeRetryX = 0.7f;
constexpr float kTitleTop = 0.8f;
constexpr float kScoreLift = 2.2f;
constexpr float kScoreLiftSmall = 1.6f;
constexpr float kNativeReasonDrop = 0.75f;  // button heights under the score, then a line lower
constexpr float kNativeLineGap = 26;

// One line of why the level was lost, no wider than `room`.
engine::Label* addReasonLine(engine::Node* parent, const std::string& text, const engine::Vec2 position,
                             const std::string& name, const float room) {
    engine::Label* line = engine::Label::createWithBMFont(kWordsFont, text);
    line->setName(name);
    float scale = kReasonScale;
    const float width = line->getContentSize().width;
    if (width * scale > room && width > 0) scale = room / width;
    line->setScale(scale);
    line->setPosition(position);
    parent->addChild(line);
    return line;
}

}  // namespace

engine::Sprite* DialogFail::bg = nullptr;

DialogFail* DialogFail::make() {
    Flag::playSound(Sound::kFail);
    return create();
}

DialogFail* DialogFail::create() { return engine::createWith<DialogFail>(); }

// The dialog goes with the play scene; its handles must not outlive it.
DialogFail::~DialogFail() {
    // Each handle is cleared only while it still points to this dialog, so one that a newer dialog
    // has already taken over stays valid.
    if (PlayState::dialogFail == this) PlayState::dialogFail = nullptr;
    if (panel_ && bg == panel_) bg = nullptr;
}

void DialogFail::makeUi() {
    panel_ = makePanel("bg_failed.png");
    bg = panel_;
    LabelCommon::makeBMF(panel_, onPanel(panel_, kScorePlace), Flag::num_usr_score, kScoreFont);
    // Unscaled width, because the lines are children of the panel and shrink with it on a small
    // phone.
    const float room = kReasonWidth * panel_->getContentSize().width;
    addReasonLine(panel_, FailReason::headline(PlayState::GAME_CHARPTER, PlayState::GAME_LEVEL),
                  onPanel(panel_, kHeadlinePlace), kHeadlineName, room);
    addReasonLine(panel_, FailReason::firstUnmetGoal(), onPanel(panel_, kUnmetPlace), kUnmetGoalName, room);
    AddSpriteButton("btn_menu.png", kMenuPlace, kMenuTag);
    AddSpriteButton("btn_retry.png", kRetryPlace, kRetryTag);
    Move_out(panel_);
}

void DialogFail::Move_out(engine::Node* panel) {
    // The callback runs when the slide ends, before the bounce. popIn accepts a null button, so a
    // missing picture does no harm here.
    slideIn(panel, Sound::kNone, [this, panel] {
        makeScale_0(panel->getChildByTag(kMenuTag));
        makeScale_1(panel->getChildByTag(kRetryTag));
    });
}

void DialogFail::makeScale_0(engine::Node* button) { popIn(button, 0, false); }
// Retry starts 0.1 s after menu and, as the last pop-in, brings the advertisement.
void DialogFail::makeScale_1(engine::Node* button) { popIn(button, kPopInStagger, true); }

void DialogFail::makeUi_native() {
    engine::Sprite* const menu = AddSpriteButton_native("btn_menu.png", kNativeMenuX);
    makeScale_0(menu);
    makeScale_1(AddSpriteButton_native("btn_retry.png", kNativeRetryX));
    if (engine::Sprite* title = Art::picture("title_gameover.png")) {
        // Hung by its top edge, so a taller picture grows downward from 0.8 of the screen height.
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(Flag::WIN_W / 2, kTitleTop * Flag::WIN_H);
        addChild(title);
    }
    // With Y_button at 200 and a menu button 100 high, the score stands at 420 (360 on a small
    // phone), the headline 75 lower at 345 and the goal line at 319.
    const float lift = (Flag::beSmallPhone ? kScoreLiftSmall : kScoreLift) * heightOf(menu);
    const float scoreY = Flag::Y_button + lift;
    LabelCommon::makeBMF(this, engine::Vec2(Flag::WIN_W / 2, scoreY), Flag::num_usr_score, kScoreFont);
    const float room = kReasonWidth * Flag::WIN_W;
    const float headlineY = scoreY - kNativeReasonDrop * heightOf(menu);
    addReasonLine(this, FailReason::headline(PlayState::GAME_CHARPTER, PlayState::GAME_LEVEL),
                  engine::Vec2(Flag::WIN_W / 2, headlineY), kHeadlineName, room);
    addReasonLine(this, FailReason::firstUnmetGoal(), engine::Vec2(Flag::WIN_W / 2, headlineY - kNativeLineGap),
                  kUnmetGoalName, room);
}
