// Program entry. For now a test sheet of the platform layer: it opens the
// window and draws a generated sprite sheet with alpha and additive sprites,
// rotated and mirrored images, an off-screen image, a round gauge and the
// primitives, until the window closes.
//
// ORBALUNE_SCREENSHOT=file.png draws one frame, writes it there and ends.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/platform.h"
#include "platform/png_codec.h"
#include "platform/video.h"

namespace {

constexpr int kCell = 64;
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr int kSheetResource = 9000;

struct Rgba {
    uint8_t r, g, b, a;
};

class Sheet {
public:
    Sheet() : pixels_(size_t(kCell * kColumns) * kCell * kRows * 4, 0) {}
    void Set(int cell, int x, int y, Rgba c) {
        const int px = (cell % kColumns) * kCell + x, py = (cell / kColumns) * kCell + y;
        uint8_t* p = &pixels_[(size_t(py) * kCell * kColumns + px) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    template <typename F>
    void Paint(int cell, F colorAt) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) Set(cell, x, y, colorAt(x - kCell / 2 + 0.5, y - kCell / 2 + 0.5));
    }
    std::vector<uint8_t> Png() const {
        std::vector<uint8_t> png;
        platform::EncodePngRgba(kCell * kColumns, kCell * kRows, pixels_.data(), png);
        return png;
    }

private:
    std::vector<uint8_t> pixels_;
};

// Cell 0: an arrow pointing right with a yellow fin on its upper side, so
// rotation and mirroring show. Cell 1: a soft round glow. Cell 2: a ring.
// Cell 3: a checker with a red top-left corner. Cells 4-7: colour swatches.
std::vector<uint8_t> MakeSheet() {
    Sheet s;
    s.Paint(0, [](double x, double y) {
        const bool shaft = x > -26 && x < 6 && std::fabs(y) < 6;
        const bool head = x >= 6 && x < 28 && std::fabs(y) < (28 - x) * 0.8;
        const bool fin = x > -26 && x < -12 && y < -6 && y > -20;
        if (fin) return Rgba{255, 220, 40, 255};
        return shaft || head ? Rgba{90, 200, 255, 255} : Rgba{0, 0, 0, 0};
    });
    s.Paint(1, [](double x, double y) {
        const double d = std::sqrt(x * x + y * y) / 32.0;
        const double a = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d);
        return Rgba{255, 140, 60, uint8_t(a * 255)};
    });
    s.Paint(2, [](double x, double y) {
        const double d = std::sqrt(x * x + y * y);
        return std::fabs(d - 22) < 5 ? Rgba{80, 255, 120, 255} : Rgba{0, 0, 0, 0};
    });
    s.Paint(3, [](double x, double y) {
        if (x < -16 && y < -16) return Rgba{255, 0, 0, 255};
        const bool dark = (int(std::floor(x / 8)) + int(std::floor(y / 8))) & 1;
        return dark ? Rgba{60, 60, 70, 255} : Rgba{200, 200, 210, 255};
    });
    const Rgba swatches[4] = {{230, 60, 60, 255}, {60, 230, 60, 255}, {60, 60, 230, 255}, {240, 240, 240, 255}};
    for (int i = 0; i < 4; ++i) s.Paint(4 + i, [&](double, double) { return swatches[i]; });
    return s.Png();
}

struct Scene {
    int cells[kColumns * kRows];
    int offscreen;
};

