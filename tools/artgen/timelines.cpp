// The effect timelines: crushes, blasts, the colour bomb, the combine flash,
// the door and the blockers' hops. Each one-shot effect ends with every
// picture faded out, since the game removes it at its last frame; the door
// ends where it starts, since it loops.

#include "timelines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "effect_frames.h"
#include "output.h"
#include "steps.h"
#include "timeline_writer.h"

namespace artgen {

namespace {

constexpr double kDegrees = std::numbers::pi / 180;

// Blocker frames are drawn this many pixels wide; the hop timelines play at
// the blocker's own scale, so they measure in the frame's pixels.
constexpr double kBlockerPicture = 100;

std::string fx(const std::string& kind, const std::string& colour = "") { return effectFrame(kind, colour); }

// Hidden until `frame` (when that is after the start).
void appearAt(TimelineWriter& t, const std::string& node, int frame) {
    if (frame <= 0) return;
    t.visible(node, 0, false);
    t.visible(node, frame, true);
}

// A picture at (x, y) growing from `from` to `to` while it fades from
// `opacity` to nothing between `start` and `end`, turning by `turn` degrees.
// It keeps most of its light for the first part, so the effect lands with a punch.
void bloom(TimelineWriter& t, const std::string& node, const std::string& frame, int start, int end, double from,
           double to, double opacity = 255, double turn = 0, double x = 0, double y = 0) {
    t.sprite(node, frame);
    appearAt(t, node, start);
    t.position(node, start, x, y);
    t.scale(node, start, from).scale(node, end, to);
    t.opacity(node, start, opacity).opacity(node, start + (end - start) * 2 / 5, opacity * 0.85).opacity(node, end, 0);
    if (turn != 0) t.rotation(node, start, 0).rotation(node, end, turn);
}

// The same, fading in over the first third, for things that gather.
void gather(TimelineWriter& t, const std::string& node, const std::string& frame, int start, int end, double from,
            double to, double opacity = 255) {
    t.sprite(node, frame);
    appearAt(t, node, start);
    t.scale(node, start, from).scale(node, end, to);
    t.opacity(node, start, 0).opacity(node, start + (end - start) / 3, opacity).opacity(node, end, 0);
}

// A picture thrown from (x0, y0) to (x1, y1), pointing along its flight
// (pictures point up), shrinking, fading over the last half.
void fling(TimelineWriter& t, const std::string& node, const std::string& frame, int start, int end, double x0, double y0,
           double x1, double y1, double fromScale, double toScale, double spin = 0) {
    const double heading = 90 - std::atan2(y1 - y0, x1 - x0) / kDegrees;
    t.sprite(node, frame);
    appearAt(t, node, start);
    t.position(node, start, x0, y0).position(node, end, x1, y1);
    t.rotation(node, start, heading).rotation(node, end, heading + spin);
    t.scale(node, start, fromScale).scale(node, end, toScale);
    t.opacity(node, start, 255).opacity(node, (start + end) / 2, 255).opacity(node, end, 0);
}

// A twinkle that swells and shrinks away at (x, y).
void twinkle(TimelineWriter& t, const std::string& node, const std::string& frame, int start, int end, double x, double y,
             double size) {
    t.sprite(node, frame);
    appearAt(t, node, start);
    t.position(node, start, x, y);
    t.scale(node, start, 0).scale(node, (start + end) / 2, size).scale(node, end, 0);
    t.rotation(node, start, 0).rotation(node, end, 120);
}

// `count` pictures thrown out evenly around the middle, the first at `firstAngle`.
void burst(TimelineWriter& t, const std::string& prefix, const std::vector<std::string>& frames, int count, int start,
           int end, double distance, double fromScale, double toScale, double firstAngle = 90) {
    for (int i = 0; i < count; ++i) {
        const double angle = (firstAngle + 360.0 * i / count) * kDegrees;
        const double reach = distance * (i % 2 ? 0.8 : 1.0);
        fling(t, prefix + std::to_string(i), frames[std::size_t(i) % frames.size()], start, end, 0, 0,
              reach * std::cos(angle), reach * std::sin(angle), fromScale, toScale, i % 2 ? 40 : -40);
    }
}

// --- one-shot effects ---

// A candy bursting into its own colour: glow, ring, splinters and twinkles.
// Played at 0.35, a candy is about 140 units across here.
std::string candyCrush(const std::string& colour) {
    TimelineWriter t(30);
    bloom(t, "glow", fx("glow", colour), 0, 18, 0.5, 1.5, 230);
    bloom(t, "ring", fx("ring", colour), 0, 22, 0.3, 1.8);
    bloom(t, "flash", fx("sparkle"), 0, 10, 0.8, 2.2, 255, 45);
    burst(t, "shard", {fx("shard", colour)}, 6, 0, 26, 190, 1.1, 0.5, 30);
    twinkle(t, "twinkleA", fx("sparkle"), 6, 22, -70, 50, 0.9);
    twinkle(t, "twinkleB", fx("sparkle"), 9, 26, 75, 35, 0.7);
    twinkle(t, "twinkleC", fx("sparkle", colour), 8, 24, 5, -80, 0.8);
    return t.text();
}

// A timer bomb going off: a hot flash, two shock rings, splinters and twinkles.
std::string timeBomb() {
    TimelineWriter t(36);
    bloom(t, "glow", fx("glow", "yellow"), 0, 30, 0.6, 2.0);
    bloom(t, "flash", fx("flash"), 0, 20, 0.3, 1.0, 255, 30);
    bloom(t, "ringA", fx("ring"), 0, 24, 0.2, 1.8);
    bloom(t, "ringB", fx("ring", "yellow"), 6, 30, 0.2, 1.4);
    burst(t, "shard", {fx("shard", "red"), fx("shard", "yellow")}, 8, 0, 30, 160, 1.0, 0.4);
    twinkle(t, "twinkleA", fx("sparkle", "yellow"), 8, 30, -55, 45, 0.8);
    twinkle(t, "twinkleB", fx("sparkle"), 12, 34, 50, -35, 0.7);
    return t.text();
}

// A wrapped bomb: three cells wide at its own scale (1.0 here).
std::string bomb() {
    TimelineWriter t(40);
    bloom(t, "glow", fx("glow"), 0, 34, 0.8, 2.2);
    bloom(t, "flash", fx("flash"), 0, 22, 0.3, 0.9, 255, 25);
    bloom(t, "ringA", fx("ring"), 0, 26, 0.3, 2.0);
    bloom(t, "ringB", fx("ring", "yellow"), 8, 34, 0.3, 1.5);
    std::vector<std::string> shards;
    for (const std::string& colour : effectColours()) shards.push_back(fx("shard", colour));
    burst(t, "shard", shards, 10, 0, 32, 150, 0.8, 0.4);
    bloom(t, "heat", fx("glow", "yellow"), 4, 36, 0.6, 1.8, 200);
    twinkle(t, "twinkleA", fx("sparkle"), 10, 30, -60, 55, 0.9);
    twinkle(t, "twinkleB", fx("sparkle"), 14, 34, 65, -40, 0.8);
    return t.text();
}

// A striped candy's vertical line blast. At 0.25 the board's height is about
// 1900 units each way from the candy, so the beam stretches to cover it.
std::string stripedBlast(const std::string& colour) {
    TimelineWriter t(30);
    for (const auto& [node, frame, width] :
         {std::tuple{"beam", fx("beam", colour), 1.6}, std::tuple{"core", fx("beam"), 0.7}}) {
        t.sprite(node, frame);
        t.scale(node, 0, width * 0.25, 0.8).scale(node, 5, width, 5.0).scale(node, 8, width * 0.9, 7.8);
        t.scale(node, 18, width * 0.75, 7.8).scale(node, 29, 0, 7.8);
        t.opacity(node, 0, 255).opacity(node, 16, 255).opacity(node, 29, 0);
    }
    bloom(t, "glow", fx("glow", colour), 0, 16, 1.0, 3.0);
    bloom(t, "flash", fx("sparkle"), 0, 12, 1.5, 3.5, 255, 60);
    for (int i = 0; i < 6; ++i) {
        const int pair = i / 2;
        const int start = pair * 3;
        const double reach = (i % 2 ? -1 : 1) * (1500 + 150 * pair);
        const std::string node = "spark" + std::to_string(i);
        t.sprite(node, fx("sparkle", pair == 1 ? colour : ""));
        appearAt(t, node, start);
        t.position(node, start, 0, 0).position(node, start + 20, 0, reach);
        t.scale(node, start, 1.8).scale(node, start + 20, 1.0);
        t.rotation(node, start, 0).rotation(node, start + 20, 240);
        t.opacity(node, start, 255).opacity(node, start + 14, 255).opacity(node, start + 20, 0);
    }
    return t.text();
}

// The king opening: a glow swelling under rings of all five colours and a
// turning star. The game starts clearing the colour when it ends.
std::string kingOpening() {
    TimelineWriter t(36);
    t.sprite("glow", fx("glow"));
    t.scale("glow", 0, 0.5).scale("glow", 18, 1.8).scale("glow", 35, 2.2);
    t.opacity("glow", 0, 255).opacity("glow", 24, 255).opacity("glow", 35, 0);
    const std::vector<std::string>& colours = effectColours();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int start = int(i) * 4;
        bloom(t, "ring" + std::to_string(i), fx("ring", colours[i]), start, start + 18, 0.3, 2.4);
    }
    t.sprite("star", fx("star"));
    t.scale("star", 0, 0).scale("star", 12, 1.4).scale("star", 35, 1.1);
    t.rotation("star", 0, 0).rotation("star", 35, 144);
    t.opacity("star", 0, 255).opacity("star", 24, 255).opacity("star", 35, 0);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double angle = (90 + 72.0 * double(i)) * kDegrees;
        twinkle(t, "twinkle" + std::to_string(i), fx("sparkle", colours[i]), 4 + int(i) * 3, 22 + int(i) * 3,
                120 * std::cos(angle), 120 * std::sin(angle), 0.9);
    }
    return t.text();
}

