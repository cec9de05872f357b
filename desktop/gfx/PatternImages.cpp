#include "desktop/gfx/PatternImages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {
namespace {

constexpr float PI = 3.14159265358979f;

// Repeatable hash noise: the same image every run, no global chance involved.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise over a lattice of `cell` pixels, wrapping every `period` cells.
float ValueNoise(float x, float y, float cell, int period, int seed) {
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int size, int seed) {
    float sum = 0.0f, amp = 0.5f;
    for (int octave = 0, cells = 4; octave < 5; ++octave, cells *= 2) {
        sum += amp * ValueNoise(x, y, static_cast<float>(size) / static_cast<float>(cells), cells, seed + octave);
        amp *= 0.5f;
    }
    return sum;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(RgbaImage& img, int x, int y, float r, float g, float b, float a) {
    std::uint8_t* p = img.At(x, y);
    p[0] = Byte(r);
    p[1] = Byte(g);
    p[2] = Byte(b);
    p[3] = Byte(a);
}

void Grey(RgbaImage& img, int x, int y, float lum) { Put(img, x, y, lum, lum, lum, 0.0f); }

// Coverage of a disc with a one-pixel soft edge.
float Disc(float x, float y, float cx, float cy, float radius) {
    return std::clamp(radius - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
}

// Lays an icon colour over the pixel with coverage `a`.
void Over(RgbaImage& img, int x, int y, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    std::uint8_t* p = img.At(x, y);
    float pa = p[3] / 255.0f;
    float out = a + pa * (1.0f - a);
    auto mix = [&](std::uint8_t old, float c) { return (c * a + old / 255.0f * pa * (1.0f - a)) / std::max(out, 1e-4f); };
    Put(img, x, y, mix(p[0], r), mix(p[1], g), mix(p[2], b), out);
}

void Wood(RgbaImage& img) {
    const int n = img.width;
    const int planks = 4;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fy = static_cast<float>(y) / static_cast<float>(n) * planks;
            int plank = static_cast<int>(fy);
            float inPlank = fy - static_cast<float>(plank);
            float warp = Fbm(static_cast<float>(x), static_cast<float>(y), n, 11 + plank) * 9.0f;
            float grain = 0.5f + 0.5f * std::sin((inPlank * 7.0f + warp) * PI);
            float lum = 0.78f + 0.18f * grain + 0.06f * (Hash(plank, 0, 3) - 0.5f);
            float edge = std::min(inPlank, 1.0f - inPlank) * static_cast<float>(n) / planks;
            if (edge < 2.0f) lum *= 0.55f + 0.2f * edge;
            Grey(img, x, y, lum);
        }
}

void Iron(RgbaImage& img) {
    const int n = img.width;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float brushed = ValueNoise(static_cast<float>(x) * 0.05f, static_cast<float>(y), 2.0f, n, 5);
            float lum = 0.82f + 0.12f * brushed;
            float border = static_cast<float>(std::min({x, y, n - 1 - x, n - 1 - y}));
            if (border < n * 0.06f) lum *= 0.78f;
            Grey(img, x, y, lum);
        }
    const float inset = n * 0.14f, rivet = n * 0.045f;
    for (float cx : {inset, n - inset})
        for (float cy : {inset, n - inset})
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float fx = static_cast<float>(x), fy = static_cast<float>(y);
                    float a = Disc(fx, fy, cx, cy, rivet);
                    if (a <= 0.0f) continue;
                    float light = 0.9f + 0.5f * std::clamp(((cx - fx) + (cy - fy)) / rivet, -1.0f, 1.0f) * 0.5f;
                    float lum = std::clamp(light, 0.5f, 1.0f);
                    std::uint8_t* p = img.At(x, y);
                    float old = p[0] / 255.0f;
                    Grey(img, x, y, old + (lum - old) * a);
                }
}

