// The particle files: the loading swirl, the map's sparkle, the burst of a
// broken blocker and the star burst of a fruit reaching its goal, with the
// two small white textures they tint.

#include "particles.h"

#include <cmath>

#include "canvas.h"
#include "output.h"
#include "palette.h"
#include "plist_writer.h"
#include "steps.h"

namespace artgen {

namespace {

// The pictures are saved under these constants and the looks refer to them, so a renamed texture
// stays matched.
constexpr const char* kTwinkleTexture = "particle_twinkle.png";
constexpr const char* kStarTexture = "particle_star.png";

// Blend factors as the files name them: source alpha, and one (adds light)
// or one minus source alpha (plain painting) for the destination.
constexpr int kSourceAlpha = 770;
constexpr int kOne = 1;
constexpr int kOneMinusSourceAlpha = 771;

// Spells out one colour as four keys: the prefix "startColor" gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
void colour(PlistWriter& out, const std::string& prefix, const Rgba& value) {
    out.key(prefix + "Red").real(value.r).key(prefix + "Green").real(value.g);
    out.key(prefix + "Blue").real(value.b).key(prefix + "Alpha").real(value.a);
}

// Writes one look as a flat dictionary. Settings of both emitter kinds go out whichever is chosen;
// those a look leaves alone carry the defaults of ParticleLook. Variances that ParticleLook has no
// field for are written as zero.
std::string particleText(const ParticleLook& look) {
    PlistWriter out;
    out.beginDict();
    out.key("configName").string(look.file);
    out.key("maxParticles").integer(look.maxParticles);
    out.key("duration").real(look.duration);
    out.key("emissionRate").real(look.emissionRate);
    out.key("particleLifespan").real(look.life).key("particleLifespanVariance").real(look.lifeVariance);
    out.key("emitterType").integer(look.radiusEmitter ? 1 : 0);
    out.key("angle").real(look.angle).key("angleVariance").real(look.angleVariance);
    out.key("sourcePositionVariancex").real(look.spreadX).key("sourcePositionVariancey").real(look.spreadY);
    out.key("speed").real(look.speed).key("speedVariance").real(look.speedVariance);
    out.key("gravityx").real(0).key("gravityy").real(look.gravityY);
    out.key("radialAcceleration").real(look.radialAcceleration).key("radialAccelVariance").real(0);
    out.key("tangentialAcceleration").real(look.tangentialAcceleration).key("tangentialAccelVariance").real(0);
    // The file's maximum radius is where a particle starts and its minimum where it ends, so a
    // start of 70 and an end of 40 spiral inwards.
    out.key("maxRadius").real(look.startRadius).key("maxRadiusVariance").real(look.startRadiusVariance);
    out.key("minRadius").real(look.endRadius).key("minRadiusVariance").real(0);
    out.key("rotatePerSecond")
        .real(look.rotatePerSecond)
        .key("rotatePerSecondVariance")
        .real(look.rotatePerSecondVariance);
    out.key("startParticleSize").real(look.startSize).key("startParticleSizeVariance").real(look.startSizeVariance);
    out.key("finishParticleSize").real(look.finishSize).key("finishParticleSizeVariance").real(look.finishSizeVariance);
    out.key("rotationStart").real(0).key("rotationStartVariance").real(look.spinStartVariance);
    out.key("rotationEnd").real(look.spinEnd).key("rotationEndVariance").real(look.spinEndVariance);
    colour(out, "startColor", look.startColour);
    colour(out, "startColorVariance", look.startColourVariance);
    colour(out, "finishColor", look.finishColour);
    colour(out, "finishColorVariance", Rgba{0, 0, 0, 0});
    out.key("blendFuncSource").integer(kSourceAlpha);
    // Adding light can only brighten what lies below. Plain painting covers it instead: at alpha
    // 0.25 a quarter of the particle mixes with three quarters of the background.
    out.key("blendFuncDestination").integer(look.additive ? kOne : kOneMinusSourceAlpha);
    out.key("positionType").integer(0);
    out.key("yCoordFlipped").integer(1);
    out.key("textureFileName").string(look.texture);
    out.endDict();
    return out.text();
}

// A soft four-pointed twinkle with a round glow at its heart.
Canvas twinkleTexture() {
    constexpr int kSize = 64;
    constexpr double kMid = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // The circle touches all four edges of the picture, so its gradient has to reach full
    // transparency at the rim or the square would show.
    path::circle(cr, kMid, kMid, kMid);
    fillRadial(cr, {kMid, kMid}, kMid, {{0, kWhite.withAlpha(0.9)}, {0.25, kWhite.withAlpha(0.35)}, {1, kClear}});
    cairo_new_path(cr);
    // The tips reach 31 of the gradient's 32 pixels, where the white has faded to about 0.05, so
    // the points end softly.
    path::polygon(cr, path::starPoints(kMid, kMid, kMid - 1, 5, 4));
    fillRadial(cr, {kMid, kMid}, kMid, {{0, kWhite}, {0.6, kWhite.withAlpha(0.7)}, {1, kWhite.withAlpha(0)}});
    return canvas;
}

// A plump rounded star, white with a faint warm rim so tints stay bright.
Canvas starTexture() {
    constexpr int kSize = 64;
    constexpr double kMid = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    const Shape star = [](cairo_t* cr) {
        path::roundedPolygon(cr, path::starPoints(kMid, kMid + 1.5, kMid - 5, kMid * 0.45, 5), 0.25);
    };
    // The glow goes first so that the star covers its middle and only the halo shows. The star's
    // outer radius of 27 in a half size of 32 leaves room for it.
    glow(canvas, star, 5, kWhite.withAlpha(0.8));
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    star(cr);
    // White holds to 0.7 of the radius, about 22 pixels, so only the outer parts of the points
    // take the pale gold.
    fillRadial(cr, {kMid, kMid}, kMid, {{0, kWhite}, {0.7, kWhite}, {1, lighter(palette::kGold, 0.6)}});
    return canvas;
}

// A slow ring of warm twinkles circling the middle of the loading picture.
ParticleLook loadingSwirl() {
    ParticleLook look;
    look.file = "play_effect_particle_loading.plist";
    look.maxParticles = 60;
    look.duration = -1;
    // Emits 40 a second for 1.4 s each, about 56 alive at once, just under the limit of 60.
    // Raising the rate or the life needs a higher limit too.
    look.emissionRate = 40;
    look.life = 1.4;
    look.lifeVariance = 0.3;
    look.radiusEmitter = true;
    look.angle = 90;
    // A variance of 180 either way spreads the start angles over the whole circle.
    look.angleVariance = 180;
    look.startRadius = 70;
    look.startRadiusVariance = 6;
    look.endRadius = 40;
    // At 160 degrees a second a twinkle travels about 224 degrees of the ring in its 1.4 s, while
    // its radius shrinks from 70 to 40.
    look.rotatePerSecond = 160;
    look.rotatePerSecondVariance = 20;
    look.startSize = 30;
    look.startSizeVariance = 10;
    look.finishSize = 6;
    look.spinStartVariance = 180;
    look.spinEnd = 180;
    look.spinEndVariance = 90;
    look.startColour = lighter(palette::kGold, 0.3);
    look.startColourVariance = Rgba{0.1, 0.25, 0.3, 0};
    // Alpha falls to zero over the life, so particles fade out instead of vanishing.
    look.finishColour = palette::kButtonPink.withAlpha(0);
    look.additive = true;
    look.texture = kTwinkleTexture;
    return look;
}

// Twinkles rising gently over the newest open chapter on the map.
ParticleLook mapSparkle() {
    ParticleLook look;
    look.file = "play_effect_particle_ditu_star.plist";
    look.maxParticles = 30;
    look.duration = -1;
    // 18 a second living 1.3 s make about 23 at once, within the limit of 30.
    look.emissionRate = 18;
    look.life = 1.3;
    look.lifeVariance = 0.4;
    look.angle = 90;
    // Directions stay between 65 and 115 degrees, a narrow fan around straight up. At speed 28 a
    // twinkle climbs some 36 units in its life.
    look.angleVariance = 25;
    look.spreadX = 55;
    look.spreadY = 25;
    look.speed = 28;
    look.speedVariance = 12;
    look.startSize = 34;
    look.startSizeVariance = 12;
    look.finishSize = 4;
    look.spinStartVariance = 180;
    look.spinEnd = 120;
    look.spinEndVariance = 60;
    look.startColour = lighter(palette::kGold, 0.5);
    look.startColourVariance = Rgba{0, 0.1, 0.3, 0};
    look.finishColour = palette::kGold.withAlpha(0);
    look.additive = true;
    look.texture = kTwinkleTexture;
    return look;
}

// Pieces of a broken blocker thrown out and falling; the game gives it the
// blocker's own piece picture, so the colours stay white.
ParticleLook blockerBurst() {
    ParticleLook look;
    look.file = "csb_effect1/particle_zhangaiwu_01.plist";
    look.maxParticles = 14;
    // 0.1 s at 140 a second yields exactly the 14 particles allowed, so the whole burst leaves
    // almost at once. Change the duration, rate and limit together.
    look.duration = 0.1;
    look.emissionRate = 140;
    look.life = 0.6;
    look.lifeVariance = 0.15;
    look.angle = 90;
    look.angleVariance = 180;
    look.speed = 280;
    look.speedVariance = 90;
    // A piece thrown straight up at 280 rises 168 and falls 162 in its 0.6 s, so it is back near
    // its starting height as it fades.
    look.gravityY = -900;
    look.startSize = 44;
    look.startSizeVariance = 14;
    look.finishSize = 22;
    look.finishSizeVariance = 6;
    look.spinStartVariance = 180;
    look.spinEnd = 0;
    look.spinEndVariance = 360;
    look.startColour = kWhite;
    look.finishColour = kWhite.withAlpha(0);
    // Painted plainly so the pieces look solid and keep their dark tones, which added light would
    // wash out.
    look.additive = false;
    look.texture = kTwinkleTexture;
    return look;
}

// A quick golden burst of stars, slowing as it spreads.
ParticleLook fruitStars() {
    ParticleLook look;
    look.file = "particle_xingxing_star.plist";
    look.maxParticles = 24;
    // As with the blocker, duration times rate matches the limit: 0.12 s at 200 a second makes 24
    // stars.
    look.duration = 0.12;
    look.emissionRate = 200;
    look.life = 0.55;
    look.lifeVariance = 0.15;
    look.angle = 90;
    look.angleVariance = 180;
    look.speed = 420;
    look.speedVariance = 120;
    // Pulls back towards the centre. A star of average speed and life slows from 420 to 145 and
    // gets about 155 units out, so it brakes without turning round.
    look.radialAcceleration = -500;
    look.startSize = 64;
    look.startSizeVariance = 16;
    look.finishSize = 12;
    look.spinStartVariance = 180;
    look.spinEnd = 0;
    look.spinEndVariance = 270;
    look.startColour = lighter(palette::kGold, 0.35);
    look.startColourVariance = Rgba{0, 0.1, 0.25, 0};
    look.finishColour = palette::kOrange.withAlpha(0);
    look.additive = true;
    look.texture = kStarTexture;
    return look;
}

// Textures and particle files are written in the same step, so the files do not name a root
// texture that this run has not made.
void makeParticles(const Output& output) {
    output.writePicture(kTwinkleTexture, twinkleTexture());
    output.writePicture(kStarTexture, starTexture());
    for (const ParticleLook& look : particleLooks()) output.writeText(look.file, particleText(look));
}

// Constructed at startup, this hands over the step's name and function; nothing here calls
// makeParticles directly.
const StepRegistration kRegistration("particles", makeParticles);

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Being local to the function, the list does not depend on the startup order of other globals.
const std::vector<ParticleLook>& particleLooks() {
    static const std::vector<ParticleLook> looks{loadingSwirl(), mapSparkle(), blockerBurst(), fruitStars()};
    return looks;
}

}  // namespace artgen
