// The boss display as drawn: the gauge plate, the bar, the percentage and the
// seconds left read back from the tiny glyphs the record asked for.
#include <map>
#include <string>

#include "bosses/boss_hud.h"
#include "bosses_test.h"
#include "core/bitmap_font_layout.h"
#include "harness/game_harness.h"
#include "platform/null/recorder.h"

namespace {

using bosses_test::BossTest;
using platform::null::CallKind;
using platform::null::RecordedCall;

class BossHudTest : public BossTest {
protected:
    // The tiny text drawn on each line (by its y), spaces left out.
    std::map<int, std::string> TinyLines(const std::vector<RecordedCall>& calls) {
        const CBitmapFont& font = Game().font;
        std::map<int, char> charOf;
        for (int c = 0x21; c < 0x7f; ++c) {
            if (c >= 'A' && c <= 'Z') continue;  // the letters have one glyph each
            const int glyph = bitmap_font::GlyphOfChar(static_cast<char>(c));
            if (glyph == bitmap_font::kGlyphBlank) continue;  // what has no glyph shows as a space
            const int image = font.TinyGlyphImage(glyph);
            if (image != -1 && !charOf.count(image)) charOf[image] = static_cast<char>(c);
        }
        std::map<int, std::string> lines;
        for (const RecordedCall& call : calls) {
            if (call.kind != CallKind::DrawImage) continue;
            const auto found = charOf.find(call.image);
            if (found != charOf.end()) lines[call.IntArg(1)] += found->second;
        }
        return lines;
    }
};

TEST_F(BossHudTest, RecordedDrawTable) {
    struct Row {
        int32_t hp, maxHp, timeLeft;
        const char* percent;
        const char* seconds;
        int barRight;
    };
    const Row rows[] = {
        {2725, 5000, 3600, "54", "60.00", 432},  // 54.5 %: hp × 100 / max, not (hp / max) × 100
        {5000, 5000, 90, "100", "1.50", 577},
        {1, 3, 1, "33", "0.02", 365},
        {0, 1800, -30, "0", "-0.50", 259},
        {-60, 600, 0, "-10", "0.00", 227},
    };
    CBossHud& hud = Game().bossHud;
    hud.SetName("Caluculating Moon");
    hud.methodsLeft = 1;
    hud.bossId = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.hp << " of " << r.maxHp << ", " << r.timeLeft << " frames");
        hud.hp = r.hp;
        hud.maxHp = r.maxHp;
        hud.timeLeft = r.timeLeft;
        Game().font.SetColorSheet(0);
        harness::GameHarness::Record();
        hud.Draw();
        const std::vector<RecordedCall> calls = harness::GameHarness::Calls();
        ASSERT_FALSE(calls.empty());
        // The plate first, at (215, 5).
        EXPECT_EQ(calls[0].kind, CallKind::DrawImage);
        EXPECT_EQ(calls[0].IntArg(0), 215);
        EXPECT_EQ(calls[0].IntArg(1), 5);
        EXPECT_EQ(calls[0].image, Game().images.hpGauge);
        const auto boxes = platform::null::Recorder::Find(CallKind::DrawBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].IntArg(0), 259);
        EXPECT_EQ(boxes[0].IntArg(1), 17);
        EXPECT_EQ(boxes[0].IntArg(2), r.barRight);
        EXPECT_EQ(boxes[0].IntArg(3), 27);
        EXPECT_EQ(boxes[0].state.brightR, 154);
        EXPECT_EQ(boxes[0].state.brightG, 250);
        EXPECT_EQ(boxes[0].state.brightB, 246);
        std::map<int, std::string> lines = TinyLines(calls);
        EXPECT_EQ(lines[10], r.percent);
        EXPECT_EQ(lines[35], r.seconds);
        EXPECT_EQ(lines[41], "caluculatingmoon");
        EXPECT_EQ(Game().font.GetColorSheet(), 1);
    }
}

}  // namespace
