#include "desktop/gfx/PatternImages.h"

#include <algorithm>
#include <cmath>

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