void Rock(RgbaImage& img) {
    const int n = img.width;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float f = Fbm(static_cast<float>(x), static_cast<float>(y), n, 21);
            float ridge = 1.0f - std::abs(Fbm(static_cast<float>(x), static_cast<float>(y), n, 37) * 2.0f - 1.0f);
            float lum = 0.62f + 0.4f * f;
            if (ridge > 0.93f) lum *= 0.7f;
            Grey(img, x, y, lum);
        }
}

void Spots(RgbaImage& img, int count, float minR, float maxR, float lum, int seed) {
    const int n = img.width;
    for (int i = 0; i < count; ++i) {
        float cx = Hash(i, 1, seed) * n, cy = Hash(i, 2, seed) * n;
        float r = (minR + (maxR - minR) * Hash(i, 3, seed)) * n;
        for (int y = std::max(0, static_cast<int>(cy - r - 1)); y < std::min(n, static_cast<int>(cy + r + 2)); ++y)
            for (int x = std::max(0, static_cast<int>(cx - r - 1)); x < std::min(n, static_cast<int>(cx + r + 2)); ++x) {
                float a = Disc(static_cast<float>(x), static_cast<float>(y), cx, cy, r);
                float old = img.At(x, y)[0] / 255.0f;
                Grey(img, x, y, old + (lum - old) * a);
            }
    }
}

void Bomb(RgbaImage& img) {
    const float n = static_cast<float>(img.width);
    const float cx = n * 0.47f, cy = n * 0.56f, r = n * 0.3f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float body = Disc(fx, fy, cx, cy, r);
            float shine = Disc(fx, fy, cx - r * 0.38f, cy - r * 0.38f, r * 0.2f);
            float g = 0.12f + 0.35f * shine;
            Over(img, x, y, g, g, g + 0.03f, body);
            // The neck and the fuse, up to the right.
            float neck = (std::abs(fx - (cx + r * 0.55f)) < r * 0.2f && std::abs(fy - (cy - r * 0.85f)) < r * 0.2f) ? 1.0f : 0.0f;
            Over(img, x, y, 0.3f, 0.3f, 0.32f, neck);
            float t = (fx - (cx + r * 0.6f)) / (r * 0.8f);
            if (t > 0.0f && t < 1.0f) {
                float fuseY = cy - r * 1.0f - std::sin(t * PI) * r * 0.35f;
                Over(img, x, y, 0.85f, 0.75f, 0.55f, std::clamp(n * 0.02f - std::abs(fy - fuseY), 0.0f, 1.0f));
            }
            float spark = Disc(fx, fy, cx + r * 1.42f, cy - r * 1.0f, r * 0.16f);
            Over(img, x, y, 1.0f, 0.75f, 0.1f, spark);
        }
}

void Heart(RgbaImage& img) {
    const float n = static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The classic implicit heart, (x² + y² − 1)³ − x² y³ ≤ 0, y up.
            float u = (static_cast<float>(x) - n * 0.5f) / (n * 0.3f);
            float v = (n * 0.55f - static_cast<float>(y)) / (n * 0.3f);
            float f = std::pow(u * u + v * v - 1.0f, 3.0f) - u * u * v * v * v;
            float a = std::clamp(-f * 6.0f, 0.0f, 1.0f);
            float shine = Disc(u, v, -0.45f, 0.45f, 0.2f);
            Over(img, x, y, 0.92f + 0.08f * shine, 0.16f + 0.6f * shine, 0.24f + 0.6f * shine, a);
        }
}

