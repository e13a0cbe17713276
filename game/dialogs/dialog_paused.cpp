/*
 * Shades the screen, swallows touches and offers resume, retry and the way back to the map. init
 * picks one of two layouts: a panel that slides in with buttons and switches, or buttons popping
 * in on a strip when Flag::flag_has_native is set. Both make hidden buttons through makeButton and
 * reveal them with popIn; a press comes back to onButton, which tells the buttons apart by picture
 * name. Resuming runs through Move_back or closeAtOnce to close, and closing_ lets just one of
 * them through. Static handles name the dialog's nodes, so forgetHandles must clear them before
 * those nodes go.
 */
#include "dialogs/dialog_paused.h"

#include <algorithm>

#include "dialogs/board_pause.h"
#include "dialogs/dialog_button.h"
#include "dialogs/dialog_place.h"
#include "dialogs/level_exit.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/check_box.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/sound_id.h"

// A global, so it holds for the dialog laid out last. popIn reads it while building its actions,
// not while they run, so a layout must settle it before calling makeScale_0, makeScale_1 and
// makeScale_2.
float ax = 1.0f;

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 150};
// How far the panel overshoots to the right before it comes back to its resting place.
constexpr float kBounce = 10;
constexpr float kHiddenScale = 0.1f;
constexpr float kStandardScale = 1.0f;
constexpr float kNativeScale = 0.85f;
constexpr double kPopInStagger = 0.1;
constexpr double kPopInSwell = 0.25;
constexpr double kPopInSettle = 0.125;

// These names are also the buttons' identities: onButton compares against them, so a new button
// needs a branch there as well as a picture.
constexpr const char* kResume = "btn_resume.png";
constexpr const char* kRetry = "btn_retry.png";
constexpr const char* kMenu = "btn_menu.png";

// Places on the panel, as fractions of its size.
constexpr engine::Vec2 kResumePlace{0.505f, 0.684f};
constexpr engine::Vec2 kRetryPlace{0.505f, 0.505f};
constexpr engine::Vec2 kMenuPlace{0.505f, 0.34f};
constexpr engine::Vec2 kMusicPlace{0.37f, 0.15f};
constexpr engine::Vec2 kSoundPlace{0.65f, 0.15f};

// Native layout, as fractions of the screen.
constexpr float kTitleHeight = 0.75f;
constexpr float kMenuX = 0.17f;
constexpr float kRetryX = 0.5f;
constexpr float kResumeX = 0.83f;

// The panel picture, or an empty stand-in so that the dialog still slides and
// closes without its art.
engine::Sprite* makePanel() {
    if (engine::Sprite* panel = Art::picture("bg_paused.png")) return panel;
    return engine::Sprite::create();
}

// Shows a hidden button after `delay` and lets it swell past its resting scale, dip below it and
// settle. With ax at 0.85 the scale runs from 0.1 to 0.935, then 0.765, then 0.85. A null button,
// from a missing picture, is passed over; if that is the last one, its closing callback does not
// run either.
void popIn(engine::Node* button, const double delay, const bool last) {
    if (!button) return;
    button->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                               engine::ScaleTo::create(kPopInSwell, 1.1f * ax),
                                               engine::ScaleTo::create(kPopInSettle, 0.9f * ax),
                                               engine::ScaleTo::create(kPopInSettle, ax), engine::CallFunc::create([last] {
                                                   // The flag is read when the pop-in ends, not when it
                                                   // is set up. Clearing it below makes this a one-time
                                                   // event until other code sets it again.
                                                   if (!last || !Flag::flag_has_pop) return;
                                                   engine::log("zanting - ying gai chu guanggao. ");
                                                   ADUtil::Show_1_end(0);
                                                   Flag::flag_has_pop = false;
                                               })));
}

}  // namespace

engine::Sprite* DialogPaused::bg = nullptr;
engine::Sprite* DialogPaused::bg_blank = nullptr;
engine::Sprite* DialogPaused::sp0 = nullptr;
engine::Sprite* DialogPaused::sp1 = nullptr;
engine::Sprite* DialogPaused::sp2 = nullptr;
bool DialogPaused::flag_moving = false;
engine::Size DialogPaused::size;

