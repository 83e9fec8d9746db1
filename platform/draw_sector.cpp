// DrawImageSector: the part of an image swept by a hand turning clockwise
// from 12 o'clock about the image's centre, from startPercent to percent of a
// full turn (a round gauge). The image's centre sits on (x, y).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <iterator>

#include "platform/draw_emit.h"

namespace {

using platform::Point;

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr int kTransparent = 1;  // gauges are always drawn with their alpha

// Where the hand at `angle` meets the image's edge, relative to the centre.
Point EdgePoint(double angle, double halfW, double halfH) {
    const double dx = std::sin(angle), dy = -std::cos(angle);
    double t = 1e30;
    if (std::fabs(dx) > 1e-12) t = std::min(t, halfW / std::fabs(dx));
    if (std::fabs(dy) > 1e-12) t = std::min(t, halfH / std::fabs(dy));
    return {float(dx * t), float(dy * t)};
}

}  // namespace

int DrawImageSector(int x, int y, double percent, int image, double startPercent) {
    platform::NoteCall(platform::null::CallKind::DrawImageSector,
                       {double(x), double(y), percent, double(image), startPercent}, image);
    platform::ImageView view;
    if (!platform::ResolveImage(image, view)) return -1;
    if (!std::isfinite(percent) || !std::isfinite(startPercent)) return 0;
    const double span = std::min(percent - startPercent, 100.0);  // at most one turn
    if (!(span > 0.0)) return 0;
    // Only the start's place on the dial matters.
    double start = std::fmod(startPercent, 100.0);
    if (start < 0.0) start += 100.0;
    const double a0 = start / 100.0 * kTurn, a1 = (start + span) / 100.0 * kTurn;
    const double halfW = view.w / 2.0, halfH = view.h / 2.0;

    // The hand's stops: its start, every corner it passes (four a turn, over
    // at most two turns' worth of bases), its end.
    double stops[2 + 8];
    size_t stopCount = 0;
    stops[stopCount++] = a0;
    const double corner = std::atan2(halfW, halfH);  // the top-right corner's angle
    const double corners[4] = {corner, std::numbers::pi - corner, std::numbers::pi + corner,
                               kTurn - corner};
    for (double base = std::floor(a0 / kTurn) * kTurn; base < a1; base += kTurn)
        for (double c : corners)
            if (base + c > a0 && base + c < a1 && stopCount + 1 < std::size(stops)) stops[stopCount++] = base + c;
    for (size_t i = 1; i < stopCount; ++i)  // a handful: put each in place
        for (size_t j = i; j > 0 && stops[j] < stops[j - 1]; --j) std::swap(stops[j], stops[j - 1]);
    stops[stopCount++] = a1;

    const Point centre{float(x), float(y)};
    const Point centreSrc{float(halfW), float(halfH)};
    Point points[3 * (std::size(stops) - 1)], source[3 * (std::size(stops) - 1)];
    int count = 0;
    for (size_t i = 0; i + 1 < stopCount; ++i, count += 3) {
        const Point e0 = EdgePoint(stops[i], halfW, halfH);
        const Point e1 = EdgePoint(stops[i + 1], halfW, halfH);
        points[count] = centre;
        points[count + 1] = {centre.x + e0.x, centre.y + e0.y};
        points[count + 2] = {centre.x + e1.x, centre.y + e1.y};
        source[count] = centreSrc;
        source[count + 1] = {centreSrc.x + e0.x, centreSrc.y + e0.y};
        source[count + 2] = {centreSrc.x + e1.x, centreSrc.y + e1.y};
    }
    platform::EmitImageTriangles(view, kTransparent, points, source, count);
    return 0;
}
