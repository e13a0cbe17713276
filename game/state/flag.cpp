/*
 * Defines the state the game's screens and rules share, with the values it has at program start,
 * and a few helpers around it. The fields are plain globals that other code writes directly, so
 * nothing here guards their ranges. The helpers create sprites, book a move, and keep the stored
 * mark for imported progress.
 */
#include "state/flag.h"

#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "state/check_marks.h"
#include "state/swap_outcome.h"

namespace {
// Stored key that marks the old app version's progress as imported.
constexpr const char* kResumeKey = "ok";
}  // namespace

// The window measures are zero at start, so they must be filled in before anything is laid out
// from them.
float Flag::WIN_W = 0;
float Flag::WIN_H = 0;
float Flag::scaleY = 1.0f;
bool Flag::beSmallPhone = true;
float Flag::scale_change = 1.0f;
float Flag::Len = 0;
engine::Vec2 Flag::vec_delta{0, 0};
int Flag::Y_button = 0;

// On at start, matching what DataLevel reads when no switch was ever stored.
bool Flag::flag_en_music = true;
bool Flag::flag_en_sound = true;
float Flag::scrollPercent = 100.0f;
int Flag::CURRENT_CHARPTER = 1;
int Flag::CURRENT_CHARPTER_RECORD = 1;
bool Flag::flag_has_native = false;
bool Flag::flag_has_pop = false;
int Flag::TIME_OF_FAIL = 0;

bool Flag::flag_mode_move = true;
int Flag::XX_SIZE = 5;
bool Flag::flag_brick_y = false;
int Flag::num_target_score = 0;
int Flag::num_target_brick = 0;
int Flag::num_target_candy0 = 0;
int Flag::num_target_candy1 = 0;
int Flag::num_target_candy2 = 0;
int Flag::num_target_candy3 = 0;
int Flag::num_target_fruit0 = 0;
int Flag::num_target_fruit1 = 0;
int Flag::num_target_cream = 0;
int Flag::num_target_king = 0;
int Flag::num_target_movetime = 0;
bool Flag::be_fruit_type = false;
std::vector<int> Flag::list_fruit_points;
engine::Vec2 Flag::p_Target{0, 0};
engine::Vec2 Flag::p_Target_f0{0, 0};
engine::Vec2 Flag::p_Target_f1{0, 0};

int Flag::num_usr_score = 0;
int Flag::num_usr_score_record = 0;
int Flag::num_usr_brick = 0;
int Flag::num_usr_candy0 = 0;
int Flag::num_usr_candy1 = 0;
int Flag::num_usr_candy2 = 0;
int Flag::num_usr_candy3 = 0;
int Flag::num_usr_fruit0 = 0;
int Flag::num_usr_fruit1 = 0;
int Flag::num_usr_cream = 0;
int Flag::num_usr_king = 0;
int Flag::num_usr_movetime = 0;
float Flag::userprog = 0;
float Flag::step_left = 0;
int Flag::flag_boom_swaptimes = 0;

// Both marks start at -1, because 0 already has a meaning: examine a change, or pieces are
// falling.
int Flag::Flag_En_Check_Crush = CrushCheck::kNothing;
int Flag::Flag_En_Check_Fall = FallCheck::kNothing;
int Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kNone;
bool Flag::FLAG_OTHERS = false;
bool Flag::FLAG_KING_CRUSH_EN = false;
// Starts true, unlike the turn flags around it.
bool Flag::FLAG_TOUCH_SWAP_EN = true;
bool Flag::FLAG_IS_CRUSHING = false;
bool Flag::flag_en_makefall = false;
bool Flag::flag_sp_boomming = false;
bool Flag::flag_sp_making = false;
bool Flag::flag_touch_start = false;

bool Flag::flag_update_target = false;
bool Flag::flag_update_movetime = false;
bool Flag::flag_update_score = false;
bool Flag::flag_update_prog = false;
bool Flag::flag_update_everymove = false;
bool Flag::flag_isgame = false;

// Takes the name of a sheet frame, where getSpriteByTex takes a picture file. A missing frame
// gives null after the warning, so callers must check.
engine::Sprite* Flag::getSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) engine::log("my-warning : %s is not exist.", name.c_str());
    return sprite;
}

engine::Sprite* Flag::getSpriteByTex(const std::string& file) { return engine::Sprite::create(file); }

void Flag::freshMoves() {
    flag_update_everymove = true;
    // Counted in both kinds of level, so it must stay ahead of the return for timed ones.
    ++flag_boom_swaptimes;
    if (!flag_mode_move) return;
    engine::log("shuaxin ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    // Stops at zero: with 1 move left a call gives 0, and a further call leaves it at 0 but still
    // asks for the display update.
    if (num_usr_movetime > 0) --num_usr_movetime;
    flag_update_movetime = true;
}

// Reads false until setResumeFlag has stored a value, so progress counts as not imported on a
// fresh store. Both use the same key.
bool Flag::getResumeFlag() { return engine::Settings::instance().getBool(kResumeKey, false); }

void Flag::setResumeFlag(const bool imported) { engine::Settings::instance().setBool(kResumeKey, imported); }