void Tornado(RgbaImage& img) {
    const float n = static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float t = static_cast<float>(y) / n;  // 0 top … 1 bottom
            if (t < 0.15f || t > 0.88f) continue;
            float s = (t - 0.15f) / 0.73f;
            float halfWidth = n * (0.36f - 0.3f * s);
            float centre = n * 0.5f + std::sin(s * 5.0f) * n * 0.04f;
            float dx = (static_cast<float>(x) - centre) / halfWidth;
            if (std::abs(dx) > 1.0f) continue;
            // Bands wrap around the funnel.
            float band = 0.5f + 0.5f * std::sin((s * 9.0f + dx * 0.8f) * PI);
            float lum = 0.75f + 0.25f * band;
            float a = std::clamp((1.0f - std::abs(dx)) * halfWidth * 0.5f, 0.0f, 1.0f);
            Over(img, x, y, lum * 0.9f, lum * 0.95f, lum, a);
        }
}

// [SECTION] skin looks. The face's number sits in the middle: each keeps the middle mid-toned or
// darker under the white labels, and leaves its brightest parts (fat, rice, highlights) to the rim.

// Salmon on rice: the fish is the material's colour with pale fat stripes curving across it; a
// strip of nori, near black, runs down the middle of each face (over the top and down the front
// and back it wraps the cube as it wraps a nigiri), and a band of rice grains in their own white
// runs along the bottom.
void Sushi(RgbaImage& img) {
    const int n = img.width;
    const float fn = static_cast<float>(n);
    const float riceTop = fn * 0.84f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Flesh: a little depth in the colour, the stripes bending as a slice's grain does.
            const float flesh = 0.86f + 0.12f * Fbm(fx, fy, n, 51);
            Grey(img, x, y, flesh);
            const float bend = std::sin(fy / fn * PI * 1.3f) * 0.09f + (Fbm(fx, fy, n, 57) - 0.5f) * 0.06f;
            const float phase = (fx / fn + fy / fn * 0.55f + bend) * 4.0f;
            const float d = std::abs(phase - std::round(phase));  // 0 on a stripe's centre line
            const float fat = std::clamp((0.085f - d) * fn * 0.06f, 0.0f, 1.0f);
            Over(img, x, y, 1.0f, 0.88f, 0.8f, fat * 0.9f);
            if (fy >= riceTop) {
                // Rice: packed grains, each a short tilted ellipse with a shaded rim.
                const float cell = fn / 16.0f;
                const int cx = static_cast<int>(fx / cell), cy = static_cast<int>(fy / cell);
                float grain = 0.0f;
                for (int j = cy - 1; j <= cy + 1; ++j)
                    for (int i = cx - 1; i <= cx + 1; ++i) {
                        const int wi = ((i % 16) + 16) % 16, wj = ((j % 16) + 16) % 16;
                        const float gx = (static_cast<float>(i) + Hash(wi, wj, 61)) * cell;
                        const float gy = (static_cast<float>(j) + Hash(wi, wj, 62)) * cell;
                        const float a = Hash(wi, wj, 63) * PI;
                        const float u = ((fx - gx) * std::cos(a) + (fy - gy) * std::sin(a)) / (cell * 0.75f);
                        const float v = (-(fx - gx) * std::sin(a) + (fy - gy) * std::cos(a)) / (cell * 0.38f);
                        grain = std::max(grain, 1.0f - (u * u + v * v));
                    }
                const float lum = grain > 0.0f ? 0.9f + 0.1f * grain : 0.72f;
                // The rice's upper edge is soft and uneven, not ruled.
                const float edge = std::clamp((fy - riceTop - 6.0f * Fbm(fx, 0.0f, n, 67)) / 3.0f + 0.5f, 0.0f, 1.0f);
                Over(img, x, y, lum, lum * 0.985f, lum * 0.94f, edge);
            }
            // The nori: a slightly ragged dark green strip a fifth of the face wide.
            const float nori = fn * 0.1f + 1.5f * (Fbm(0.0f, fy, n, 69) - 0.5f);
            const float inside = std::clamp(nori - std::abs(fx - fn * 0.5f) + 0.5f, 0.0f, 1.0f);
            const float weave = 0.9f + 0.1f * Fbm(fx, fy, n, 70);
            Over(img, x, y, 0.08f * weave, 0.14f * weave, 0.1f * weave, inside);
        }
}