DialogPaused* DialogPaused::make() {
    // The flag is static and is otherwise cleared at the end of a slide or in close. A dialog
    // destroyed in mid-slide reaches neither, so a new one starts by clearing it.
    flag_moving = false;
    bg_blank = nullptr;
    return engine::createWith<DialogPaused>();
}

// The handles are static and this dialog's nodes go with it, whether it closes
// itself or leaves with its scene.
DialogPaused::~DialogPaused() { forgetHandles(); }

// Only the handles naming this dialog's own nodes: a newer dialog's stay.
void DialogPaused::forgetHandles() {
    if (PlayState::dialogPaused == this) PlayState::dialogPaused = nullptr;
    for (engine::Sprite** handle : {&bg, &bg_blank, &sp0, &sp1, &sp2}) {
        // ownNodes_ can hold nulls for native buttons without a picture, so a null handle is ruled
        // out before the search. Running this twice, from close and then from the destructor, does
        // no harm: the second pass finds nothing left to clear.
        if (*handle && std::find(ownNodes_.begin(), ownNodes_.end(), *handle) != ownNodes_.end()) *handle = nullptr;
    }
}

bool DialogPaused::init() {
    if (!initWithColor(kShade)) return false;
    listenToTouches();
    // Without an animation layer the dialog's own size stands in.
    size = PlayState::layerAnimation ? PlayState::layerAnimation->getContentSize() : getContentSize();
    // The layout is chosen once, here; a later change of the flag does not rebuild an open dialog.
    if (Flag::flag_has_native) {
        makeUi_native();
    } else {
        makeUi();
    }
    return true;
}

void DialogPaused::listenToTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

// --- Layouts ---

void DialogPaused::makeUi() {
    engine::Sprite* panel = makePanel();
    // Set before the switches are made, because addSwitch places them on bg and adds them to it.
    bg = panel;
    ownNodes_.push_back(panel);
    // Centred half a screen left of the left edge. Move_out's slide of one WIN_W brings it from
    // -WIN_W/2 to +WIN_W/2, the middle of the screen.
    panel->setPosition(-Flag::WIN_W / 2, Flag::WIN_H / 2);
    if (Flag::beSmallPhone) panel->setScale(Flag::scaleY);
    // Comes after the position and scale are set, since it measures the panel's top edge from both
    // and may change either.
    DialogPlace::keepUnderHud(panel);
    addChild(panel);
    ax = kStandardScale;
    const struct {
        const char* picture;
        engine::Vec2 place;
        int tag;
    } buttons[] = {{kResume, kResumePlace, kResumeTag}, {kRetry, kRetryPlace, kRetryTag}, {kMenu, kMenuPlace, kMenuTag}};
    for (const auto& button : buttons) {
        engine::Sprite* sprite = AddSpriteButton(button.picture);
        // A missing picture costs just its own button; the others keep their places and tags.
        if (!sprite) continue;
        sprite->setPosition(DialogButton::onPanel(panel, button.place));
        sprite->setTag(button.tag);
        panel->addChild(sprite);
    }
    // Selected means off, hence the negation: with music enabled the box starts unselected and
    // shows the "on" picture.
    musicSwitch_ = addSwitch("music_on.png", "music_off.png", kMusicPlace, !DataLevel::getEnMusic());
    if (musicSwitch_) {
        musicSwitch_->addEventListener([this](engine::Ref*, const engine::CheckBox::EventType type) {
            SelectedEvent_Music(type == engine::CheckBox::EventType::Selected);
        });
    }
    soundSwitch_ = addSwitch("sound_on.png", "sound_off.png", kSoundPlace, !DataLevel::getEnSound());
    if (soundSwitch_) {
        soundSwitch_->addEventListener([this](engine::Ref*, const engine::CheckBox::EventType type) {
            SelectedEvent_Sound(type == engine::CheckBox::EventType::Selected);
        });
    }
    Move_out(panel);
}

