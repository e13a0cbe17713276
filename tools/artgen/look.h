#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "color.h"
#include "text.h"

// The house style shared by every drawing: glossy bodies lit from the top
// left, rounded plates and panels with a dark edge, captions with an outline.
namespace artgen::look {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// A glossy body of `colour` in `shape` (whose bounds are `box`): drop
// shadow, lit gradient, dark rim, reflected light below and a highlight above.
struct Gloss {
    double shadow = 0.35;      // opacity of the drop shadow, 0 for none
    double shadowDrop = 0.04;  // of the box height
    double rim = 0.045;        // rim width, of the box width
    double highlight = 0.8;    // strength of the top highlight
};
// `inside` draws on the body (stripes, facets) before its rim and highlight.
void glossyBody(Canvas& canvas, const Shape& shape, const Box& box, const Rgba& colour, const Gloss& gloss = {},
                const std::function<void()>& inside = {});

// A rounded plate: the panels, buttons and banners are made of these.
void plate(Canvas& canvas, const Box& box, double radius, const Rgba& face, const Rgba& edge, double edgeWidth,
           double shadow = 0.3);

// A glossy round-cornered button of `colour` (icon or word drawn on by the caller).
void button(Canvas& canvas, const Box& box, const Rgba& colour);

// A caption in the house style: white to cream letters, dark outline, drop shadow.
TextStyle captionStyle(double size, const Rgba& outline = hex(0x7a2d6e));
void caption(Canvas& canvas, const std::string& text, double cx, double cy, double size, double maxWidth,
             const Rgba& outline = hex(0x7a2d6e));

// A small white sparkle (four points) at (cx, cy).
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1);

// A gold five-pointed star, filled when `won`, else a dim hollow one.
void awardStar(Canvas& canvas, double cx, double cy, double r, bool won);

}  // namespace artgen::look

namespace artgen {

// A fixed-seed random source for scattered decoration: the same numbers on
// every machine (std::mt19937 is exactly specified; its distributions are not).
class Scatter {
public:
    explicit Scatter(unsigned seed);
    double next();  // 0 <= value < 1
    double between(double low, double high);

private:
    unsigned long long state_;
};

namespace look {

// A soft backdrop: a vertical gradient through `stops` with blurred light
// dots scattered over it (bokeh), `dots` of them.
void backdrop(Canvas& canvas, const std::vector<Stop>& stops, int dots, unsigned seed);

// Rolling candy hills across the bottom of a backdrop, from `top` (y of the
// highest crest) to the bottom edge.
void hills(Canvas& canvas, double top, const Rgba& near, const Rgba& far, unsigned seed);

}  // namespace look

}  // namespace artgen