// A colour bomb's mark on each candy of its colour: a ring closing in on a
// star that pops. The target is crushed when it ends. At 0.25 a candy is
// about 190 units across.
std::string kingTarget(const std::string& colour) {
    TimelineWriter t(24);
    gather(t, "ring", fx("ring", colour), 0, 18, 2.2, 0.8);
    t.sprite("star", fx("star", colour));
    t.scale("star", 0, 0).scale("star", 10, 1.5).scale("star", 23, 1.2);
    t.rotation("star", 0, 0).rotation("star", 23, 120);
    t.opacity("star", 0, 255).opacity("star", 16, 255).opacity("star", 23, 0);
    bloom(t, "glow", fx("glow", colour), 8, 23, 0.8, 2.0);
    twinkle(t, "twinkleA", fx("sparkle"), 6, 20, -80, 70, 1.0);
    twinkle(t, "twinkleB", fx("sparkle"), 10, 23, 85, -50, 0.8);
    return t.text();
}

// Light gathering into a candy as it turns special, then a star pops.
std::string combine() {
    TimelineWriter t(27);
    gather(t, "ring", fx("ring"), 0, 13, 2.0, 0.4);
    for (int i = 0; i < 4; ++i) {
        const double angle = (45 + 90 * i) * kDegrees;
        const std::string node = "spark" + std::to_string(i);
        t.sprite(node, fx("sparkle"));
        t.position(node, 0, 150 * std::cos(angle), 150 * std::sin(angle)).position(node, 12, 0, 0);
        t.scale(node, 0, 1.2).scale(node, 12, 0.5);
        t.rotation(node, 0, 0).rotation(node, 12, 90);
        t.opacity(node, 0, 0).opacity(node, 4, 255).opacity(node, 12, 255).opacity(node, 13, 0);
    }
    bloom(t, "glow", fx("glow"), 10, 26, 0.5, 1.8);
    bloom(t, "star", fx("star"), 12, 26, 0.7, 2.0, 255, 72);
    return t.text();
}

