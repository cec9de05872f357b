/*
 * Paints the icon pixel by pixel from signed distances to rounded boxes, back to front: shadow,
 * lighter body, front face, then the number from SegmentFont. Each layer goes through Blend onto
 * an initially transparent image, so the order of the calls decides what covers what. All measures
 * are fractions of the image size, which lets one routine serve every size.
 */
#include "desktop/icon/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "desktop/gfx/SegmentFont.h"

namespace desktop {
namespace {

struct Rgb {
    float r, g, b;
};

// Signed distance from (x, y) to a rounded rectangle centred at (cx, cy).
float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    // qx and qy measure how far the point lies beyond the box shrunk by the radius; subtracting
    // the radius at the end grows it back with round corners. Negative means inside: at the centre
    // of a box with half size 40 and radius 12, q is -28 and the result -40.
    const float qx = std::fabs(x - cx) - (halfW - radius);
    const float qy = std::fabs(y - cy) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Blends `colour` at coverage `alpha` over the pixel.
void Blend(std::uint8_t* px, Rgb colour, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    // Source-over blending on colour that is not premultiplied, hence the division by the
    // resulting alpha. On a transparent pixel `under` is 0, so the pixel takes the pure colour
    // with `alpha` as its opacity and edges get no dark fringe.
    const float under = px[3] / 255.0f;
    const float out = alpha + under * (1.0f - alpha);
    const float c[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        const float mixed = (c[i] * alpha + px[i] / 255.0f * under * (1.0f - alpha)) / std::max(out, 1e-6f);
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
}

}  // namespace

FramePixels AppIcon::Render(int size) {
    FramePixels image;
    image.width = image.height = std::max(16, size);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    const float s = static_cast<float>(image.width);

    // The top face shows as a lighter band above the front face: the cube is seen from a little above.
    const Rgb top{1.0f, 0.80f, 0.45f};
    const Rgb front{0.96f, 0.56f, 0.16f};
    const Rgb shade{0.70f, 0.36f, 0.08f};
    const float cx = s * 0.5f, half = s * 0.40f, radius = s * 0.12f;
    const float topLift = s * 0.08f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const float fx = x + 0.5f, fy = y + 0.5f;
            // Soft shadow under the cube.
            const float shadow = RoundedBox(fx, fy, cx, s * 0.56f, half, half, radius);
            // A quarter-strength black under the shape, fading to nothing over 5% of the size
            // outside it: 5 pixels at size 100.
            Blend(px, {0.0f, 0.0f, 0.0f}, 0.25f * (1.0f - std::clamp(shadow / (s * 0.05f), 0.0f, 1.0f)));
            const float body = RoundedBox(fx, fy, cx, s * 0.5f, half, half, radius);
            // 0.5 minus the distance gives half coverage on the edge and a one-pixel soft border.
            Blend(px, top, 0.5f - body);
            // Moving the centre down by half the lift and shortening the half height equally keeps
            // the bottom edges together. At size 100 the body spans 10 to 90 and the face 18 to
            // 90, which leaves the top band visible.
            const float face = RoundedBox(fx, fy, cx, s * 0.5f + topLift * 0.5f, half, half - topLift * 0.5f, radius);
            // The front face darkens towards its bottom edge.
            const float t = std::clamp((fy - (s * 0.5f - half + topLift)) / (2.0f * half - topLift), 0.0f, 1.0f);
            // t runs from 0 at the face's top to 1 at its bottom, where the colour has gone 60% of
            // the way to `shade`.
            const Rgb faceColour{front.r + (shade.r - front.r) * t * 0.6f, front.g + (shade.g - front.g) * t * 0.6f,
                                 front.b + (shade.b - front.b) * t * 0.6f};
            Blend(px, faceColour, 0.5f - face);
        }
    }

    const TextBitmap number = SegmentFont::Rasterize("2048", std::max(6, static_cast<int>(s * 0.22f)), true);
    const int left = (image.width - number.width) / 2;
    const int topRow = static_cast<int>(s * 0.5f + topLift * 0.5f) - number.height / 2;
    for (int y = 0; y < number.height; ++y) {
        for (int x = 0; x < number.width; ++x) {
            const int px = left + x, py = topRow + y;
            // The number can be larger than a small icon: at size 16 it is 19 pixels wide and
            // starts at column -1, so the overhang is clipped.
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            Blend(&image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4], {1.0f, 1.0f, 1.0f},
                  number.At(x, y) / 255.0f);
        }
    }
    return image;
}

}  // namespace desktop
