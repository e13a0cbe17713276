/*
 * Builds a row of goal icons with their counts, plus an optional score line, and keeps the counts
 * current. The size and counts must be set before the layout runs, because it reads both. The
 * score line comes first, since its height decides what is left for the icons; then each icon
 * takes its slot, and the finished row is fitted to the panel. Later updates touch only counts and
 * ticks, working from the target and collected numbers in Flag. In game the layout also publishes
 * the world points that fruit fly to.
 */
#include "labels/label_target.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/label.h"
#include "labels/label_common.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

constexpr const char* kFont = "fnt/d.fnt";
constexpr const char* kTickPicture = "bingo.png";
constexpr const char* kIconMeasure = "candy0.png";  // every icon is as tall as this candy, scaled
constexpr float kIconScaleInGame = 0.4f;
constexpr float kIconScaleInDialog = 0.8f;
constexpr float kBrickHeight = 0.85f;  // of the icon height
constexpr float kCountHeight = 0.1f;   // of the icon's own height
constexpr float kBrickCountHeight = 0.0575f;
constexpr float kCountScaleInGame = 0.65f;  // on screen
constexpr float kCountScaleInDialog = 0.9f;
constexpr float kTickScale = 0.7f;  // on screen
constexpr const char* kWordsFont = "fnt/words.fnt";
constexpr float kScoreScaleInGame = 0.45f;  // the score line above the icons
constexpr float kScoreScaleInDialog = 0.8f;
constexpr float kScoreAloneGrowth = 1.4f;  // on a score-only level the line is the whole panel
constexpr float kRowMargin = 0.02f;        // of the panel width, kept clear at each end
constexpr float kIconGap = 0.15f;          // of the room, shared out between the icons of a fitted row

struct GoalInfo {
    const char* icon;
    const int* target;
    const int* collected;
};

// The rows must stand in the order of LabelTarget::Goal, because goalInfo indexes the table by
// goal number. The pointers lead to the live counters, so a refresh reads their present values.
const GoalInfo kGoals[LabelTarget::kGoalCount] = {
    {"brick2.png", &Flag::num_target_brick, &Flag::num_usr_brick},
    {"candy0.png", &Flag::num_target_candy0, &Flag::num_usr_candy0},
    {"candy1.png", &Flag::num_target_candy1, &Flag::num_usr_candy1},
    {"candy2.png", &Flag::num_target_candy2, &Flag::num_usr_candy2},
    {"candy3.png", &Flag::num_target_candy3, &Flag::num_usr_candy3},
    {"fruit0.png", &Flag::num_target_fruit0, &Flag::num_usr_fruit0},
    {"fruit1.png", &Flag::num_target_fruit1, &Flag::num_usr_fruit1},
    {"cream5.png", &Flag::num_target_cream, &Flag::num_usr_cream},
    {"candyking.png", &Flag::num_target_king, &Flag::num_usr_king},
};

const GoalInfo& goalInfo(const int goal) { return kGoals[goal]; }

// Scale that gives a child of `icon` the on-screen scale `wanted`.
float scaleWithin(const engine::Sprite* icon, const float wanted) {
    // A child is drawn at its own scale times the icon's, so the icon's is divided out: 0.65
    // wanted on an icon scaled to 0.5 gives 1.3.
    const float iconScale = icon->getScaleY();
    return iconScale > 0 ? wanted / iconScale : wanted;
}

}  // namespace

LabelTarget* LabelTarget::makeBMF(engine::Node* parent, const engine::Size size, const int brick, const int candy0,
                                  const int candy1, const int candy2, const int candy3, const int fruit0,
                                  const engine::Vec2 position, const int fruit1, const int cream, const int king) {
    LabelTarget* panel = engine::createWith<LabelTarget>();
    // The panel joins its parent before layOut, because the world points computed there depend on
    // where the parent stands.
    if (parent) parent->addChild(panel);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(position);
    panel->setContentSize(size);
    // The array follows the Goal order, while the parameter list has the position between fruit0
    // and fruit1.
    panel->counts_ = {brick, candy0, candy1, candy2, candy3, fruit0, fruit1, cream, king};
    panel->scoreTarget_ = Flag::num_target_score;
    panel->layOut();
    panel->scheduleUpdate();
    return panel;
}

