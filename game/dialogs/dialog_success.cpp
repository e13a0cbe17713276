/*
 * Shows a won level: its number, the best score, this game's score, the stars and the buttons for
 * next, menu and retry. The standard layout puts them on a panel that slides in, with the stars
 * falling into place after a delay; the native one sets them straight on the screen, with stars
 * that stand still. Both compare this game's score with the stored record, so they must run before
 * the win is saved. The panel is also reachable through a static handle, which the destructor
 * clears.
 */
#include "dialogs/dialog_success.h"

#include <algorithm>
#include <array>

#include "dialogs/dialog_place.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/widgets/label.h"
#include "labels/label_common.h"
#include "services/data_level.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr const char* kScoreFont = "fnt/e.fnt";
constexpr const char* kLevelFont = "fnt/b1.fnt";
constexpr const char* kStarPicture = "rate_star.png";
constexpr const char* kWordsFont = "fnt/words.fnt";
constexpr const char* kNewBestText = "New best!";
constexpr float kNewBestScale = 0.6f;
constexpr float kNewBestTilt = -8;     // degrees, a sticker over the best score
constexpr float kNewBestLift = 0.13f;  // of the panel's height, above the best score and its caption
// Added to a screen position as it is, unlike kNewBestLift, because the native layout has no panel
// to take a fraction of.
constexpr float kNewBestLiftNative = 30;
constexpr double kNewBestBeat = 0.5;

// Standard layout, as fractions of the panel's size.
constexpr engine::Vec2 kLevelPlace{0.6f, 0.894f};
constexpr engine::Vec2 kBestPlace{0.32f, 0.57f};
constexpr engine::Vec2 kScorePlace{0.72f, 0.57f};
constexpr engine::Vec2 kNextPlace{0.5f, 0.267f};
constexpr engine::Vec2 kMenuPlace{0.255f, 0.156f};
constexpr engine::Vec2 kRetryPlace{0.74f, 0.156f};
constexpr std::array<float, 3> kStarX{0.266f, 0.505f, 0.73f};
constexpr float kStarY = 0.435f;
// The tags follow the order of the pop-ins: next, menu, retry. The native layout goes from left to
// right instead: menu, retry, next.
constexpr int kNextTag = 0;
constexpr int kMenuTag = 1;
constexpr int kRetryTag = 2;

// Native layout: heights over Y_button in button heights, x as fractions of the width.
constexpr std::array<float, 3> kNativeButtonX{0.25f, 0.5f, 0.75f};  // menu, retry, next
constexpr float kTitleTop = 0.95f;
constexpr float kWinScoreLift = 3.2f;
constexpr float kWinScoreLiftSmall = 2.3f;
constexpr float kScoresLift = 2.0f;
constexpr float kScoresLiftSmall = 1.3f;
constexpr float kNativeBestX = 0.25f;
constexpr float kNativeScoreX = 0.79f;
constexpr float kNativeStarsY = 0.83f;
constexpr float kNativeStarsYSmall = 0.81f;
constexpr float kNativeStarGap = 8;  // design units between the title and the stars

}  // namespace

// Set by makeUi alone; the native layout has no panel and leaves it untouched.
engine::Sprite* DialogSuccess::bg = nullptr;

DialogSuccess* DialogSuccess::make() {
    Flag::playSound(Sound::kSuccess);
    return engine::createWith<DialogSuccess>();
}

// The dialog goes with the play scene; its handles must not outlive it.
DialogSuccess::~DialogSuccess() {
    if (PlayState::dialogSuccess == this) PlayState::dialogSuccess = nullptr;
    // In the native layout panel_ is null, so a handle set by another dialog stays as it is.
    if (panel_ && bg == panel_) bg = nullptr;
}

// Only read here: a better score is booked with the stars and the unlocking in
// DataLevel::setDataForSuccess's one transaction, which the state machine runs
// after opening this dialog, so a crash between two writes cannot tear the win.
int DialogSuccess::bestScoreBefore() { return DataLevel::getBestScore(PlayState::GAME_CHARPTER, PlayState::GAME_LEVEL); }

// The best score the player has now: this game's when it beat the record.
int DialogSuccess::bestScoreNow() { return std::max(bestScoreBefore(), Flag::num_usr_score); }