// A switch shows its stored state; setting it here tells nobody, so opening the
// dialog writes nothing and plays nothing.
engine::CheckBox* DialogPaused::addSwitch(const std::string& on, const std::string& off, const engine::Vec2 place,
                                          const bool off_now) {
    // The "off" picture serves as the selected look, so selecting a box means muting.
    engine::CheckBox* box = engine::CheckBox::create(on, on, off, off, off);
    box->setPosition(DialogButton::onPanel(bg, place));
    box->setSelected(off_now);
    bg->addChild(box);
    return box;
}

void DialogPaused::makeUi_native() {
    // The upper limit for now; the fit further down may lower it.
    ax = kNativeScale;
    const float w = Flag::WIN_W;
    if (engine::Sprite* title = Art::picture("title_pause.png")) {
        title->setPosition(w / 2, kTitleHeight * Flag::WIN_H);
        addChild(title);
    }
    engine::Sprite* strip = Art::picture("blank_paused.png");
    if (!strip) strip = engine::Sprite::create();
    bg_blank = strip;
    ownNodes_.push_back(strip);
    // Anchored at the middle of its bottom edge, so Y_button is the height of the strip's lower
    // side.
    strip->setAnchorPoint(engine::Vec2(0.5f, 0));
    strip->setPosition(w / 2, static_cast<float>(Flag::Y_button));
    addChild(strip);
    const auto place = [strip](engine::Sprite* button, const float x) {
        if (!button) return;
        // The button's centre stands at half its scaled height plus a quarter of its full height.
        // For a button 100 high at ax 0.85 that is 42.5 + 25 = 67.5, and the gap of 25 below it
        // stays the same at other scales.
        const float height = button->getContentSize().height * (0.25f + 0.5f * ax);
        button->setPosition(x * Flag::WIN_W, height);
        strip->addChild(button);
    };
    // The buttons come before the final scale because the fit needs their widths. On a screen 480
    // wide with buttons 200 wide, the outer ones stand 81.6 from the edge, which allows 2 * (81.6
    // - 6) / 200 = 0.756; neighbours allow 152.4 / 200 = 0.762, so ax becomes 0.756.
    sp0 = AddSpriteButton_native(kMenu);
    sp1 = AddSpriteButton_native(kRetry);
    sp2 = AddSpriteButton_native(kResume);
    ownNodes_.insert(ownNodes_.end(), {sp0, sp1, sp2});
    // As large as the three fit side by side on the screen.
    ax = DialogPlace::sideBySide({sp0, sp1, sp2}, {kMenuX, kRetryX, kResumeX}, kNativeScale);
    // Placing waits for the fitted ax, as each button's height above the strip's foot depends on
    // it.
    place(sp0, kMenuX);
    place(sp1, kRetryX);
    place(sp2, kResumeX);
    makeScale_0(sp0);
    makeScale_1(sp1);
    makeScale_2(sp2);
}

engine::Sprite* DialogPaused::AddSpriteButton(const std::string& picture) { return makeButton(picture); }

engine::Sprite* DialogPaused::AddSpriteButton_native(const std::string& picture) { return makeButton(picture); }

// Shared by both layouts. The picture name is captured by value, so the callback still has it long
// after the caller's string is gone.
engine::Sprite* DialogPaused::makeButton(const std::string& picture) {
    engine::Sprite* button = DialogButton::make(
        picture, [](engine::Sprite* pressed) { Flag::pressedAction(pressed); },
        [this, picture](engine::Sprite*) { onButton(picture); });
    if (!button) return nullptr;
    // Small and invisible until popIn shows it; a button that is never handed to popIn stays
    // hidden.
    button->setScale(kHiddenScale);
    button->setVisible(false);
    return button;
}

// --- Slides and pop-ins ---

