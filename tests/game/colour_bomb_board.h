#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "candy_board.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/services/audio.h"
#include "engine/services/files.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "pieces/crush_heng_shu.h"
#include "pieces/crush_king.h"
#include "pieces/crush_king_special.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace gametest {

// The board of CandyBoard for colour bombs: the level cannot be won meanwhile,
// boards are written as the cells that differ from a full board without lines,
// and the king's blasts are counted on the animation layer.
class ColourBombBoard : public CandyBoard {
protected:
    using Cell = std::pair<int, int>;  // (row, col)
    using Held = std::vector<engine::RefPtr<Candy>>;
    static constexpr int kNever = 0;

    void SetUp() override {
        CandyBoard::SetUp();
        auto recorder = std::make_unique<engine::RecordingAudio>();
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        Flag::flag_en_sound = true;
    }

    void TearDown() override {
        engine::Audio::instance().setBackend(nullptr);
        CandyBoard::TearDown();
    }

    // Times the sound effect `file` was played.
    int played(const std::string& file) const {
        int count = 0;
        for (const engine::AudioEvent& event : audio_->events()) {
            count += event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == file ? 1 : 0;
        }
        return count;
    }

    void setBoard(const std::string& grid) {
        CandyBoard::setBoard(grid);
        Flag::num_target_score = 100'000'000;  // out of reach, within the score bar's arithmetic
        Flag::num_usr_king = 0;
    }

    // Nine lines of candies with no line of three, with `pieces` put in. Each
    // colour but blue stands in 18 or 20 cells.
    static std::string fullBoard(const std::vector<std::pair<Cell, std::string>>& pieces = {}) {
        std::vector<std::vector<std::string>> tokens(GameScene::kLines);
        for (int line = 0; line < GameScene::kLines; ++line) {
            const char* const pattern = line % 2 == 0 ? "GRYPGRYPG" : "YPGRYPGRY";
            for (int row = 0; row < GameScene::kLines; ++row) {
                tokens[static_cast<std::size_t>(line)].push_back(std::string(1, pattern[row]));
            }
        }
        for (const auto& [cell, token] : pieces) {
            tokens[static_cast<std::size_t>(8 - cell.second)][static_cast<std::size_t>(cell.first)] = token;
        }
        std::string grid;
        for (const auto& line : tokens) {
            for (const std::string& token : line) grid += token + " ";
            grid += "\n";
        }
        return grid;
    }

    // The cells whose candy has `colour`, in cell-index order (top line first, left to right).
    static std::vector<Cell> cellsOfColour(const int colour) {
        std::vector<Cell> cells;
        for (int k = 0; k < 81; ++k) {
            const int row = k % 9;
            const int col = 8 - k / 9;
            if (at(row, col) && at(row, col)->color == colour) cells.push_back({row, col});
        }
        return cells;
    }

    static Held hold(const std::vector<Cell>& cells) {
        Held held;
        for (const auto& [row, col] : cells) {
            EXPECT_NE(at(row, col), nullptr) << "no candy at " << row << "," << col;
            held.emplace_back(at(row, col));
        }
        return held;
    }

    static Held holdBoard() {
        Held held;
        for (Candy* candy : GameScene::list_Candy) held.emplace_back(candy);
        return held;
    }

    // The points every crushed candy of `candies` scored, each once; kings score nothing.
    static int pointsOfCrushed(const Held& candies) {
        static constexpr int kPoints[] = {80, 140, 200, 260, 320};
        int points = 0;
        for (const auto& candy : candies) {
            const bool scores = candy->type != Candy::kKing && candy->color >= 0 && candy->color <= 4;
            if (candy->isBomming && scores) points += kPoints[candy->color];
        }
        return points;
    }

    template <class Blast>
    static int running() {
        int count = 0;
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            count += dynamic_cast<Blast*>(child) ? 1 : 0;
        }
        return count;
    }

    static int blastNodes() {
        return running<Crush_HengShu>() + running<Crush_Bomb>() + running<Crush_King>() + running<Crush_KingSpecial>();
    }

    static Crush_King* theKing() {
        for (engine::Node* child : GameScene::layerAnimation->getChildren()) {
            if (auto* king = dynamic_cast<Crush_King*>(child)) return king;
        }
        return nullptr;
    }

    // Steps until `done` holds, at most `frames`; the frames it took, or kNever.
    template <class Done>
    static int stepUntil(Done done, const int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            step(1);
            if (done()) return frame;
        }
        return kNever;
    }

    // The board was handed back: a turn has ended since `turnsEnded` had, with
    // no blast left running and nothing moving.
    bool settled(const int turnsEnded) const {
        return blastNodes() == 0 && !Flag::flag_sp_boomming && !Candy::hasMoving() &&
               linesContaining("Crush finally over!") > turnsEnded;
    }

    int linesContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log().lines()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // A timeline of `frames` frames at csb_effect1/<name>, where the game looks first.
    static void writeEffect(const std::string& name, const int frames) {
        const std::filesystem::path folder = std::filesystem::path(engine::Files::instance().searchPaths().front()) /
                                             "csb_effect1";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << "csb 1\nframes " << frames << "\nnode glow - empty\n";
    }

private:
    engine::RecordingAudio* audio_ = nullptr;
};

}  // namespace gametest