// A tie is no new best: with a record of 1500, a score of 1500 gives false and 1501 gives true.
// Once the win is booked the record equals the score, and this turns false.
bool DialogSuccess::beatsTheBest() { return Flag::num_usr_score > bestScoreBefore(); }

// "New best!" over the best score, beating gently while the dialog is up.
void DialogSuccess::addNewBestMark(engine::Node* parent, const engine::Vec2 position) {
    engine::Label* mark = engine::Label::createWithBMFont(kWordsFont, kNewBestText);
    // The name lets the mark be found among its parent's children.
    mark->setName(kNewBestName);
    mark->setPosition(position);
    mark->setRotation(kNewBestTilt);
    mark->setScale(kNewBestScale);
    parent->addChild(mark);
    // Half a second up to 0.69 and half a second back to 0.6. It ends at the scale it began with,
    // so the loop repeats without a jump.
    mark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kNewBestBeat, 1.15f * kNewBestScale),
                                 engine::ScaleTo::create(kNewBestBeat, kNewBestScale))));
}

void DialogSuccess::makeUi() {
    panel_ = makePanel("bg_completed.png");
    bg = panel_;
    LabelCommon::makeBMFLevel(panel_, onPanel(panel_, kLevelPlace), PlayState::GAME_CHARPTER, PlayState::GAME_LEVEL,
                              kLevelFont);
    // Both scores stand at the same height, the best on the left; after a record they show the
    // same number.
    LabelCommon::makeBMF(panel_, onPanel(panel_, kBestPlace), bestScoreNow(), kScoreFont);
    LabelCommon::makeBMF(panel_, onPanel(panel_, kScorePlace), Flag::num_usr_score, kScoreFont);
    if (beatsTheBest()) {
        // 0.57 + 0.13 puts the mark at 0.7 of the panel's height, which on a panel 600 high is 78
        // above the best score.
        addNewBestMark(panel_, onPanel(panel_, kBestPlace + engine::Vec2(0, kNewBestLift)));
    }
    AddSpriteButton("btn_next.png", kNextPlace, kNextTag);
    AddSpriteButton("btn_menu.png", kMenuPlace, kMenuTag);
    AddSpriteButton("btn_retry.png", kRetryPlace, kRetryTag);
    engine::Sprite* const panel = panel_;
    // The wait runs on the dialog, beside the panel's slide. The star count and the panel's size
    // are read when it ends, not now.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStarsDelay), engine::CallFunc::create([this, panel] {
                                           addStarRate(panel, Flag::getStarRate(), panel->getContentSize());
                                       })));
    Move_out(panel_);
}

void DialogSuccess::Move_out(engine::Node* panel) {
    slideIn(panel, Sound::kSuccess, [this, panel] {
        // The buttons are fetched by tag once the panel is in, so these tags must match those
        // given in makeUi.
        makeScale_0(panel->getChildByTag(kNextTag));
        makeScale_1(panel->getChildByTag(kMenuTag));
        makeScale_2(panel->getChildByTag(kRetryTag));
    });
}

void DialogSuccess::makeScale_0(engine::Node* button) { popIn(button, 0, false); }
void DialogSuccess::makeScale_1(engine::Node* button) { popIn(button, kPopInStagger, false); }
void DialogSuccess::makeScale_2(engine::Node* button) { popIn(button, 2 * kPopInStagger, true); }

void DialogSuccess::addStarRate(engine::Node* panel, const int stars, const engine::Size panelSize) {
    // kStarX has three places, so a count outside 1 to 3 adds no stars rather than reading past
    // its end.
    if (stars < 1 || stars > static_cast<int>(kStarX.size())) return;
    for (int index = 0; index < stars; ++index) {
        engine::Sprite* star = Art::picture(kStarPicture);
        // A star without its picture is skipped, but the index moves on, so later stars keep their
        // own place and delay.
        if (!star) continue;
        star->setPosition(kStarX[static_cast<std::size_t>(index)] * panelSize.width,
                          kStarY * panelSize.height + kStarDrop);
        star->setScale(kStarStartScale);
        star->setVisible(false);
        panel->addChild(star);
        starAction(star, index);
    }
}

