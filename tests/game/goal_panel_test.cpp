/*
 * Checks the goal panel that LabelTarget::makeBMF builds: which goals get an icon, where icons,
 * counts and ticks stand, and what a redraw changes. The nine amounts are passed in, 0 meaning an
 * unused goal, while the mode, the score to reach and the player's progress come from Flag's
 * static members, so a test sets those before it makes or steps a panel. Counts change only after
 * flag_update_target is raised and the director steps a frame. GoalPanel works with made-up
 * picture sizes, and GoalPanelWithFonts adds the real assets to measure text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/services/files.h"
#include "engine/widgets/label.h"
#include "hud_fixture.h"
#include "labels/label_target.h"
#include "state/flag.h"

namespace {

using Goals = std::array<int, LabelTarget::kGoalCount>;  // in goal order: brick, candy0..3, fruit0, fruit1, cream, king

constexpr engine::Size kPanel{200, 60};
constexpr engine::Vec2 kPlace{300, 700};

class GoalPanel : public gametest::HudTest {
protected:
    LabelTarget* makePanel(const Goals& goals, const bool inGame, engine::Node* parent = nullptr) {
        // The mode is not an argument of makeBMF, so it has to be in Flag before the panel is
        // made.
        Flag::flag_isgame = inGame;
        // The place stands between fruit0 and fruit1 in the argument list, so the last three goals
        // follow it. A slip here would still compile as long as the types match, and would show
        // the wrong goals.
        return LabelTarget::makeBMF(parent ? parent : scene(), kPanel, goals[0], goals[1], goals[2], goals[3], goals[4],
                                    goals[5], kPlace, goals[6], goals[7], goals[8]);
    }

    // The goals that got an icon, left to right, with the icon's x as a share of the panel.
    static std::vector<std::pair<int, float>> shownGoals(const LabelTarget* panel) {
        std::vector<std::pair<int, float>> shown;
        for (int goal = 0; goal < LabelTarget::kGoalCount; ++goal) {
            if (const engine::Sprite* icon = panel->getIcon(goal)) {
                // Dividing by the width makes the result independent of the panel's size: an icon
                // at x = 100 on the 200 wide panel is reported as 0.5.
                shown.emplace_back(goal, icon->getPositionX() / kPanel.width);
            }
        }
        return shown;
    }
};

// The value is negative so that it cannot be mistaken for a share between 0 and 1.
constexpr float kFitted = -1;  // spread over the panel by the fitting, not at a fixed share

struct ShownCase {
    const char* name;
    Goals goals;
    std::vector<std::pair<int, float>> shown;
};

TEST_F(GoalPanel, ShowsOnlyTheUsedGoalsInGoalOrderAtTheirSharesOfTheWidth) {
    using G = LabelTarget;
    const std::vector<ShownCase> cases = {
        {"one", {0, 0, 0, 12, 0, 0, 0, 0, 0}, {{G::kCandy2, 0.5f}}},
        {"bricks and cream", {20, 0, 0, 0, 0, 0, 0, 9, 0}, {{G::kBrick, 0.35f}, {G::kCream, 0.65f}}},
        {"three", {0, 5, 0, 0, 0, 2, 0, 0, 1}, {{G::kCandy0, 0.2f}, {G::kFruit0, 0.5f}, {G::kKing, 0.8f}}},
        // Four and more would stick out at their first places: they are spread to fit, in order.
        {"four",
         {0, 0, 3, 0, 4, 0, 1, 0, 2},
         {{G::kCandy1, kFitted}, {G::kCandy3, kFitted}, {G::kFruit1, kFitted}, {G::kKing, kFitted}}},
        {"five",
         {1, 1, 1, 1, 1, 0, 0, 0, 0},
         {{G::kBrick, kFitted},
          {G::kCandy0, kFitted},
          {G::kCandy1, kFitted},
          {G::kCandy2, kFitted},
          {G::kCandy3, kFitted}}},
        {"none", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const ShownCase& c : cases) {
        const LabelTarget* panel = makePanel(c.goals, true);
        const std::vector<std::pair<int, float>> shown = shownGoals(panel);
        // Stops the test on a different number of icons, because the loop below uses one index for
        // both lists.
        ASSERT_EQ(shown.size(), c.shown.size()) << c.name;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.shown[i].first) << c.name;
            // The marker is copied and never computed, so an exact comparison of floats finds it.
            if (c.shown[i].second != kFitted) {
                EXPECT_NEAR(shown[i].second, c.shown[i].second, 1e-5) << c.name;
            }
            // This also covers the fitted rows, where no share is given: each icon must still
            // stand to the right of the one before it.
            if (i > 0) {
                EXPECT_GT(shown[i].second, shown[i - 1].second) << c.name;
            }
            EXPECT_FLOAT_EQ(panel->getIcon(shown[i].first)->getPositionY(), 0.5f * kPanel.height) << c.name;
        }
        // The expected sum is the nine goals less the zeros: "bricks and cream" has seven zeros,
        // so the log must hold "target sum : 2".
        EXPECT_TRUE(log().contains("target sum : " +
                                   std::to_string(c.goals.size() - std::count(c.goals.begin(), c.goals.end(), 0))))
            << c.name;
    }
}

TEST_F(GoalPanel, ThePanelIsCentredOnItsPlaceWithItsSize) {
    const LabelTarget* panel = makePanel({0, 3, 0, 0, 0, 0, 0, 0, 0}, true);
    EXPECT_EQ(panel->getParent(), scene());
    EXPECT_EQ(panel->getContentSize(), kPanel);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), kPlace);
    EXPECT_EQ(panel->getNumTarget(), 1);
    EXPECT_EQ(panel->getIndex(LabelTarget::kCandy0), 0);
    // The king is not asked for here, and its expected index is 1, one past the only used goal at
    // 0.
    EXPECT_EQ(panel->getIndex(LabelTarget::kKing), 1);
}

TEST_F(GoalPanel, IconPlacesForEveryCountAndNoneForNoIcon) {
    const engine::Size size(100, 40);
    // Two icons stand at 0.35 and 0.65 of the width and at half the height: 35 and 65 of 100, and
    // 20 of 40.
    EXPECT_EQ(LabelTarget::getPoints(2, size), (std::vector<engine::Vec2>{{35, 20}, {65, 20}}));
    EXPECT_EQ(LabelTarget::getPoints(4, size).size(), 4u);
    EXPECT_EQ(LabelTarget::getPoints(5, size).size(), 5u);
    // Nine icons get nine equal slots, each icon in the middle of its slot. The last one is at (2
    // * 8 + 1) / 18 of the width, about 94.4 of 100.
    EXPECT_NEAR(LabelTarget::getPoints(9, size)[8].x, 100 * 17.0f / 18, 1e-4);
    for (const int count : {0, -1}) EXPECT_TRUE(LabelTarget::getPoints(count, size).empty()) << count;
}

// Icons are as tall as the candy picture at 0.4 in play and 0.8 in the goal
// dialog (the brick 0.85 of that); counts sit at the icon's right edge.
TEST_F(GoalPanel, TheTwoLayoutsDifferInIconHeightAndCountScale) {
    struct Case {
        bool inGame;
        float iconHeight;
        float countScale;
    };
    // The candy frames are 60 high, so 0.4 gives 24 in play and 0.8 gives 48 in the dialog. The
    // brick picture is 64 high but must come out at 0.85 * 24 = 20.4 in play, which is why heights
    // are compared and not scales.
    for (const Case& c : {Case{true, 24, 0.65f}, Case{false, 48, 0.9f}}) {
        const LabelTarget* panel = makePanel({10, 0, 7, 0, 0, 0, 0, 0, 0}, c.inGame);
        const engine::Sprite* brick = panel->getIcon(LabelTarget::kBrick);
        const engine::Sprite* candy = panel->getIcon(LabelTarget::kCandy1);
        ASSERT_TRUE(brick && candy);
        EXPECT_FLOAT_EQ(candy->getContentSize().height * candy->getScale(), c.iconHeight);
        EXPECT_FLOAT_EQ(brick->getContentSize().height * brick->getScale(), 0.85f * c.iconHeight);

        const engine::Label* candyCount = panel->getCountText(LabelTarget::kCandy1);
        const engine::Label* brickCount = panel->getCountText(LabelTarget::kBrick);
        ASSERT_TRUE(candyCount && brickCount);
        EXPECT_EQ(candyCount->getParent(), candy);
        EXPECT_EQ(candyCount->getString(), "7");
        EXPECT_EQ(brickCount->getString(), "10");
        EXPECT_EQ(candyCount->getFontFile(), "fnt/d.fnt");
        // The count is a child of the icon and inherits its scale, so the product is the size seen
        // on the panel. In play the candy has scale 0.4, and the count needs a scale of its own of
        // 0.65 / 0.4 = 1.625.
        EXPECT_FLOAT_EQ(candyCount->getScale() * candy->getScale(), c.countScale);
        EXPECT_FLOAT_EQ(brickCount->getScale() * brick->getScale(), c.countScale);
        // Positions are in the icon's unscaled space, so they are the same in both layouts: x is
        // the picture's full width, 60 for the candy and 64 for the brick.
        EXPECT_EQ(candyCount->getPosition(), engine::Vec2(60, 6));
        EXPECT_EQ(brickCount->getPosition(), engine::Vec2(64, 0.0575f * 64));
    }
}

TEST_F(GoalPanel, CountsShowWhatIsLeftAndAReachedGoalShowsATick) {
    // The targets go into Flag as well as into the call, and the two must agree: the redraw shows
    // what is left of them.
    Flag::num_target_candy0 = 10;
    Flag::num_target_cream = 4;
    const LabelTarget* panel = makePanel({0, 10, 0, 0, 0, 0, 0, 4, 0}, true);
    Flag::num_usr_candy0 = 3;
    Flag::num_usr_cream = 4;
    director().step(1);
    EXPECT_EQ(panel->getCountText(LabelTarget::kCandy0)->getString(), "10") << "no request, no redraw";

    Flag::flag_update_target = true;
    director().step(1);
    // The panel takes the request back once it is served, so one request gives one redraw.
    EXPECT_FALSE(Flag::flag_update_target);
    // 10 asked less 3 collected leaves 7.
    EXPECT_EQ(panel->getCountText(LabelTarget::kCandy0)->getString(), "7");
    EXPECT_TRUE(panel->getCountText(LabelTarget::kCandy0)->isVisible());
    EXPECT_EQ(panel->getTick(LabelTarget::kCandy0), nullptr);

    const engine::Label* cream = panel->getCountText(LabelTarget::kCream);
    const engine::Sprite* tick = panel->getTick(LabelTarget::kCream);
    EXPECT_FALSE(cream->isVisible()) << "a goal met exactly shows no 0";
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->getParent(), panel->getIcon(LabelTarget::kCream));
    EXPECT_EQ(tick->getPosition(), cream->getPosition());
    EXPECT_FLOAT_EQ(tick->getScale() * panel->getIcon(LabelTarget::kCream)->getScale(), 0.7f);

    // With 6 of 4 the remainder would be -2. The goal must stay ticked, and the second redraw must
    // not add another tick.
    Flag::num_usr_cream = 6;  // more than asked
    Flag::flag_update_target = true;
    director().step(1);
    EXPECT_EQ(panel->getTick(LabelTarget::kCream), tick) << "one tick per goal";
    // The two children are the hidden count and the single tick.
    EXPECT_EQ(panel->getIcon(LabelTarget::kCream)->getChildrenCount(), 2u);
}

TEST_F(GoalPanel, OnlyThePlayLayersPanelTellsFruitWhereToFly) {
    engine::Node* hud = addNode();
    // The offset parent makes local and world coordinates differ, so a target point left in the
    // parent's space would fail below.
    hud->setPosition(10, 20);
    // The dialog's panel is made first, while the points are still at the zero set by the fixture;
    // made second, it could not be told apart from the play panel's writes.
    makePanel({0, 0, 0, 0, 0, 3, 2, 0, 0}, false, hud);
    EXPECT_EQ(Flag::p_Target_f0, engine::Vec2(0, 0));
    EXPECT_EQ(Flag::p_Target_f1, engine::Vec2(0, 0));

    makePanel({0, 0, 0, 0, 0, 3, 2, 0, 0}, true, hud);
    // The panel is anchored at its centre, so its lower left corner is the place less half the
    // size, plus the parent's offset: (300 - 100 + 10, 700 - 30 + 20) = (210, 690). The two fruits
    // are then expected at (280, 720) and (340, 720).
    const engine::Vec2 corner = kPlace - engine::Vec2(kPanel.width / 2, kPanel.height / 2) + engine::Vec2(10, 20);
    EXPECT_EQ(Flag::p_Target_f0, corner + engine::Vec2(0.35f * kPanel.width, 0.5f * kPanel.height));
    EXPECT_EQ(Flag::p_Target_f1, corner + engine::Vec2(0.65f * kPanel.width, 0.5f * kPanel.height));
}

TEST_F(GoalPanel, MissingIconsAreReportedAndTheRestIsShown) {
    // Drops the frames that the fixture registered, so that candy0 is the only icon that can be
    // found.
    engine::SpriteFrameCache::instance().removeAll();
    engine::Texture* sheet = engine::Texture::create("one-icon.png", "", 64, 64);
    engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 60, 60)),
                                                        "candy0.png");
    const LabelTarget* panel = makePanel({0, 4, 0, 0, 0, 0, 0, 5, 0}, true);
    EXPECT_TRUE(log().contains("my-warning : cream5.png is not exist."));
    EXPECT_NE(panel->getIcon(LabelTarget::kCandy0), nullptr);
    // The missing cream still counts as a goal: candy0 stands at 0.35, the first of two places,
    // and not at 0.5 as it would alone.
    EXPECT_NEAR(panel->getIcon(LabelTarget::kCandy0)->getPositionX(), 0.35f * kPanel.width, 1e-4);
    EXPECT_EQ(panel->getIcon(LabelTarget::kCream), nullptr);

    Flag::num_target_cream = 5;
    // A redraw has to get past the goal without an icon and still clear the request.
    Flag::flag_update_target = true;
    director().step(1);
    EXPECT_FALSE(Flag::flag_update_target);
}

// With the real fonts, so that counts and the score line have their widths.
class GoalPanelWithFonts : public GoalPanel {
protected:
    void SetUp() override {
        // The base goes first because it puts the picture folder on the search path; the assets
        // are then added behind it. HudArt restores the paths it saved earlier, so this folder
        // goes too when the art is released.
        GoalPanel::SetUp();
        std::vector<std::string> paths = engine::Files::instance().searchPaths();
        paths.push_back(GLIMMORA_BUILD_ASSETS);
        engine::Files::instance().setSearchPaths(paths);
    }

    LabelTarget* makeSized(const Goals& goals, const bool inGame, const engine::Size size) {
        Flag::flag_isgame = inGame;
        return LabelTarget::makeBMF(scene(), size, goals[0], goals[1], goals[2], goals[3], goals[4], goals[5], kPlace,
                                    goals[6], goals[7], goals[8]);
    }

    // A child's box in the panel's own space.
    static engine::Rect boxInPanel(const LabelTarget* panel, const engine::Node* node) {
        // The box is in the space of the node's parent, which for a count is the scaled icon.
        // Converting both corners through world space carries that scale into the width and
        // height.
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 low = panel->convertToNodeSpace(parent->convertToWorldSpace(box.origin));
        const engine::Vec2 high = panel->convertToNodeSpace(
            parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height)));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

TEST_F(GoalPanelWithFonts, TheScoreToReachIsWrittenInGroupsOfThree) {
    // Groups are counted from the right, so the first one may be shorter, and a negative score is
    // written as 0.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Reach 0"},          {999, "Reach 999"},           {1000, "Reach 1 000"},
        {12600, "Reach 12 600"}, {1234567, "Reach 1 234 567"}, {-5, "Reach 0"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(LabelTarget::scoreText(score), text) << score;
}

TEST_F(GoalPanelWithFonts, AScoreOnlyLevelShowsTheScoreAloneInTheMiddle) {
    // The score is not an argument either: the panel takes it from Flag when it is made.
    Flag::num_target_score = 12600;
    for (const bool inGame : {true, false}) {
        const LabelTarget* panel = makePanel({0, 0, 0, 0, 0, 0, 0, 0, 0}, inGame);
        const engine::Label* score = panel->getScoreText();
        ASSERT_NE(score, nullptr) << inGame;
        EXPECT_EQ(score->getString(), "Reach 12 600");
        EXPECT_EQ(score->getFontFile(), "fnt/words.fnt");
        EXPECT_EQ(score->getPosition(), engine::Vec2(0.5f * kPanel.width, 0.5f * kPanel.height));
        const engine::Rect box = boxInPanel(panel, score);
        // Without glyphs the box would be empty and the two bounds below would prove little.
        EXPECT_GT(box.size.width, 0) << "the words font has the letters";
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), kPanel.width);
    }
    Flag::num_target_score = 0;
    EXPECT_EQ(makePanel({0, 3, 0, 0, 0, 0, 0, 0, 0}, true)->getScoreText(), nullptr) << "no target, no line";
}

// From one goal to all nine, in the HUD's, the goal dialog's and a small
// panel: the score line runs above the icons, and icons and counts stay inside
// the panel without running into each other.
TEST_F(GoalPanelWithFonts, EveryGoalFitsInsideThePanelBesideTheScore) {
    Flag::num_target_score = 12600;
    const engine::Size sizes[] = {{177, 48}, {288, 86.8f}, {200, 60}};
    for (const engine::Size size : sizes) {
        for (const bool inGame : {true, false}) {
            for (int used = 1; used <= LabelTarget::kGoalCount; ++used) {
                Goals goals{};
                // The used goals are the first ones, without gaps, so the loop below can expect an
                // icon for each index under the limit. Each count has two digits.
                for (int goal = 0; goal < used; ++goal) goals[static_cast<std::size_t>(goal)] = 40;
                const LabelTarget* panel = makeSized(goals, inGame, size);
                const std::string name = std::to_string(used) + " goals on " + std::to_string(int(size.width)) +
                                         (inGame ? " in play" : " in the dialog");
                const engine::Rect line = boxInPanel(panel, panel->getScoreText());
                EXPECT_GE(line.minX(), 0) << name;
                EXPECT_LE(line.maxX(), size.width) << name;
                // Starting left of the panel lets the first goal pass the neighbour checks.
                float lastIconRight = -1;
                float lastCountRight = -1;
                for (int goal = 0; goal < used; ++goal) {
                    const engine::Sprite* icon = panel->getIcon(goal);
                    ASSERT_NE(icon, nullptr) << name << " goal " << goal;
                    const engine::Rect iconBox = boxInPanel(panel, icon);
                    const engine::Rect countBox = boxInPanel(panel, panel->getCountText(goal));
                    // The count sits at the icon's right edge, so the icon sets the left limit of
                    // the pair and the count the right one.
                    EXPECT_GE(iconBox.minX(), 0) << name << " goal " << goal;
                    EXPECT_LE(countBox.maxX(), size.width) << name << " goal " << goal;
                    // The 0.01 allows for rounding in the conversions to world space and back.
                    EXPECT_LE(iconBox.maxY(), line.minY() + 0.01f) << name << " goal " << goal << " under the line";
                    EXPECT_GE(iconBox.minX(), lastIconRight - 0.01f) << name << " goal " << goal;
                    EXPECT_GE(countBox.minX(), lastCountRight - 0.01f) << name << " goal " << goal;
                    lastIconRight = iconBox.maxX();
                    lastCountRight = countBox.maxX();
                }
                // Each of the 3 * 2 * 9 = 54 panels is taken out before the next is made, so they
                // do not pile up in the scene. The pointer must not be used after this.
                panel->getParent()->removeChild(const_cast<LabelTarget*>(panel));
            }
        }
    }
}

}  // namespace
