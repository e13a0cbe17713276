package com.plumvex.glimmora2;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// The game's activity as the native tests see it: every method the game calls,
// each writing down how it was called and answering what the test set up.
// A call is noted as "S" (static) or "I" (instance, on the object getObj hands
// out; "I?" on any other), then the method, its signature and its arguments.
public class MainActivity {
    private static final MainActivity activity = new MainActivity();
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Integer> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static Object handedOut = activity;

    // --- Set up and read back by the tests ---

    public static void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
        handedOut = activity;
    }

    // What `method` answers; `key` is the method's name, optionally followed by
    // its arguments ("getData_Level 2 7") to answer those alone.
    public static void answer(String key, int value) { answers.put(key, value); }

    public static void throwFrom(String method) { throwing.add(method); }

    // getObj hands out nothing, or something that is not an activity.
    public static void handOutNothing() { handedOut = null; }
    public static void handOutStranger() { handedOut = "not an activity"; }

    // A boolean parameter beside an int one: the number when the flag is set, else its negative.
    public static int echoFlag(boolean flag, int number) {
        note("S", "echoFlag", "(ZI)I", flag ? 1 : 0, number);
        return flag ? number : -number;
    }

    public static String calls() { return String.join("\n", calls); }

    // --- The activity ---

    public static Object getObj() {
        note("S", "getObj", "()Ljava/lang/Object;");
        return handedOut;
    }

    public static void level_start(int chapter, int level) { note("S", "level_start", "(II)V", chapter, level); }
    public static void level_win(int chapter, int level) { note("S", "level_win", "(II)V", chapter, level); }
    public static void level_fail(int chapter, int level) { note("S", "level_fail", "(II)V", chapter, level); }

    public boolean ad_on_loading() { return answerYes(noteHere("ad_on_loading", "()Z")); }
    public boolean ad_on_paused() { return answerYes(noteHere("ad_on_paused", "()Z")); }
    public boolean ad_on_win() { return answerYes(noteHere("ad_on_win", "()Z")); }
    public boolean ad_on_fail() { return answerYes(noteHere("ad_on_fail", "()Z")); }
    public static boolean getPopOccur() { return answerYes(note("S", "getPopOccur", "()Z")); }

    public void ShowPopAd_New_End(int which) { noteHere("ShowPopAd_New_End", "(I)V", which); }
    public void native_hide() { noteHere("native_hide", "()V"); }
    public void submitScore(int total) { noteHere("submitScore", "(I)V", total); }
    public void rank() { noteHere("rank", "()V"); }

    public static void rate() { note("S", "rate", "()V"); }
    public static void MyExit() { note("S", "MyExit", "()V"); }
    public static boolean can_PlayVideo() { return answerYes(note("S", "can_PlayVideo", "()Z")); }
    public static void play_Video() { note("S", "play_Video", "()V"); }

    public static int getData_1_1() { return answerNumber(note("S", "getData_1_1", "()I")); }
    public static int get_Y_Button() { return answerNumber(note("S", "get_Y_Button", "()I")); }
    public static int getData_Level(int chapter, int level) {
        return answerNumber(note("S", "getData_Level", "(II)I", chapter, level), chapter, level);
    }
    public static int getData_BestScore(int chapter, int level) {
        return answerNumber(note("S", "getData_BestScore", "(II)I", chapter, level), chapter, level);
    }

    // --- Bookkeeping ---

    private String noteHere(String method, String signature, int... args) {
        return note(this == activity ? "I" : "I?", method, signature, args);
    }

    private static String note(String kind, String method, String signature, int... args) {
        StringBuilder line = new StringBuilder(kind).append(' ').append(method).append(' ').append(signature);
        for (int arg : args) line.append(' ').append(arg);
        calls.add(line.toString());
        if (throwing.contains(method)) throw new IllegalStateException(method + " is out of order");
        return method;
    }

    private static int answerNumber(String method, int... args) {
        StringBuilder key = new StringBuilder(method);
        for (int arg : args) key.append(' ').append(arg);
        Integer value = answers.get(key.toString());
        if (value == null) value = answers.get(method);
        return value == null ? 0 : value;
    }

    private static boolean answerYes(String method) { return answerNumber(method) != 0; }
}