void DrawScene(const Scene& sc, int frame) {
    const double t = frame / 60.0;
    // Backdrop: swatches stretched into bands.
    for (int i = 0; i < 4; ++i) DrawImageStretched(0, 150 * i, 800, 150 * i + 150, sc.cells[4 + i], 0);
    SetBlendMode(BLEND_ALPHA, 160);
    DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 0), 1);

    // Row 1: the arrow at eight angles (clockwise), then mirrored.
    SetBlendMode(BLEND_NONE, 255);
    for (int i = 0; i < 8; ++i) {
        DrawImageRotated(60 + 90 * i, 60, 1.0, i * std::numbers::pi / 4, sc.cells[0], 1);
        DrawImageRotated(60 + 90 * i, 150, 0.8, i * std::numbers::pi / 4, sc.cells[0], 1, 1);
    }
    // Row 2: alpha glows fading in, additive glows piling up, subtractive.
    for (int i = 0; i < 5; ++i) {
        SetBlendMode(BLEND_ALPHA, 50 + 50 * i);
        DrawImage(20 + 50 * i, 210, sc.cells[1], 1);
        SetBlendMode(BLEND_ADD, 255);
        DrawImageRotated(330 + 30 * i, 242, 1.0, 0.0, sc.cells[1], 1);
    }
    SetBlendMode(BLEND_SUB, 200);
    DrawImageRotated(640, 242, 1.5, 0.0, sc.cells[1], 1);
    SetBlendMode(BLEND_ADD_X4, 255);
    SetDrawBrightness(64, 64, 255);
    DrawImageRotated(740, 242, 1.0, t, sc.cells[2], 1);
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_NONE, 255);

    // Row 3: the pivot, the off-screen image, a part and a round gauge.
    DrawImageRotatedPivot(80, 360, 0, 0, 1.0, t, sc.cells[3], 1);
    DrawImage(160, 300, sc.offscreen, 0);
    DrawImagePart(320, 300, 16, 16, 64, 64, sc.cells[3], 1);
    DrawImageSector(460, 340, std::fmod(t * 40, 100), sc.cells[2]);
    SetBlendMode(BLEND_INVERT_ALPHA, 255);
    DrawImage(540, 300, sc.cells[3], 1);
    SetBlendMode(BLEND_NONE, 255);
    DrawImageQuadF(640, 300, 780, 310, 760, 400, 620, 380, sc.cells[3], 1);

    // Row 4: primitives.
    DrawBox(20, 440, 120, 520, GetColorValue(255, 255, 255), 0);
    DrawBox(30, 450, 110, 510, GetColorValue(255, 80, 80), 1);
    for (int i = 0; i < 5; ++i)
        DrawLine(140, 440 + 18 * i, 260, 450 + 18 * i, GetColorValue(255, 255, 0), i + 1);
    DrawCircle(320, 480, 40, GetColorValue(80, 160, 255), 1);
    DrawCircle(320, 480, 48, GetColorValue(255, 255, 255), 0);
    DrawEllipse(440, 480, 60, 25, GetColorValue(120, 255, 120), 0);
    DrawTriangle(520, 520, 580, 440, 640, 520, GetColorValue(255, 140, 0), 1);
    DrawTriangle(660, 520, 720, 440, 780, 520, GetColorValue(255, 255, 255), 0);
    Vertex2D fan[6];
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        fan[i] = Vertex2D{float(720 + 30 * std::cos(a)), float(570 + 30 * std::sin(a)), 0, 1,
                          MakeColorBytes(255, 40 * i, 255 - 40 * i, 255), float(0.5 + 0.5 * std::cos(a)),
                          float(0.5 + 0.5 * std::sin(a))};
    }
    DrawPrimitive2D(fan, 6, PRIM_TRIANGLE_FAN, sc.cells[7], 1);
}

}  // namespace

int main() {
    SetWindowTitle("Orbalune -Hollow Tide- platform test sheet");
    SetScreenMode(800, 600, 32, 60);
    SetTextureFilter(1);
    if (InitLibrary() == -1) return -1;
    SetDrawTarget(DRAW_TARGET_BACK);
    // A data directory may be replaced by an archive of the same name + ".dat".
    SetUseArchive(1);
    SetArchiveExtension("dat");
    SetArchiveKeyString(GetBuildArchiveKeyString());

    const std::vector<uint8_t> png = MakeSheet();
    platform::RegisterResource(kSheetResource, "PNG", png.data(), png.size());
    Scene scene{};
    LoadDividedImageFromResource(kSheetResource, "PNG", kColumns * kRows, kColumns, kRows, kCell, kCell,
                                 scene.cells);
    // An off-screen image drawn once: the checker and an arrow, upright.
    scene.offscreen = MakeDrawableImage(128, 128, 1);
    SetDrawTarget(scene.offscreen);
    DrawImageStretched(0, 0, 128, 128, scene.cells[3], 1);
    DrawImageRotated(64, 64, 1.0, 0.0, scene.cells[0], 1);
    SetDrawTarget(DRAW_TARGET_BACK);

    const char* screenshot = std::getenv("ORBALUNE_SCREENSHOT");
    for (int frame = 0; ProcessWindowMessages() == 0 && ClearDrawTarget(0) == 0; ++frame) {
        DrawScene(scene, frame);
        if (screenshot) {
            const bool saved = platform::SaveDrawTargetPng(DRAW_TARGET_BACK, screenshot);
            if (!saved) std::fprintf(stderr, "cannot write %s\n", screenshot);
            break;
        }
        FlipScreen();
        if (platform::IsVirtualClock() && frame >= 60) break;  // headless: a second of frames
        Sleep(16);
    }
    EndLibrary();
    return 0;
}
