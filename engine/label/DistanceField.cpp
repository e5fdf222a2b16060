// Signed distance fields of glyph coverage by the anti-aliased Euclidean distance transform
// (gradient-assisted edge estimates, then forward and backward sweeps over the 8-neighbourhood
// until no distance improves).
#include <algorithm>
#include <cmath>
#include <vector>

#include "label/FontFreeType.h"

namespace e2d {

namespace {

// Marks a texel for which no edge is known yet. A candidate that has found no edge returns the
// same value, so the comparison in propagate does not pass it on.
const double kFar = 1000000.0;

// Per-texel gradient of the coverage, for edge texels away from the border only.
void computeGradient(const double* img, int w, int h, double* gx, double* gy)
{
    // Straight neighbours weigh sqrt2 against 1 for the diagonal ones. The loops leave out the
    // outermost rows and columns because each sum reads all eight neighbours.
    const double sqrt2 = 1.4142136;
    for (int i = 1; i < h - 1; ++i) {
        for (int j = 1; j < w - 1; ++j) {
            const int k = i * w + j;
            // Texels that fail this test keep what the arrays held, so the caller passes them in
            // zeroed.
            if (img[k] > 0.0 && img[k] < 1.0) {
                gx[k] = -img[k - w - 1] - sqrt2 * img[k - 1] - img[k + w - 1] + img[k - w + 1] + sqrt2 * img[k + 1] +
                        img[k + w + 1];
                gy[k] = -img[k - w - 1] - sqrt2 * img[k - w] - img[k - w + 1] + img[k + w - 1] + sqrt2 * img[k + w] +
                        img[k + w + 1];
                double length = gx[k] * gx[k] + gy[k] * gy[k];
                if (length > 0.0) {
                    length = std::sqrt(length);
                    gx[k] /= length;
                    gy[k] /= length;
                }
            }
        }
    }
}

// Distance from a texel's centre to an edge of that direction through a texel of coverage a.
double edgeDistance(double gx, double gy, double a)
{
    // An axis-aligned edge uncovers the texel evenly, so coverage maps linearly: 0.25 gives 0.25,
    // with the centre outside, and 0.75 gives -0.25, inside. A zero vector also ends here, before
    // the division by gx.
    if (gx == 0 || gy == 0) return 0.5 - a;
    const double length = std::sqrt(gx * gx + gy * gy);
    if (length > 0) {
        gx /= length;
        gy /= length;
    }
    // By symmetry each direction folds into the octant with gx >= gy > 0, so three cases are
    // enough.
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy) std::swap(gx, gy);
    // Below a1 the covered part is a triangle, up to 1 - a1 a slanted strip, and beyond that the
    // uncovered part is a triangle. At 45 degrees a1 is 0.5, so coverage 0.125 takes the first
    // case: 0.707 - sqrt(0.125) = 0.354.
    const double a1 = 0.5 * gy / gx;
    if (a < a1) return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1) return (0.5 - a) * gx;
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

// Working state of one transform over borrowed arrays. For texel i, (distx, disty) is the vector
// from its nearest known edge texel to i, and dist the matching distance in texels. The three
// change together in propagate, which raises changed to ask for another round.
struct Transform {
    const double* img;
    const double* gx;
    const double* gy;
    int w;
    short* distx;
    short* disty;
    double* dist;
    bool changed;

    // Distance to the edge texel that candidate c points at, seen from the vector (xi, yi).
    double distanceVia(int c, int xc, int yc, int xi, int yi) const
    {
        // Walks back along the stored vector: a candidate in column 7 with xc = 2 and yc = 0
        // points at column 5 of its row.
        const int closest = c - xc - yc * w;
        double a = img[closest];
        if (a > 1.0) a = 1.0;
        if (a < 0.0) a = 0.0;
        if (a == 0.0) return kFar;
        const double dx = xi;
        const double dy = yi;
        const double di = std::sqrt(dx * dx + dy * dy);
        // Corrects the centre distance by where the edge cuts the texel, taking the edge as square
        // to the line of travel. One step beside coverage 0.25 gives 1 + 0.25 = 1.25, beside full
        // coverage 1 - 0.5 = 0.5. Without displacement only the gradient gives a direction.
        const double df = di == 0 ? edgeDistance(gx[closest], gy[closest], a) : edgeDistance(dx, dy, a);
        return di + df;
    }

