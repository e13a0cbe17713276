#pragma once

// The calls into the app's activity: level events, advertisements, rating,
// leaderboard, reward videos and exit. When the activity does not answer, a
// call is skipped and its result is the game's default.
class ADUtil {
public:
    ADUtil() = delete;

    // The activity's class; instance methods run on the object its "getObj" returns.
    static constexpr const char* kActivityClass = "com/plumvex/glimmora2/MainActivity";

    // --- Level events ---
    static void level_start(int chapter, int level);
    static void level_win(int chapter, int level);
    static void level_fail(int chapter, int level);

    // --- Advertisements ---
    // Each shows the screen's advertisement, stores in Flag::flag_has_native whether a
    // native one is up (returned as well) and whether a pop-up came (Flag::flag_has_pop).
    static bool ad_on_loading();
    static bool ad_on_paused_X();
    static bool ad_on_win();
    static bool ad_on_fail();
    // The pop-up advertisement at the end of a dialog; the pop-up is then over.
    static void Show_1_end(int which);
    // Takes the native advertisement away.
    static void native_hide();

    // --- Leaderboard, rating, exit ---
    static void submitScore(int total);
    static void rank();
    static void rate();
    static void MyExit();

    // --- Reward video ---
    static bool can_PlayVideo();
    static void play_Video();

private:
    static bool showAd(const char* method);
};