void DialogPaused::Move_out(engine::Node* panel) {
    engine::log("Move Start");
    Flag::playSound(Sound::kBoxMove);
    if (!panel) return;
    // Stays true through the slide and both bounce moves, 0.22 + 0.1 + 0.1 = 0.42 s. The buttons
    // are still popping in when it drops.
    flag_moving = true;
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideInTime, engine::Vec2(Flag::WIN_W, 0)),
                                              engine::CallFunc::create([panel] {
                                                  // The pop-ins start as the slide ends, alongside the
                                                  // bounce. Buttons are looked up by tag, and a
                                                  // missing one comes back null, which popIn accepts.
                                                  makeScale_0(panel->getChildByTag(kResumeTag));
                                                  makeScale_1(panel->getChildByTag(kRetryTag));
                                                  makeScale_2(panel->getChildByTag(kMenuTag));
                                              }),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(kBounce, 0)),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(-kBounce, 0)),
                                              engine::CallFunc::create([] { flag_moving = false; })));
}

// The resume button and the back key can both ask during one slide; the dialog
// closes once.
void DialogPaused::Move_back(engine::Node* panel) {
    // Shares closing_ with closeAtOnce, so whichever comes first wins and close runs once.
    if (closing_) return;
    closing_ = true;
    flag_moving = true;
    if (!panel) {
        close();
        return;
    }
    // The action runs on the panel, a child of this dialog, so it ends with the dialog and the
    // captured pointer is not used after that.
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideOutTime, engine::Vec2(-Flag::WIN_W, 0)),
                                              engine::CallFunc::create([this] { close(); })));
}

void DialogPaused::makeScale_0(engine::Node* button) { popIn(button, 0, false); }

void DialogPaused::makeScale_1(engine::Node* button) { popIn(button, kPopInStagger, false); }

void DialogPaused::makeScale_2(engine::Node* button) { popIn(button, 2 * kPopInStagger, true); }

// --- Closing ---

void DialogPaused::closeAtOnce() {
    if (closing_) return;
    closing_ = true;
    close();
}

// The dialog may go with its removal, so everything it needs is done first.
void DialogPaused::close() {
    // No slide is left to clear the flag once the nodes are gone.
    flag_moving = false;
    forgetHandles();
    removeFromParent();
    // Play is marked as running before the board is thawed. Both lines touch static state only, as
    // the dialog may already be destroyed.
    PlayState::STATE_OF_GAME = GameState::kPlaying;
    BoardPause::_resume();
}

std::vector<engine::Node*> DialogPaused::animatedNodes() {
    std::vector<engine::Node*> nodes;
    // The casts give the list a single element type. bg_blank is left out because no action runs
    // on it.
    for (engine::Node* node : {static_cast<engine::Node*>(bg), static_cast<engine::Node*>(sp0),
                               static_cast<engine::Node*>(sp1), static_cast<engine::Node*>(sp2)}) {
        if (node) nodes.push_back(node);
    }
    return nodes;
}

// --- Buttons and switches ---

void DialogPaused::onButton(const std::string& picture) {
    // Presses during the slide out are dropped, so retry or menu cannot cut into a resume already
    // under way.
    if (closing_) return;
    if (picture == kResume) {
        resume();
    } else if (picture == kRetry) {
        retry();
    } else if (picture == kMenu) {
        backToMap();
    }
}

void DialogPaused::resume() {
    // makeUi alone sets bg, so a null one means there is no panel to slide away.
    if (bg) {
        Move_back(bg);
    } else {
        closeAtOnce();
    }
}

void DialogPaused::retry() { LevelExit::retry(); }

// The music is not restarted here.
void DialogPaused::backToMap() { LevelExit::openChapterMap(); }

// `selected` is the muted state, as set up in addSwitch. The setting is stored before the music is
// stopped or started, and the click sounds either way.
void DialogPaused::SelectedEvent_Music(const bool selected) {
    if (selected) {
        engine::log("Music Off");
        DataLevel::setEnMusic(false);
        Flag::stopMusic();
    } else {
        engine::log("Music On");
        DataLevel::setEnMusic(true);
        Flag::playMusic(Music::kBackground);
    }
    Flag::playSound(Sound::kButton);
}

// Switching off gives no click. Switching on stores the setting first, so the click is the first
// sound played under it.
void DialogPaused::SelectedEvent_Sound(const bool selected) {
    if (selected) {
        engine::log("Sound Off");
        DataLevel::setEnSound(false);
    } else {
        engine::log("Sound On");
        DataLevel::setEnSound(true);
        Flag::playSound(Sound::kButton);
    }
}