// Chocolate chips in their own dark brown, scattered over dough that takes the tint.
void Cookie(RgbaImage& img) {
    const int n = img.width;
    const float fn = static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Baked dough: mottled, with a few darker crumbs.
            float lum = 0.84f + 0.16f * Fbm(fx, fy, n, 71);
            if (Hash(x / 3, y / 3, 72) > 0.985f) lum *= 0.8f;
            Grey(img, x, y, lum);
        }
    constexpr int CHIPS = 11;
    for (int c = 0; c < CHIPS; ++c) {
        const float cx = Hash(c, 1, 73) * fn, cy = Hash(c, 2, 73) * fn;
        const float r = (0.045f + 0.035f * Hash(c, 3, 73)) * fn;
        // Drawn at its place and wrapped once each way, so a chip over a border goes on round it.
        for (float ox : {-fn, 0.0f, fn})
            for (float oy : {-fn, 0.0f, fn})
                for (int y = std::max(0, static_cast<int>(cy + oy - r * 1.4f)); y < std::min(n, static_cast<int>(cy + oy + r * 1.4f) + 1); ++y)
                    for (int x = std::max(0, static_cast<int>(cx + ox - r * 1.4f)); x < std::min(n, static_cast<int>(cx + ox + r * 1.4f) + 1); ++x) {
                        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                        const float angle = std::atan2(fy - cy - oy, fx - cx - ox);
                        // Lumpy, not round: the radius wanders with the angle.
                        const float lumpy = r * (1.0f + 0.14f * std::sin(angle * 2.0f + static_cast<float>(c) * 1.7f) +
                                                 0.07f * std::sin(angle * 5.0f + static_cast<float>(c) * 2.9f));
                        const float a = Disc(fx, fy, cx + ox, cy + oy, lumpy);
                        const float shine = Disc(fx, fy, cx + ox - r * 0.3f, cy + oy - r * 0.3f, r * 0.3f);
                        Over(img, x, y, 0.27f + 0.15f * shine, 0.15f + 0.09f * shine, 0.08f + 0.05f * shine, a);
                    }
    }
}

// Saturated bands of six hues running corner to corner. The colours are the pattern's own; the
// material's colour shows only in the thin light seams between bands.
void Rainbow(RgbaImage& img) {
    const int n = img.width;
    const float fn = static_cast<float>(n);
    // Red, orange, amber, green, blue, violet: kept deep enough for a white number over any of them.
    constexpr float HUES[6][3] = {{0.90f, 0.18f, 0.25f}, {0.96f, 0.45f, 0.10f}, {0.85f, 0.62f, 0.0f},
                                  {0.16f, 0.66f, 0.30f}, {0.12f, 0.45f, 0.90f}, {0.55f, 0.25f, 0.85f}};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float t = (static_cast<float>(x) + static_cast<float>(y)) / fn * 3.0f;  // six bands a face
            const float f = t - std::floor(t / 6.0f) * 6.0f;
            const int band = static_cast<int>(f) % 6;
            const float inBand = f - std::floor(f);
            const float seam = std::min(inBand, 1.0f - inBand) * fn / 6.0f;  // pixels to the nearest seam
            const float* c = HUES[band];
            Grey(img, x, y, 1.0f);
            Over(img, x, y, c[0], c[1], c[2], std::clamp(seam - 1.0f, 0.0f, 1.0f));
        }
}