bool LabelTarget::init() {
    // A fully transparent layer of one by one; makeBMF gives it the real size.
    if (!initWithColor(engine::Color4B{0, 0, 0, 0}, 1, 1)) return false;
    // Taken once, so a later change of the flag does not alter the layout of a panel already
    // built.
    inGame_ = Flag::flag_isgame;
    iconHeight_ = Art::frameSize(kIconMeasure).height * (inGame_ ? kIconScaleInGame : kIconScaleInDialog);
    return true;
}

void LabelTarget::layOut() {
    const int shown = getNumTarget();
    engine::log("target sum : %d", shown);
    if (scoreTarget_ > 0) addScoreLine(shown == 0);
    points_ = getPoints(shown, getContentSize());
    const float rowMiddle = 0.5f * iconRowHeight();
    for (engine::Vec2& point : points_) point.y = rowMiddle;
    for (int goal = 0; goal < kGoalCount; ++goal) setTarget(goal);
    // This has to come last, as it measures the icons together with their counts.
    fitIconRow();
}

std::string LabelTarget::scoreText(const int score) { return "Reach " + LabelCommon::grouped(score); }

// Alone, the line fills the middle of the panel; with goals beside it, it
// runs along the top and the icons take the rest.
void LabelTarget::addScoreLine(const bool alone) {
    engine::Label* text = engine::Label::createWithBMFont(kWordsFont, scoreText(scoreTarget_));
    const engine::Size& panel = getContentSize();
    const engine::Size& own = text->getContentSize();
    float scale = (inGame_ ? kScoreScaleInGame : kScoreScaleInDialog) * (alone ? kScoreAloneGrowth : 1.0f);
    const float room = (1 - 2 * kRowMargin) * panel.width;
    // Both limits can only lower the scale, so fitting the height afterwards cannot break the fit
    // in width.
    if (own.width * scale > room && own.width > 0) scale = room / own.width;
    if (own.height * scale > panel.height && own.height > 0) scale = panel.height / own.height;
    text->setScale(scale);
    const float height = own.height * scale;
    text->setPosition(0.5f * panel.width, alone ? 0.5f * panel.height : panel.height - 0.5f * height);
    addChild(text);
    scoreText_ = text;
}

float LabelTarget::iconRowHeight() const {
    const float height = getContentSize().height;
    if (!scoreText_ || getNumTarget() == 0) return height;
    // The content size is unscaled, so the line's own scale is applied before its height is taken
    // off.
    return height - scoreText_->getContentSize().height * scoreText_->getScaleY();
}

// How far an icon with its count reaches left and right of the icon's centre,
// in the panel's units.
struct LabelTarget::Reach {
    float left = 0;
    float right = 0;
};

// The goal must already have an icon; fitIconRow asks only for goals that do.
LabelTarget::Reach LabelTarget::reachOf(const int goal) const {
    const engine::Sprite* icon = getIcon(goal);
    const float halfIcon = 0.5f * icon->getContentSize().width * icon->getScaleX();
    Reach reach{halfIcon, halfIcon};
    if (const engine::Label* text = getCountText(goal)) {
        // The count sits on the icon's right edge, so the two sides differ. For an icon 100 wide
        // at scale 0.4 and a count 80 wide at scale 1.625, halfIcon is 20, middle 20 and half 26:
        // the left reach stays 20 and the right one becomes 46.
        const float middle = (text->getPositionX() - 0.5f * icon->getContentSize().width) * icon->getScaleX();
        const float half = 0.5f * text->getContentSize().width * text->getScaleX() * icon->getScaleX();
        reach.left = std::max(reach.left, half - middle);
        reach.right = std::max(reach.right, middle + half);
    }
    return reach;
}