// --- the looping door ---

// A portal breathing on its cell edge, with twinkles drifting through it.
// The last frame leads back into the first.
std::string door() {
    TimelineWriter t(60);
    const int last = t.lastFrame();
    auto breathe = [&](const std::string& node, const std::string& frame, double low, double high, double dim,
                       double bright) {
        t.sprite(node, frame);
        t.scale(node, 0, low).scale(node, 30, high).scale(node, last, low + (high - low) / 30);
        t.opacity(node, 0, dim).opacity(node, 30, bright).opacity(node, last, dim + (bright - dim) / 30);
    };
    breathe("glow", fx("glow", "purple"), 0.9, 1.05, 90, 150);
    breathe("swirl", fx("swirl", "purple"), 1.0, 1.08, 225, 255);
    breathe("shine", fx("swirl"), 0.82, 0.92, 110, 190);
    const struct {
        int start;
        double x, rise;
    } sparks[] = {{0, -30, 36}, {20, 4, -34}, {38, 30, 34}};
    for (int i = 0; i < 3; ++i) {
        const std::string node = "spark" + std::to_string(i);
        const int start = sparks[i].start;
        const int end = std::min(last, start + 22);
        t.sprite(node, fx("sparkle"));
        t.visible(node, 0, start == 0);
        if (start > 0) t.visible(node, start, true);
        t.position(node, start, sparks[i].x, 0).position(node, end, sparks[i].x, sparks[i].rise);
        t.scale(node, start, 0).scale(node, (start + end) / 2, 0.5).scale(node, end, 0);
        t.rotation(node, start, 0).rotation(node, end, 90);
        if (end < last) t.visible(node, end + 1, false);
    }
    return t.text();
}