// Glossy jelly in the tint: lighter towards the top, a soft highlight up at the left and a few
// bubbles caught inside.
void Jelly(RgbaImage& img) {
    const int n = img.width;
    const float fn = static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            Grey(img, x, y, 0.8f + 0.12f * (1.0f - fy / fn) + 0.06f * Fbm(fx, fy, n, 81));
            // The highlight: a slanted soft streak across the upper-left corner.
            const float streak = std::abs((fx + fy) / fn - 0.42f);
            Over(img, x, y, 1.0f, 1.0f, 1.0f, std::clamp(0.55f - streak * 6.0f, 0.0f, 0.55f) * (fx < fn * 0.5f ? 1.0f : 0.0f));
        }
    constexpr int BUBBLES = 7;
    for (int b = 0; b < BUBBLES; ++b) {
        float cx = Hash(b, 1, 83) * fn, cy = Hash(b, 2, 83) * fn;
        // Kept out of the middle, where the number is.
        if (std::abs(cx - fn * 0.5f) < fn * 0.25f && std::abs(cy - fn * 0.5f) < fn * 0.25f) cx = std::fmod(cx + fn * 0.5f, fn);
        const float r = (0.02f + 0.03f * Hash(b, 3, 83)) * fn;
        for (int y = std::max(0, static_cast<int>(cy - r - 2)); y < std::min(n, static_cast<int>(cy + r + 3)); ++y)
            for (int x = std::max(0, static_cast<int>(cx - r - 2)); x < std::min(n, static_cast<int>(cx + r + 3)); ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const float ring = Disc(fx, fy, cx, cy, r) - Disc(fx, fy, cx, cy, r - 1.5f);
                const float glint = Disc(fx, fy, cx - r * 0.35f, cy - r * 0.35f, r * 0.3f);
                Over(img, x, y, 1.0f, 1.0f, 1.0f, std::max(ring * 0.7f, glint * 0.9f));
            }
    }
}

// Four jigsaw pieces a face, in two shades of the tint, each inner edge with a round knob pushed
// into the neighbour, outlined dark. The outlines run round the face's rim as well, so the
// pieces of neighbouring faces meet along the cube's edges.
void Jigsaw(RgbaImage& img) {
    const int n = img.width;
    const float fn = static_cast<float>(n);
    const float half = fn * 0.5f, knob = fn * 0.085f;
    // The piece a point belongs to, 0 … 3 (column + 2 × row), with its knobs taken into account.
    auto piece = [&](float px, float py) {
        int col = px < half ? 0 : 1, row = py < half ? 0 : 1;
        // Knobs across the vertical seam, one per row, alternating which side they bulge into.
        for (int r = 0; r < 2; ++r) {
            const float ky = (static_cast<float>(r) + 0.5f) * half;
            const float dir = r == 0 ? 1.0f : -1.0f;
            const float kx = half + dir * knob * 0.75f;
            if (std::hypot(px - kx, py - ky) < knob) col = dir > 0.0f ? 0 : 1, row = r;
        }
        for (int c = 0; c < 2; ++c) {
            const float kx = (static_cast<float>(c) + 0.5f) * half;
            const float dir = c == 0 ? -1.0f : 1.0f;
            const float ky = half + dir * knob * 0.75f;
            if (std::hypot(px - kx, py - ky) < knob) row = dir > 0.0f ? 0 : 1, col = c;
        }
        return col + 2 * row;
    };
    std::vector<int> id(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) id[static_cast<std::size_t>(y) * n + x] = piece(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const int line = std::max(1, n / 80);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int mine = id[static_cast<std::size_t>(y) * n + x];
            bool outline = x < line || y < line || x >= n - line || y >= n - line;
            for (int d = -line; d <= line && !outline; ++d)
                for (int e = -line; e <= line && !outline; ++e) {
                    const int sx = std::clamp(x + e, 0, n - 1), sy = std::clamp(y + d, 0, n - 1);
                    outline = id[static_cast<std::size_t>(sy) * n + sx] != mine;
                }
            // Pieces on one diagonal lighter than the other, as a chequer reads.
            const bool light = mine == 0 || mine == 3;
            float lum = (light ? 1.0f : 0.8f) - 0.05f * Fbm(static_cast<float>(x), static_cast<float>(y), n, 91);
            if (outline) lum = 0.42f;
            Grey(img, x, y, lum);
        }
}

}  // namespace

