#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

// Reads the level files "data<chapter>/data<level>.txt". Line i of a file is
// section i: a 13-character tag, an opening bracket, the body, a closing bracket.
//
// A file that breaks the format is never trusted: the reader that meets the
// fault logs one line naming the file, the line and the fault, delivers the
// defaults (no goals, empty lists) and leaves the message in lastError().
class Tools_ReadWrite {
public:
    Tools_ReadWrite() = delete;

    // --- Text functions ---
    static std::string getLvString(int level);                             // whole file of (GAME_CHARPTER, level)
    static std::string getTypeString(const std::string& text, int index);  // line `index`
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    static void trim(std::string& text);  // removes every space
    static std::string delStr(const std::string& text, const std::string& part);
    static int getIntAfterStr(const std::string& text, int a, int b);
    static std::string getStringOfBrace(const std::string& text, int n);
    static engine::Vec2 getVec2(std::string text);
    static std::vector<int> getDataFromString(const std::string& text);

    // --- Section readers ---
    static void getData_Target(int level);                        // line 0: the goals, into Flag
    static void getData_Barrier(int level);                       // line 1: the blocker lists of GameScene
    static std::vector<int> getData_Invisible(int level);         // line 2
    static std::vector<engine::Vec2> getData_Door(int level);     // line 3: (entry, exit)
    static std::vector<int> getData_Stick(int level, int group);  // line 4: 1 right, 2 bottom
    static std::vector<int> getData_Distop(int level);            // line 5
    static std::vector<engine::Vec2> getData_Timer(int level);    // line 6: (cell, moves)

    // While one is alive, the readers take a level file as it was when the
    // first of them read it, not again for each line: a level's set-up reads
    // its file once, and the next set-up sees what was written in between.
    class OneReading {
    public:
        OneReading();
        ~OneReading();
        OneReading(const OneReading&) = delete;
        OneReading& operator=(const OneReading&) = delete;
    };

    // Why the last section read failed; empty when it succeeded.
    static const std::string& lastError();
    // "data<chapter>/data<level>.txt" for the current chapter.
    static std::string levelFileName(int level);
};
