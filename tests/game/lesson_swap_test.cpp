#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/cube.h"
#include "dialogs/dialog_guide.h"
#include "dialogs/dialog_target.h"
#include "engine/base/ref.h"
#include "level_dialog_stage.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "pieces/tools.h"
#include "pieces/verdict.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

// What a lesson's swap is to make, by the text of its hint.
enum class Makes { Line, Striped, Wrapped, ColourBomb, SpecialPair };

struct Lesson {
    int level;
    int first;  // the pulsing pair the overlay swaps
    int partner;
    int direction;  // the swipe that drags the first cell's copy onto its partner
    Makes makes;
};

std::string nameOf(const Makes makes) {
    switch (makes) {
        case Makes::Line: return "a line of three";
        case Makes::Striped: return "a striped candy";
        case Makes::Wrapped: return "a wrapped bomb";
        case Makes::ColourBomb: return "a colour bomb";
        case Makes::SpecialPair: return "a blast of the two specials";
    }
    return "";
}

bool isSpecial(const Candy* candy) { return candy && candy->type >= Candy::kStripedHeng && candy->type <= Candy::kKing; }

std::vector<Candy*> boardCandies() {
    std::vector<Candy*> candies;
    for (int k = 0; k < 81; ++k) {
        const Cube* cube = GameScene::getCube(k);
        if (cube && cube->isExist() && GameScene::array_candy[cube->row][cube->col]) {
            candies.push_back(GameScene::array_candy[cube->row][cube->col]);
        }
    }
    return candies;
}

int crushedOfGoalColours() {
    return Flag::num_usr_candy0 + Flag::num_usr_candy1 + Flag::num_usr_candy2 + Flag::num_usr_candy3;
}

// The first five levels of chapter 1, opened from the level files the game
// ships with, their lesson's swap played through the overlay.
class LessonSwap : public gametest::LevelDialogStage, public ::testing::WithParamInterface<Lesson> {
protected:
    void TearDown() override {
        DialogTarget::flag_over = false;
        GameSwap::flag_swap = false;
        LevelDialogStage::TearDown();
    }

    void writeShippedLevel(const int level) const {
        std::ifstream in(std::string(GLIMMORA_ASSETS) + "/data1/data" + std::to_string(level) + ".txt");
        gametest::LevelText text;
        text.lines.clear();
        for (std::string line; std::getline(in, line);) text.lines.push_back(line);
        ASSERT_EQ(text.lines.size(), 7u) << "the shipped level 1-" << level;
        writeLevel(1, level, text);
    }
};

// Each lesson's swap makes what its hint promises, at the swapped pair, and
// leaves the level to be played on: no lesson is won by its own swap and
// whatever that swap sets falling.
TEST_P(LessonSwap, TheSwapMakesWhatTheHintSaysAndThePlayerPlaysOn) {
    const Lesson& lesson = GetParam();
    SCOPED_TRACE("level 1-" + std::to_string(lesson.level) + ", " + nameOf(lesson.makes));
    writeShippedLevel(lesson.level);
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(1, lesson.level, seed);
        ASSERT_NE(GameScene::dialogGuide, nullptr);
        ASSERT_TRUE(player_.closeGoalDialog());
        ASSERT_TRUE(GameScene::dialogGuide && GameScene::dialogGuide->isVisible());
        const int budget = Flag::num_usr_movetime;

        // Held, so no piece made after the swap can take the place of one before it.
        std::vector<engine::RefPtr<Candy>> before;
        for (Candy* candy : boardCandies()) before.emplace_back(candy);
        const auto isNew = [&](const Candy* candy) {
            return std::none_of(before.begin(), before.end(), [&](const auto& old) { return old.get() == candy; });
        };
        const std::vector<Candy*> pairSpecials = {candyAt(lesson.first), candyAt(lesson.partner)};

        const Cube* first = cell(lesson.first);
        ASSERT_TRUE(player_.swipe(first->row, first->col, lesson.direction));
        ASSERT_EQ(GameScene::dialogGuide, nullptr) << "the overlay took the drag";

        // The pieces the swap's own crush leaves: those of the first frame that shows a new piece.
        bool anyNew = false;
        std::vector<std::pair<int, int>> specialsMade;  // (cell, type)
        ASSERT_TRUE(stepUntil([&] {
            for (int k = 0; k < 81; ++k) {
                const Candy* candy = candyAt(k);
                if (!candy || !cell(k)->isExist() || !isNew(candy)) continue;
                anyNew = true;
                if (isSpecial(candy)) specialsMade.emplace_back(k, candy->type);
            }
            return anyNew;
        }));
        switch (lesson.makes) {
            case Makes::Line:
                EXPECT_TRUE(specialsMade.empty()) << "the first new pieces are the refill's";
                EXPECT_EQ(crushedOfGoalColours(), 3) << "three candies of one colour, nothing more yet";
                break;
            case Makes::Striped:
            case Makes::Wrapped:
            case Makes::ColourBomb: {
                ASSERT_EQ(specialsMade.size(), 1u);
                const auto [k, type] = specialsMade.front();
                if (lesson.makes == Makes::Striped) {
                    EXPECT_TRUE(type == Candy::kStripedHeng || type == Candy::kStripedShu) << type;
                } else {
                    EXPECT_EQ(type, lesson.makes == Makes::Wrapped ? Candy::kBomb : Candy::kKing);
                }
                EXPECT_TRUE(k == lesson.first || k == lesson.partner) << "made in cell " << k;
                break;
            }
            case Makes::SpecialPair: break;
        }

        ASSERT_TRUE(player_.settle());
        if (lesson.makes == Makes::SpecialPair) {
            const std::vector<Candy*> left = boardCandies();
            for (const Candy* special : pairSpecials) {
                ASSERT_TRUE(isSpecial(special));
                EXPECT_EQ(std::count(left.begin(), left.end(), special), 0) << "both specials went off";
            }
            // Far more than either special alone: a striped candy clears one line of nine.
            EXPECT_GT(crushedOfGoalColours(), 27);
        }
        EXPECT_TRUE(player_.ended() == host::LevelPlayer::Ended::No) << "the lesson's swap ended the level";
        EXPECT_EQ(Tools::Checker_GameState(), Verdict::kPlayOn);
        EXPECT_EQ(Flag::num_usr_movetime, budget - 1);
        EXPECT_GT(Flag::num_usr_movetime, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, LessonSwap,
                         ::testing::Values(Lesson{1, 49, 40, gametest::kUp, Makes::Line},
                                           Lesson{2, 57, 48, gametest::kUp, Makes::Striped},
                                           Lesson{3, 48, 39, gametest::kUp, Makes::Wrapped},
                                           Lesson{4, 67, 58, gametest::kUp, Makes::ColourBomb},
                                           Lesson{5, 10, 11, gametest::kRight, Makes::SpecialPair}),
                         [](const ::testing::TestParamInfo<Lesson>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