    // Takes the candidate's nearest edge for texel i when it is closer.
    void propagate(int i, int offset, int stepX, int stepY, double& oldDist)
    {
        // The step is the offset reversed: the texel above has offset -w and step (0, 1), since i
        // lies one row below it.
        const int c = i + offset;
        const int cx = distx[c];
        const int cy = disty[c];
        const int nx = cx + stepX;
        const int ny = cy + stepY;
        const double newDist = distanceVia(c, cx, cy, nx, ny);
        // Asking for a gain of more than 0.001 keeps rounding noise from setting changed again and
        // again.
        if (newDist < oldDist - 1e-3) {
            distx[i] = static_cast<short>(nx);
            disty[i] = static_cast<short>(ny);
            dist[i] = newDist;
            // The caller's copy drops too, so the next candidate for this texel has to beat this
            // one.
            oldDist = newDist;
            changed = true;
        }
    }
};

void distanceTransform(const double* img, const double* gx, const double* gy, int w, int h, short* distx,
                       short* disty, double* dist)
{
    const int up = -w, upRight = -w + 1, right = 1, rightDown = w + 1, down = w, downLeft = w - 1, left = -1,
              leftUp = -w - 1;

    // Each texel starts by pointing at itself, which makes partly covered texels the seeds with a
    // sub-texel distance of their own.
    for (int i = 0; i < w * h; ++i) {
        distx[i] = 0;
        disty[i] = 0;
        if (img[i] <= 0.0) dist[i] = kFar;
        else if (img[i] < 1.0) dist[i] = edgeDistance(gx[i], gy[i], img[i]);
        else dist[i] = 0.0;
    }

    Transform t{img, gx, gy, w, distx, disty, dist, false};
    do {
        t.changed = false;

        // Carries distances downwards. Row 0 has no row above and gets its turn in the upward
        // sweep.
        for (int y = 1; y < h; ++y) {
            int i = y * w;
            double old = dist[i];
            // Texels at least half covered start at zero or below and keep that value.
            if (old > 0) {
                t.propagate(i, up, 0, 1, old);
                if (w > 1) t.propagate(i, upRight, -1, 1, old);
            }
            ++i;
            for (int x = 1; x < w - 1; ++x, ++i) {
                old = dist[i];
                if (old <= 0) continue;
                t.propagate(i, left, 1, 0, old);
                t.propagate(i, leftUp, 1, 1, old);
                t.propagate(i, up, 0, 1, old);
                t.propagate(i, upRight, -1, 1, old);
            }
            if (w > 1) {
                old = dist[i];
                if (old > 0) {
                    t.propagate(i, left, 1, 0, old);
                    t.propagate(i, leftUp, 1, 1, old);
                    t.propagate(i, up, 0, 1, old);
                }
            }
            // The pass back along the row brings in edges lying to the right, which the
            // left-to-right pass could not see.
            i = y * w + w - 2;
            for (int x = w - 2; x >= 0; --x, --i) {
                old = dist[i];
                if (old <= 0) continue;
                t.propagate(i, right, -1, 0, old);
            }
        }

        for (int y = h - 2; y >= 0; --y) {
            int i = y * w + w - 1;
            double old = dist[i];
            if (old > 0) {
                t.propagate(i, down, 0, -1, old);
                if (w > 1) t.propagate(i, downLeft, 1, -1, old);
            }
            --i;
            for (int x = w - 2; x > 0; --x, --i) {
                old = dist[i];
                if (old <= 0) continue;
                t.propagate(i, right, -1, 0, old);
                t.propagate(i, rightDown, -1, -1, old);
                t.propagate(i, down, 0, -1, old);
                t.propagate(i, downLeft, 1, -1, old);
            }
            if (w > 1) {
                old = dist[i];
                if (old > 0) {
                    t.propagate(i, right, -1, 0, old);
                    t.propagate(i, rightDown, -1, -1, old);
                    t.propagate(i, down, 0, -1, old);
                }
            }
            i = y * w + 1;
            for (int x = 1; x < w; ++x, ++i) {
                old = dist[i];
                if (old <= 0) continue;
                t.propagate(i, left, 1, 0, old);
            }
        }
    } while (t.changed);
}

} // namespace

// Transforms the glyph and its inverse and subtracts the results. Returns a new[] array, 2 *
// spread larger than the glyph in each dimension, that the caller has to delete[]. Negative sizes
// count as zero.
unsigned char* makeDistanceMap(const unsigned char* img, long width, long height)
{
    const int spread = FontFreeType::DistanceMapSpread;
    const long w = std::max(0L, width);
    const long h = std::max(0L, height);
    const int outWidth = static_cast<int>(w + 2 * spread);
    const int outHeight = static_cast<int>(h + 2 * spread);
    const size_t pixels = static_cast<size_t>(outWidth) * outHeight;

    std::vector<double> coverage(pixels, 0.0), gx(pixels, 0.0), gy(pixels, 0.0), outside(pixels, 0.0),
        inside(pixels, 0.0);
    std::vector<short> xdist(pixels, 0), ydist(pixels, 0);

    // The glyph sits spread texels in from the left, flush with the top row.
    for (long row = 0; row < h; ++row)
        for (long col = 0; col < w; ++col)
            coverage[row * outWidth + spread + col] = img[row * w + col] / 255.0;

    computeGradient(coverage.data(), outWidth, outHeight, gx.data(), gy.data());
    distanceTransform(coverage.data(), gx.data(), gy.data(), outWidth, outHeight, xdist.data(), ydist.data(),
                      outside.data());
    // Both passes are clamped so that an edge texel counts in one of them only. Coverage 0.75 on a
    // straight edge has -0.25 outside and 0.25 inside; unclamped, the offset would enter the
    // difference twice.
    for (double& d : outside)
        if (d < 0) d = 0.0;

    for (double& c : coverage) c = 1.0 - c;
    std::fill(gx.begin(), gx.end(), 0.0);
    std::fill(gy.begin(), gy.end(), 0.0);
    computeGradient(coverage.data(), outWidth, outHeight, gx.data(), gy.data());
    distanceTransform(coverage.data(), gx.data(), gy.data(), outWidth, outHeight, xdist.data(), ydist.data(),
                      inside.data());
    for (double& d : inside)
        if (d < 0) d = 0.0;

    unsigned char* out = new unsigned char[pixels];
    for (size_t i = 0; i < pixels; ++i) {
        // The outline maps to 128 and each texel of distance to 16 levels: 3 texels outside gives
        // 80, 8 or more gives 0. The clamp must precede the cast, as 8 texels inside would give
        // 256.
        double value = 128 - 16 * (outside[i] - inside[i]);
        if (value < 0) value = 0;
        if (value > 255) value = 255;
        out[i] = static_cast<unsigned char>(value);
    }
    return out;
}

} // namespace e2d