// The icons stay on their places while every icon with its count fits inside
// the panel without running into its neighbour. Four or more goals do not:
// then the icons are shrunk as far as needed and spread evenly over the width.
void LabelTarget::fitIconRow() {
    std::vector<int> shown;
    for (int goal = 0; goal < kGoalCount; ++goal) {
        if (getIcon(goal)) shown.push_back(goal);
    }
    // A score-only level has no icons, and the divisions by the number of icons below need at
    // least one.
    if (shown.empty()) return;
    const float width = getContentSize().width;
    const float margin = kRowMargin * width;
    std::vector<Reach> reaches;
    float total = 0;
    float tallest = 0;
    for (const int goal : shown) {
        reaches.push_back(reachOf(goal));
        total += reaches.back().left + reaches.back().right;
        tallest = std::max(tallest, getIcon(goal)->getBoundingBox().size.height);
    }
    const float band = iconRowHeight();
    if (rowFits(shown, reaches, margin)) {
        if (tallest <= band || tallest <= 0) return;
        // The row fits sideways but is too tall, so every icon shrinks by the same factor. The
        // centres stay put, and the fruit's targets from setTarget remain right.
        for (const int goal : shown) getIcon(goal)->setScale(getIcon(goal)->getScaleX() * band / tallest);
        return;
    }
    const float room = width - 2 * margin;
    const float gap = kIconGap * room / static_cast<float>(shown.size());
    // With a width of 500 the margin is 10 and the room 480. Four icons reserve 18 each, and if
    // their reaches add up to 600, shrink is (480 - 72) / 600 = 0.68.
    float shrink = std::min(1.0f, (room - gap * static_cast<float>(shown.size())) / total);
    if (tallest * shrink > band && tallest > 0) shrink = band / tallest;
    // The spare is worked out again from the final shrink, as it grows beyond the reserved gap
    // when the height or the limit of 1 decided the scale.
    const float spare = (room - shrink * total) / static_cast<float>(shown.size());
    // Half a spare goes at each end of the row and a whole one between neighbours.
    float cursor = margin + 0.5f * spare;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Sprite* icon = getIcon(shown[i]);
        icon->setScale(icon->getScaleX() * shrink);
        icon->setPositionX(cursor + shrink * reaches[i].left);
        cursor += shrink * (reaches[i].left + reaches[i].right) + spare;
    }
    // The icons have moved sideways, so the points stored by setTarget are out of date.
    tellFruitWhereToFly();
}

// Expects the goals from left to right, with reaches at matching indices; the Goal order provides
// that because slots are handed out in it. Edges that just touch still count as fitting.
bool LabelTarget::rowFits(const std::vector<int>& shown, const std::vector<Reach>& reaches, const float margin) const {
    const float width = getContentSize().width;
    float lastRight = margin;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float x = getIcon(shown[i])->getPositionX();
        if (x - reaches[i].left < lastRight) return false;
        lastRight = x + reaches[i].right;
    }
    return lastRight <= width - margin;
}

void LabelTarget::tellFruitWhereToFly() {
    // A panel with the dialog's layout must leave the fruit's targets alone.
    if (!inGame_) return;
    if (const engine::Sprite* icon = getIcon(kFruit0)) Flag::p_Target_f0 = convertToWorldSpace(icon->getPosition());
    if (const engine::Sprite* icon = getIcon(kFruit1)) Flag::p_Target_f1 = convertToWorldSpace(icon->getPosition());
}

int LabelTarget::getNumTarget() const {
    int used = 0;
    for (const int count : counts_) used += count != 0 ? 1 : 0;
    return used;
}

int LabelTarget::getIndex(const int goal) const {
    int slot = 0;
    // With counts of 5, 0 and 3 for the first three goals, the third gets slot 1, as the unused
    // one takes no place.
    for (int before = 0; before < goal && before < kGoalCount; ++before) slot += getCount(before) != 0 ? 1 : 0;
    return slot;
}