// --- blockers hopping, measured in their own frame's pixels ---

// A cat crouching, leaping (the game moves the node along the jump) and
// landing with a squash and a puff of dust; 0.4 s, the length of the hop.
std::string catJump(const std::string& catFrame) {
    TimelineWriter t(25);
    const double f = kBlockerPicture;
    t.sprite("cat", catFrame);
    const struct {
        int frame;
        double sx, sy, y, turn;
    } poses[] = {{0, 1, 1, 0, 0},
                 {9, 1.15, 0.8, -0.1, 0},
                 {12, 0.86, 1.18, 0.09, -4},
                 {15, 0.95, 1.06, 0.03, -8},
                 {19, 1, 1, 0, 6},
                 {22, 1.12, 0.86, -0.07, 0},
                 {24, 1, 1, 0, 0}};
    for (const auto& pose : poses) {
        t.scale("cat", pose.frame, pose.sx, pose.sy);
        t.position("cat", pose.frame, 0, pose.y * f);
        t.rotation("cat", pose.frame, pose.turn);
    }
    bloom(t, "dustUp", fx("puff"), 7, 13, 0.3, 0.8, 180, 0, 0, -0.42 * f);
    bloom(t, "dustDown", fx("puff"), 20, 24, 0.3, 0.9, 200, 0, 0, -0.42 * f);
    return t.text();
}

// A new virus bubbling up out of a splash of slime.
std::string virusAppears() {
    TimelineWriter t(24);
    bloom(t, "splash", fx("puff", "green"), 0, 16, 0.4, 1.4, 200);
    t.sprite("virus", "virus.png");
    const struct {
        int frame;
        double scale, turn;
    } poses[] = {{0, 0, -20}, {9, 1.25, 8}, {14, 0.9, -4}, {18, 1.06, 0}, {23, 1, 0}};
    for (const auto& pose : poses) t.scale("virus", pose.frame, pose.scale).rotation("virus", pose.frame, pose.turn);
    twinkle(t, "twinkleA", fx("sparkle", "green"), 6, 20, -0.4 * kBlockerPicture, 0.35 * kBlockerPicture, 0.6);
    twinkle(t, "twinkleB", fx("sparkle", "green"), 9, 23, 0.42 * kBlockerPicture, 0.2 * kBlockerPicture, 0.5);
    return t.text();
}

// The shooter recoiling as it spits a glob of virus upwards.
std::string shooterFires() {
    TimelineWriter t(21);
    const double f = kBlockerPicture;
    t.sprite("shooter", "virus_shooter.png");
    t.scale("shooter", 0, 1, 1).scale("shooter", 5, 1.1, 0.85).scale("shooter", 9, 0.92, 1.12);
    t.scale("shooter", 16, 1, 1).scale("shooter", 20, 1, 1);
    bloom(t, "glow", fx("glow", "green"), 6, 20, 0.4, 1.2, 220, 0, 0, 0.3 * f);
    bloom(t, "ring", fx("ring", "green"), 6, 18, 0.2, 1.2, 255, 0, 0, 0.3 * f);
    fling(t, "glob", fx("puff", "green"), 6, 18, 0, 0.3 * f, 0, 1.2 * f, 0.4, 0.7);
    return t.text();
}

void makeTimelines(const Output& output) {
    for (const TimelineFile& file : timelineFiles()) output.writeText(file.name, file.text);
}

const StepRegistration kRegistration("timelines", makeTimelines);

}  // namespace

std::vector<TimelineFile> timelineFiles() {
    std::vector<TimelineFile> files;
    for (const std::string& colour : effectColours()) {
        files.push_back({"csb_effect1/effect_yuansuxiaochu_" + colour + ".csb", candyCrush(colour)});
        files.push_back({"csb_effect1/effect_shubaozha_" + colour + ".csb", stripedBlast(colour)});
        files.push_back({"csb_effect1/effect_same_exp_" + colour + ".csb", kingTarget(colour)});
    }
    files.push_back({"csb_effect1/effect_time_bomb.csb", timeBomb()});
    files.push_back({"csb_effect1/effect_bomb.csb", bomb()});
    files.push_back({"csb_effect1/effect_same_exp.csb", kingOpening()});
    files.push_back({"csb_effect1/effect_hecheng.csb", combine()});
    files.push_back({"csb_effect1/effect_door.csb", door()});
    files.push_back({"moveable_a.csb", catJump("moveable.png")});
    files.push_back({"moveable_b.csb", catJump("moveableX.png")});
    files.push_back({"virus.csb", virusAppears()});
    files.push_back({"virus_shooter.csb", shooterFires()});
    return files;
}

}  // namespace artgen
