#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The game-wide state every part of the game reads and writes: screen metrics,
// settings, the level's goals and progress, the turn-cycle flags and the display
// refresh requests. An event sets a flag here; the owner of the reaction clears it.
class Flag {
public:
    Flag() = delete;

    // --- Screen metrics and board placement ---
    static float WIN_W;
    static float WIN_H;
    static float scaleY;
    static bool beSmallPhone;
    static float scale_change;
    static float Len;
    static engine::Vec2 vec_delta;
    static int Y_button;

    // --- Settings and app-wide values (they survive from level to level) ---
    static bool flag_en_music;
    static bool flag_en_sound;
    static float scrollPercent;
    static int CURRENT_CHARPTER;
    static int CURRENT_CHARPTER_RECORD;
    static bool flag_has_native;
    static bool flag_has_pop;
    static int TIME_OF_FAIL;

    // --- Level definition, filled from the level file ---
    static bool flag_mode_move;
    static int XX_SIZE;
    static bool flag_brick_y;
    static int num_target_score;
    static int num_target_brick;
    static int num_target_candy0;
    static int num_target_candy1;
    static int num_target_candy2;
    static int num_target_candy3;
    static int num_target_fruit0;
    static int num_target_fruit1;
    static int num_target_cream;
    static int num_target_king;
    static int num_target_movetime;
    static bool be_fruit_type;
    static std::vector<int> list_fruit_points;
    static engine::Vec2 p_Target;
    static engine::Vec2 p_Target_f0;
    static engine::Vec2 p_Target_f1;

    // --- Level progress counters ---
    static int num_usr_score;
    static int num_usr_score_record;
    static int num_usr_brick;
    static int num_usr_candy0;
    static int num_usr_candy1;
    static int num_usr_candy2;
    static int num_usr_candy3;
    static int num_usr_fruit0;
    static int num_usr_fruit1;
    static int num_usr_cream;
    static int num_usr_king;
    static int num_usr_movetime;
    static float userprog;
    static float step_left;
    static int flag_boom_swaptimes;

    // --- Turn-cycle state ---
    static int Flag_En_Check_Crush;   // a CrushCheck value (play/check_marks.h)
    static int Flag_En_Check_Fall;    // a FallCheck value (play/check_marks.h)
    static int FLAG_SWAPCRSUH_OCCUR;  // a SwapOutcome value (play/swap_outcome.h)
    static bool FLAG_OTHERS;
    static bool FLAG_KING_CRUSH_EN;
    static bool FLAG_TOUCH_SWAP_EN;
    static bool FLAG_IS_CRUSHING;
    static bool flag_en_makefall;
    static bool flag_sp_boomming;
    static bool flag_sp_making;
    static bool flag_touch_start;

    // --- Display refresh requests ---
    static bool flag_update_target;
    static bool flag_update_movetime;
    static bool flag_update_score;
    static bool flag_update_prog;
    static bool flag_update_everymove;
    static bool flag_isgame;

    // A sprite of the loaded sheets' frame `name`; null (and a warning) when missing.
    static engine::Sprite* getSprite(const std::string& name);
    // A sprite showing the picture file `file`; null when the file is missing.
    static engine::Sprite* getSpriteByTex(const std::string& file);
    // Books one counted player move.
    static void freshMoves();
    // Whether the saved data of the earlier app version has been imported.
    static bool getResumeFlag();
    static void setResumeFlag(bool imported);

    // --- Score bar and stars (play/flag_progress.cpp) ---
    // Recomputes userprog from the score; the bar advances band by band.
    static float getUserProg();
    // Stars 1..3 of a won level, from userprog and step_left.
    static int getStarRate();

    // --- Sound and music (play/flag_sound.cpp) ---
    // Plays effect `id` (a Sound value, play/sound_id.h) unless sound is switched off;
    // an id outside the table plays nothing.
    static void playSound(int id);
    // (Re)starts the looping background music; callers check flag_en_music.
    static void playMusic(int track);
    static void stopMusic();
    // Button feedback: a short pulse and a click; nothing while the node is busy.
    static void pressedAction(engine::Node* node);

    // --- Answers of the app's activity (services/flag_activity.cpp) ---
    // Nonzero when the earlier app version left progress behind.
    static int getData_1_1();
    // The native-ad button line in device pixels.
    static int get_Y_Button();
    // Old record of a level: stars 0..3, 4 = locked.
    static int getData_Level(int chapter, int level);
    static int getData_BestScore(int chapter, int level);
};