std::vector<engine::Vec2> LabelTarget::getPoints(const int count, const engine::Size size) {
    static const std::vector<std::vector<float>> kFractions = {
        {0.5f}, {0.35f, 0.65f}, {0.2f, 0.5f, 0.8f}, {0.05f, 0.35f, 0.65f, 0.95f}};
    std::vector<engine::Vec2> points;
    for (int i = 0; i < count; ++i) {
        // Up to four icons use the fixed fractions; more get equal cells, so five stand at 0.1,
        // 0.3, 0.5, 0.7 and 0.9 of the width. For 0 the loop never runs, which keeps count - 1
        // from going below the table.
        const float x = count <= static_cast<int>(kFractions.size())
                            ? kFractions[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(i)]
                            : (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        points.emplace_back(x * size.width, 0.5f * size.height);
    }
    return points;
}

void LabelTarget::setTarget(const int goal) {
    if (goal < 0 || goal >= kGoalCount || getCount(goal) < 1) return;
    const std::size_t slot = static_cast<std::size_t>(getIndex(goal));
    // Until layOut has filled points_ there are no slots, and nothing is placed.
    if (slot >= points_.size()) return;
    engine::Sprite* icon = Flag::getSprite(goalInfo(goal).icon);
    if (!icon) return;
    icon->setPosition(points_[slot]);
    const float height = icon->getContentSize().height;
    const float wanted = iconHeight_ * (goal == kBrick ? kBrickHeight : 1.0f);
    // The icon must have its scale before setText runs, because the count's scale is derived from
    // it.
    if (height > 0) icon->setScale(wanted / height);
    addChild(icon);
    icons_[static_cast<std::size_t>(goal)] = icon;
    setText(icon, goal);
    if (!inGame_) return;
    // Fruit that leave the board fly to their icon.
    if (goal == kFruit0) Flag::p_Target_f0 = convertToWorldSpace(points_[slot]);
    if (goal == kFruit1) Flag::p_Target_f1 = convertToWorldSpace(points_[slot]);
}

void LabelTarget::setText(engine::Sprite* icon, const int goal) {
    if (!icon || goal < 0 || goal >= kGoalCount) return;
    engine::Label* text = engine::Label::createWithBMFont(kFont, std::to_string(getCount(goal)));
    text->setPosition(countPlace(icon, goal));
    text->setScale(scaleWithin(icon, inGame_ ? kCountScaleInGame : kCountScaleInDialog));
    // As a child of the icon, the count moves and shrinks with it when the row is fitted.
    icon->addChild(text);
    texts_[static_cast<std::size_t>(goal)] = text;
}

engine::Vec2 LabelTarget::countPlace(const engine::Sprite* icon, const int goal) const {
    const engine::Size& own = icon->getContentSize();
    // The place is in the icon's own unscaled units: on the right edge, a little above the bottom.
    // Count and tick share it.
    return engine::Vec2(own.width, own.height * (goal == kBrick ? kBrickCountHeight : kCountHeight));
}

void LabelTarget::update(float) {
    if (!Flag::flag_update_target) return;
    for (int goal = 0; goal < kGoalCount; ++goal) refreshGoal(goal);
    Flag::flag_update_target = false;
}

void LabelTarget::refreshGoal(const int goal) {
    engine::Label* text = getCountText(goal);
    if (!text) return;
    // A target of 20 with 17 collected shows 3; with 20 or more collected the count gives way to
    // the tick.
    const int remaining = *goalInfo(goal).target - *goalInfo(goal).collected;
    if (remaining < 1) {
        text->setVisible(false);
        showTick(goal);
        return;
    }
    text->setString(std::to_string(remaining));
    text->setVisible(true);
}

void LabelTarget::showTick(const int goal) {
    engine::Sprite* icon = getIcon(goal);
    // A reached goal comes here again on each refresh, so an existing tick is kept rather than
    // stacked.
    if (!icon || getTick(goal)) return;
    engine::Sprite* tick = Art::picture(kTickPicture);
    if (!tick) return;
    tick->setPosition(countPlace(icon, goal));
    // The row has been fitted by now, so dividing by the icon's final scale gives the tick the
    // same size on a shrunken icon.
    tick->setScale(scaleWithin(icon, kTickScale));
    icon->addChild(tick);
    ticks_[static_cast<std::size_t>(goal)] = tick;
}