// Each star falls into its place and shrinks to its size at the same moment.
void DialogSuccess::starAction(engine::Node* star, const int index) {
    // The first star starts at once and the third after two staggers.
    const double wait = kStarStagger * index;
    // Two sequences run side by side on one star: this one shows and drops it, the other scales
    // it. They need the same wait and the same duration to finish together, and the sound marks
    // the landing.
    star->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::Show::create(),
                                             engine::MoveBy::create(kStarDropTime, engine::Vec2(0, -kStarDrop)),
                                             engine::CallFunc::create([] { Flag::playSound(Sound::kStar); })));
    star->runAction(
        engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(kStarDropTime, 1.0f)));
}

void DialogSuccess::makeUi_native() {
    // Made before their scale is known, because the fit measures their widths. On a screen 480
    // wide with buttons 150 wide, neighbours 120 apart allow (120 - 6) / 150 = 0.76, while the
    // edges would allow 1.52; the scale is 0.76 unless kButtonScale is smaller.
    engine::Sprite* const menu = AddSpriteButton_native("btn_menu.png", kNativeButtonX[0]);
    engine::Sprite* const retry = AddSpriteButton_native("btn_retry.png", kNativeButtonX[1]);
    engine::Sprite* const next = AddSpriteButton_native("btn_next.png", kNativeButtonX[2]);
    // Three buttons across the screen: as large as they fit side by side.
    buttonScale_ = DialogPlace::sideBySide({menu, retry, next}, {kNativeButtonX.begin(), kNativeButtonX.end()},
                                           kButtonScale);
    makeScale_0(menu);
    makeScale_1(retry);
    makeScale_2(next);
    const float width = Flag::WIN_W;
    // The height of the menu button is the unit for the rows above: at 100, the words stand 320
    // over Y_button and the scores 200, or 230 and 130 when beSmallPhone is set.
    const float bh = heightOf(menu);
    const float base = static_cast<float>(Flag::Y_button);
    // Without a title the stars are held back by the top of the screen alone.
    titleBottom_ = Flag::WIN_H;
    if (engine::Sprite* title = Art::picture("title_complete.png")) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(width / 2, kTitleTop * Flag::WIN_H);
        addChild(title);
        // The title hangs from its top edge, so its lower edge is one full height below.
        // addStarRate_native reads this, so the title has to be placed first.
        titleBottom_ = kTitleTop * Flag::WIN_H - title->getContentSize().height;
    }
    if (engine::Sprite* words = Art::picture("txt_win_score.png")) {
        words->setPosition(width / 2, base + (Flag::beSmallPhone ? kWinScoreLiftSmall : kWinScoreLift) * bh);
        addChild(words);
    }
    addStarRate_native(Flag::getStarRate());
    const float scoresY = base + (Flag::beSmallPhone ? kScoresLiftSmall : kScoresLift) * bh;
    LabelCommon::makeBMF(this, engine::Vec2(kNativeBestX * width, scoresY), bestScoreNow(), kScoreFont);
    LabelCommon::makeBMF(this, engine::Vec2(kNativeScoreX * width, scoresY), Flag::num_usr_score, kScoreFont);
    // Sits over the best score on the left, as in the standard layout.
    if (beatsTheBest()) addNewBestMark(this, engine::Vec2(kNativeBestX * width, scoresY + kNewBestLiftNative));
}

void DialogSuccess::addStarRate_native(const int stars) {
    static constexpr std::array<float, 1> one{0.5f};
    static constexpr std::array<float, 2> two{0.4f, 0.6f};
    static constexpr std::array<float, 3> three{0.3f, 0.5f, 0.7f};
    // Each count has its own row, centred on the screen: one star in the middle, two at 0.4 and
    // 0.6, three at 0.3, 0.5 and 0.7.
    const float* xs = stars == 1 ? one.data() : stars == 2 ? two.data() : three.data();
    const int count = stars == 1 || stars == 2 ? stars : 3;
    const float y = (Flag::beSmallPhone ? kNativeStarsYSmall : kNativeStarsY) * Flag::WIN_H;
    for (int index = 0; index < count; ++index) {
        if (engine::Sprite* star = Art::picture(kStarPicture)) {
            // Under the title, never over it.
            const float clear = titleBottom_ - kNativeStarGap - 0.5f * star->getContentSize().height;
            // The lower of the two heights wins. On a screen 1000 high with a title 120 high,
            // titleBottom_ is 950 - 120 = 830; a star 80 high must then stay at or below 830 - 8 -
            // 40 = 782, so it leaves its usual 830.
            star->setPosition(xs[index] * Flag::WIN_W, std::min(y, clear));
            addChild(star);
        }
    }
}
