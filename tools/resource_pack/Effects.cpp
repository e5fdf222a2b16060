// Effects: explosions, ice bursts, smoke, sparkles, rings, glows, splashes and bolts. The
// frames of one entry run through the effect from its start to its end.
#include <algorithm>
#include <cmath>

#include "Looks.h"

namespace pack {
// Paints one frame of a timed effect onto the canvas, in the branch picked by spec.look. The
// frame's place in the run gives t, from which come the size factor grow and the opacity fade that
// many branches share; others keep one size or hold still. Layers are painted back to front, so
// the order of paint calls within a branch decides what covers what. An unknown look returns false
// with nothing painted, which lets a caller try another drawer.
bool drawEffect(Canvas& c, const ImageSpec& spec, const Rgba& col)
{
    const std::string& look = spec.look;
    // Radii taken from the smaller side s stay round and inside an oblong canvas; offsets
    // multiplied by w / s stretch the spread along a wide one.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), s = std::min(w, h);
    const float cx = w / 2, cy = h / 2;
    // Progress through the effect, 0 at its first frame and 1 at its last.
    const float t = spec.steps > 1 ? static_cast<float>(spec.step) / static_cast<float>(spec.steps - 1) : 0.4f;
    // The square root makes the effect swell fast and then settle: t = 0 gives 0.45, t = 0.25
    // already gives 0.725, and t = 1 gives 1.
    const float grow = 0.45f + 0.55f * std::sqrt(t);
    // Full opacity holds until t passes 0.15, then falls in a straight line. The lower clamp
    // leaves the last frame at 38 of 255, so it is still faintly visible.
    const uint8_t fade = static_cast<uint8_t>(255 * std::clamp(1.15f - t, 0.15f, 1.0f));
    // One seed for every frame of the entry, so its puffs drift rather than jump.
    Scatter r(hashText(spec.look) + static_cast<uint32_t>(spec.steps) * 31u + 11u);
    if (look == "burst") {
        const float rx = w * 0.48f * grow, ry = h * 0.48f * grow;
        const Rgba hot{255, 250, 200, fade}, mid{255, 170, 40, fade},
            edge{220, 60, 20, static_cast<uint8_t>(fade * 3 / 4)};
        // Both star radii come from the smaller of rx and ry, so the points stay even on an oblong
        // canvas, while the hot core painted next is an ellipse that follows its sides.
        Region blast = Region::star(cx, cy, std::min(rx, ry), std::min(rx, ry) * 0.62f, 9, t * 0.8f);
        paint(c, blast, Brush::radial(mid, edge, {cx, cy}, std::min(rx, ry)));
        paint(c, Region::ellipse(cx, cy, rx * 0.6f, ry * 0.6f),
            Brush::radial(hot, withAlpha(mid, fade), {cx, cy}, std::min(rx, ry) * 0.6f));
        // Smoke takes over as it ends.
        if (t > 0.5f)
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * kTau / 6 + t;
                paint(c, Region::circle(cx + std::cos(a) * rx * 0.6f, cy + std::sin(a) * ry * 0.6f, s * 0.14f * grow),
                    Brush::plain(Rgba{90, 80, 75, static_cast<uint8_t>(fade / 2)}));
            }
    } else if (look == "ice-burst") {
        const Rgba ice = spec.hasColour ? col : Rgba{160, 225, 255, 255};
        for (int i = 0; i < 7; ++i) {
            // Odd shards reach full length and even ones 0.7 of it. With seven shards, numbers 6
            // and 0 are neighbours and both short.
            const float a = static_cast<float>(i) * kTau / 7 + 0.3f,
                        len = s * 0.46f * grow * (0.7f + 0.3f * static_cast<float>(i % 2));
            const Point tip{cx + std::cos(a) * len, cy + std::sin(a) * len};
            // The two shoulder points lie 0.25 radians either side of the shard's axis at 0.3 of
            // its length, which makes a narrow kite from the centre to the tip.
            const Point l{cx + std::cos(a + 0.25f) * len * 0.3f, cy + std::sin(a + 0.25f) * len * 0.3f};
            const Point rr{cx + std::cos(a - 0.25f) * len * 0.3f, cy + std::sin(a - 0.25f) * len * 0.3f};
            paint(c, Region::polygon({{cx, cy}, l, tip, rr}),
                Brush::linear(withAlpha(Rgba{255, 255, 255, 255}, fade), withAlpha(ice, fade), {cx, cy}, tip));
        }
        // Painted last to cover the point where the seven shards meet.
        paint(c, Region::circle(cx, cy, s * 0.16f * grow), Brush::plain(Rgba{255, 255, 255, fade}));
    } else if (look == "smoke" || look == "dust") {
        const Rgba base = spec.hasColour ? col : (look == "dust" ? Rgba{190, 170, 140, 255} : Rgba{200, 200, 205, 255});
        for (int i = 0; i < 7; ++i) {
            // These draws must keep their number and order in every frame: puff i gets the same
            // angle, distance and size each time because the sequence restarts from the same seed.
            // An extra draw would move all later puffs.
            const float a = r.between(0, kTau), d = r.between(0.05f, 0.3f) * s * grow,
                        rad = r.between(0.14f, 0.24f) * s * grow;
            const float px = cx + std::cos(a) * d * w / s, py = cy + std::sin(a) * d - t * h * 0.1f;
            paint(c, Region::circle(px, py, rad),
                Brush::radial(withAlpha(lighter(base, 0.3f), static_cast<uint8_t>(base.a * fade / 255)),
                    withAlpha(base, 0), {px, py}, rad));
        }
    } else if (look == "sparkle") {
        const Rgba tint = spec.hasColour ? col : Rgba{255, 240, 120, 255};
        paint(c, Region::circle(cx, cy, s * 0.3f),
            Brush::radial(withAlpha(tint, 160), withAlpha(tint, 0), {cx, cy}, s * 0.3f));
        paint(c, Region::star(cx, cy, s * 0.48f, s * 0.1f, 4),
            Brush::radial(Rgba{255, 255, 255, 255}, withAlpha(tint, 230), {cx, cy}, s * 0.48f));
    } else if (look == "ring") {
        Region ring = Region::ellipse(cx, cy, w * 0.46f * grow, h * 0.46f * grow);
        // The original distance is copied first, because the replacement below is built on it.
        // Taking its absolute value less width keeps a band on both sides of the edge, twice width
        // thick.
        const auto d = ring.distance;
        const float width = std::max(2.0f, s * 0.08f * (1.2f - t));
        ring.distance = [=](float x, float y) { return std::fabs(d(x, y)) - width; };
        paint(c, ring, Brush::plain(withAlpha(spec.hasColour ? lighter(col, 0.2f) : Rgba{255, 255, 255, 255}, fade)));
    } else if (look == "glow") {
        const Rgba tint = spec.hasColour ? col : Rgba{255, 240, 160, 200};
        // The first and last frames both come out at 0.75, so a repeated run does not jump in
        // brightness. The peak is 1 at t = 0.25 and the low 0.5 at t = 0.75.
        const float pulse = 0.75f + 0.25f * std::sin(t * kTau);
        paint(c, Region::ellipse(cx, cy, w / 2, h / 2),
            Brush::radial(withAlpha(lighter(tint, 0.5f), static_cast<uint8_t>(std::max<int>(tint.a, 160) * pulse)),
                withAlpha(tint, 0), {cx, cy}, s / 2));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kTau / 8 + t;
            paint(c,
                Region::capsule({cx + std::cos(a) * s * 0.2f, cy + std::sin(a) * s * 0.2f},
                    {cx + std::cos(a) * s * 0.44f, cy + std::sin(a) * s * 0.44f}, std::max(1.0f, s * 0.02f)),
                Brush::plain(withAlpha(Rgba{255, 255, 230, 255}, static_cast<uint8_t>(120 * pulse))));
        }
    } else if (look == "splash") {
        const Rgba water = spec.hasColour ? col : Rgba{200, 230, 255, 255};
        for (int i = 0; i < 7; ++i) {
            // With y pointing down, these angles run from -157.5 to -22.5 degrees in steps of
            // 22.5, so the drops fan out above the pool.
            const float a = -kTau / 2 + static_cast<float>(i + 1) * kTau / 16, d = s * 0.4f * grow;
            paint(c,
                Region::ellipse(cx + std::cos(a) * d * w / s, h * 0.9f + std::sin(a) * d * 1.4f, s * 0.07f, s * 0.1f),
                Brush::plain(withAlpha(water, fade)));
        }
        paint(c, Region::ellipse(cx, h * 0.88f, w * 0.4f * grow, h * 0.1f),
            Brush::plain(withAlpha(darker(water, 0.1f), fade)));
    } else if (look == "lightning") {
        // Six jittered points follow the top one, each between 0.15 and 0.85 of the width. Nothing
        // here depends on t, so the bolt keeps its form through the frames.
        std::vector<Point> path = {{cx, 0}};
        for (int i = 1; i <= 6; ++i)
            path.push_back({cx + r.between(-0.35f, 0.35f) * w, h * static_cast<float>(i) / 6});
        for (size_t i = 1; i < path.size(); ++i) {
            paint(c, Region::capsule(path[i - 1], path[i], std::max(2.0f, w * 0.12f)),
                Brush::plain(Rgba{120, 180, 255, 120}));
            paint(c, Region::capsule(path[i - 1], path[i], std::max(1.0f, w * 0.04f)),
                Brush::plain(Rgba{255, 255, 255, 255}));
        }
    } else if (look == "reticle") {
        // A target's frame: four corner brackets closing in and out, and a dot on the aim.
        const Rgba red = spec.hasColour ? withAlpha(col, 255) : Rgba{255, 70, 60, 255};
        // The sine swings the inset between 0 and 0.12 of s. It does not go negative, so the
        // brackets are not pushed past the canvas edge.
        const float inset = s * (0.06f + 0.06f * std::sin(t * kTau)), arm = s * 0.3f, lw = std::max(2.0f, s * 0.05f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Point corner{cx + sx * (w / 2 - inset - lw), cy + sy * (h / 2 - inset - lw)};
                paint(c, Region::capsule(corner, {corner.x - sx * arm, corner.y}, lw / 2), Brush::plain(red));
                paint(c, Region::capsule(corner, {corner.x, corner.y - sy * arm}, lw / 2), Brush::plain(red));
            }
        paint(c, Region::circle(cx, cy, s * 0.1f), Brush::plain(red));
        paint(c, Region::circle(cx, cy, s * 0.05f), Brush::plain(Rgba{255, 255, 255, 255}));
    } else if (look == "coins") {
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kTau / 6 + t, d = s * 0.32f * grow;
            drawSymbol(c, "gold", cx + std::cos(a) * d, cy + std::sin(a) * d, s * 0.28f, Rgba{255, 255, 255, 255});
        }
        drawSymbol(c, "gold", cx, cy, s * 0.4f, Rgba{255, 255, 255, 255});
    } else {
        return false;
    }
    return true;
}

} // namespace pack
