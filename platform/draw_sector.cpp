// DrawImageSector: the part of an image swept by a hand turning clockwise
// from 12 o'clock about the image's centre, from startPercent to percent of a
// full turn (a round gauge). The image's centre sits on (x, y).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

    // The hand's stops: its start, every corner it passes, its end.
    std::vector<double> stops{a0};
    const double corner = std::atan2(halfW, halfH);  // the top-right corner's angle
    const double corners[4] = {corner, std::numbers::pi - corner, std::numbers::pi + corner,
                               kTurn - corner};
    for (double base = std::floor(a0 / kTurn) * kTurn; base < a1; base += kTurn)
        for (double c : corners)
            if (base + c > a0 && base + c < a1) stops.push_back(base + c);
    std::sort(stops.begin(), stops.end());
    stops.push_back(a1);

    const Point centre{float(x), float(y)};
    const Point centreSrc{float(halfW), float(halfH)};
    std::vector<Point> points, source;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Point e0 = EdgePoint(stops[i], halfW, halfH);
        const Point e1 = EdgePoint(stops[i + 1], halfW, halfH);
        points.insert(points.end(), {centre, {centre.x + e0.x, centre.y + e0.y},
                                     {centre.x + e1.x, centre.y + e1.y}});
        source.insert(source.end(), {centreSrc, {centreSrc.x + e0.x, centreSrc.y + e0.y},
                                     {centreSrc.x + e1.x, centreSrc.y + e1.y}});
    }
    platform::EmitImageTriangles(view, kTransparent, points.data(), source.data(), int(points.size()));
    return 0;
}