RgbaImage PatternImages::Make(engine::MaterialPattern pattern, int size) {
    RgbaImage img;
    img.width = img.height = std::max(8, size);
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height * 4, 255);
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 0;
    const int n = img.width;
    using P = engine::MaterialPattern;
    switch (pattern) {
        case P::None: break;
        case P::Wood: Wood(img); break;
        case P::Iron: Iron(img); break;
        case P::Rock: Rock(img); break;
        case P::Cheese:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) Grey(img, x, y, 0.95f + 0.05f * Fbm(float(x), float(y), n, 3));
            Spots(img, 9, 0.04f, 0.11f, 0.72f, 8);
            break;
        case P::Marble:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float f = Fbm(float(x), float(y), n, 41);
                    float vein = std::abs(std::sin((float(x + y) / n * 3.0f + f * 4.0f) * PI));
                    Grey(img, x, y, 0.7f + 0.3f * std::pow(vein, 0.25f));
                }
            break;
        case P::Stripes:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) Grey(img, x, y, ((x + y) / (n / 8)) % 2 ? 0.72f : 1.0f);
            break;
        case P::Dots:
            for (int cy = 0; cy < 4; ++cy)
                for (int cx = 0; cx < 4; ++cx)
                    for (int y = 0; y < n; ++y)
                        for (int x = 0; x < n; ++x) {
                            float a = Disc(float(x), float(y), (cx + 0.5f) * n / 4.0f, (cy + 0.5f) * n / 4.0f, n * 0.07f);
                            if (a > 0.0f) Grey(img, x, y, 1.0f - 0.3f * a);
                        }
            break;
        case P::Checker:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) Grey(img, x, y, ((x / (n / 4)) + (y / (n / 4))) % 2 ? 0.75f : 1.0f);
            break;
        case P::Gold:
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) Grey(img, x, y, 0.85f + 0.15f * std::sin(float(x + 2 * y) / n * PI * 2.0f));
            break;
        case P::Bomb: Bomb(img); break;
        case P::Heart: Heart(img); break;
        case P::Tornado: Tornado(img); break;
        case P::Sushi: Sushi(img); break;
        case P::Cookie: Cookie(img); break;
        case P::Rainbow: Rainbow(img); break;
        case P::Jelly: Jelly(img); break;
        case P::Jigsaw: Jigsaw(img); break;
    }
    return img;
}

RgbaImage PatternImages::Cracks(int size) {
    RgbaImage img;
    img.width = img.height = std::max(8, size);
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    const int n = img.width;
    constexpr int CRACKS = 14;
    // Each crack appears at its own share of hits and wanders in from an edge or a corner.
    for (int c = 0; c < CRACKS; ++c) {
        const float threshold = (static_cast<float>(c) + 1.0f) / (CRACKS + 1.0f);
        const auto value = static_cast<std::uint8_t>(std::clamp(threshold * 255.0f, 1.0f, 255.0f));
        float x = Hash(c, 7, 1) * n, y = Hash(c, 8, 1) * n;
        float angle = Hash(c, 9, 1) * 2.0f * PI;
        const int steps = n / 3 + static_cast<int>(Hash(c, 10, 1) * n / 3);
        for (int s = 0; s < steps; ++s) {
            angle += (Hash(c, s, 2) - 0.5f) * 0.9f;
            x += std::cos(angle);
            y += std::sin(angle);
            if (x < 1 || y < 1 || x >= n - 1 || y >= n - 1) break;
            for (int dy = -1; dy <= 0; ++dy)
                for (int dx = -1; dx <= 0; ++dx) {
                    std::uint8_t* p = img.At(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                    if (p[0] == 0 || p[0] > value) p[0] = value;
                    p[3] = 255;
                }
        }
    }
    return img;
}

}  // namespace desktop
