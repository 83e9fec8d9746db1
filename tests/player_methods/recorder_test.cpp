// The command recorder driven frame by frame from scripted keys, the way the
// ship drives it: every method's command, diagonals, neutral frames, keys
// held from before, the follow-up modes, the 90-frame overflow, leftovers
// of an earlier input, and the arrows it writes out.
#include "methods_fixture.h"

namespace methods_test {
namespace {

struct Finish {
    int frame;  // index of the frame in the script
    int32_t method;
    bool operator==(const Finish&) const = default;
};

void PrintTo(const Finish& f, std::ostream* os) { *os << "{frame " << f.frame << ", method " << f.method << "}"; }

class Recorder : public MethodsTest {
protected:
    void SetUp() override {
        MethodsTest::SetUp();
        h->RemovePlayer();  // only the test's recorder reads the keys
    }

    // Starts on a press of the command key, records every frame, and on a
    // finished input matches it (an input whose command key was let go
    // gives 0) and starts again while the key stays held.
    std::vector<Finish> Pilot(const Script& script) {
        std::vector<Finish> finishes;
        const std::vector<uint32_t> frames = Expand(script);
        for (size_t i = 0; i < frames.size(); ++i) {
            h->SetPadBits(frames[i]);
            h->RunFrames(1);
            const CInput& input = Game().input;
            const bool command = input.Held(BUTTON_COMMAND);
            if (input.Pressed(BUTTON_COMMAND)) rec.Start(rec.ReadDirections());
            if (!rec.Record()) continue;
            rec.active = 0;
            if (!command && rec.followUpMode != FOLLOW_UP_AIMING) {
                rec.followUpMode = FOLLOW_UP_NONE;
                finishes.push_back({static_cast<int>(i), METHOD_NONE});
                continue;
            }
            finishes.push_back({static_cast<int>(i), rec.Match()});
            if (command) {
                rec.Start(rec.ReadDirections());
            } else {
                rec.followUpMode = FOLLOW_UP_NONE;
            }
        }
        return finishes;
    }

    CCommandRecorder rec;
};

struct CommandCase {
    const char* name;
    Script keys;
    std::vector<Finish> finishes;
    uint8_t modeBefore = FOLLOW_UP_NONE;
    uint8_t modeAfter = FOLLOW_UP_NONE;
};

TEST_F(Recorder, EveryCommandFromItsKeys) {
    const CommandCase cases[] = {
        {"M.Rejector right", {"c", "cd", "cr", "cs"}, {{3, METHOD_REJECTOR_RIGHT}}},
        {"M.Rejector left", {"c", "cd", "cl", "cs"}, {{3, METHOD_REJECTOR_LEFT}}},
        {"keys held for several frames", {"c*3", "cd*5", "cr*4", "crs"}, {{12, METHOD_REJECTOR_RIGHT}}},
        {"neutral frames between the keys", {"c", "cd", "c*2", "cr", "c", "cs"}, {{6, METHOD_REJECTOR_RIGHT}}},
        {"a.chaser", {"c", "cd", "c", "cd", "cs"}, {{4, METHOD_CHASER}}},
        {"a.chaser needs the neutral frame", {"c", "cd", "cd", "cs"}, {{3, METHOD_NONE}}},
        {"J.Driver from the left", {"c", "cl", "cd", "cr", "cs"}, {{4, METHOD_DRIVER_AIM}}},
        {"J.Driver from the right", {"c", "cr", "cd", "cl", "cs"}, {{4, METHOD_DRIVER_AIM}}},
        {"A.Other right", {"c", "cr", "cd", "cdr", "cs"}, {{4, METHOD_OTHER_RIGHT}}},
        {"A.Other left", {"c", "cl", "cd", "cdl", "cs"}, {{4, METHOD_OTHER_LEFT}}},
        {"d.scissors", {"c", "cu", "c", "cu", "cs"}, {{4, METHOD_SCISSORS}}},
        {"B.Blast: no direction", {"c", "cs"}, {{1, METHOD_BLAST}}},
        {"B.Blast after neutral frames", {"c*5", "cs"}, {{5, METHOD_BLAST}}},
        {"Diruvirode clockwise", {"c", "cd", "cr", "cu", "cl", "cs"}, {{5, METHOD_DIRUVIRODE}}},
        {"Diruvirode the other way", {"c", "cd", "cl", "cu", "cr", "cs"}, {{5, METHOD_DIRUVIRODE}}},
        {"D.Prognosis", {"c", "cu", "cd", "cs"}, {{3, METHOD_PROGNOSIS}}},
        // The diagonal is a code of its own: it is neither down nor right.
        {"down, down-right, right", {"c", "cd", "cdr", "cr", "cs"}, {{4, METHOD_REJECTOR_RIGHT}}},
        {"down-right is not right", {"c", "cd", "cdr", "cs"}, {{3, METHOD_NONE}}},
        {"up-left and up-right match nothing", {"c", "cul", "cur", "cs"}, {{3, METHOD_NONE}}},
        // Down held from before the command key is not recorded; right then
        // replaces it and the input reads right, right + shot.
        {"down held from before", {"d", "cd", "cr", "cs"}, {{3, METHOD_NONE}}},
        {"down let go first", {"d", ".", "c", "cd", "cr", "cs"}, {{5, METHOD_REJECTOR_RIGHT}}},
        {"a held key alone stays plain", {"d", "cd*3", "cds"}, {{4, METHOD_BLAST}}},
        // The key held from the start, let go and pressed again, is no
        // direction change: the input stays plain.
        {"the start key pressed again stays plain", {"d", "cd", "c", "cd", "cs"}, {{4, METHOD_BLAST}}},
        {"another key after it is not plain", {"d", "cd", "c", "cl", "cs"}, {{4, METHOD_NONE}}},
        // The shot pressed with the command key does not finish the input.
        {"command and shot together", {"cs", "cs", "c", "cs"}, {{3, METHOD_BLAST}}},
        {"let go before the shot", {"c", "cd", "cr", "."}, {{3, METHOD_NONE}}},
        {"a.stinger after a.chaser", {"c", "cs"}, {{1, METHOD_STINGER}}, FOLLOW_UP_STINGER},
        {"a.seed after a.stinger", {"c", "cs"}, {{1, METHOD_SEED}}, FOLLOW_UP_SEED},
        {"d.scissors +1 after d.scissors", {"c", "cs"}, {{1, METHOD_SCISSORS_PLUS}}, FOLLOW_UP_SCISSORS},
        {"the cannon after M.Rejector", {"c", "cs"}, {{1, METHOD_CANNON}}, FOLLOW_UP_CANNON},
        {"a sequence keeps the mode", {"c", "cu", "cd", "cs"}, {{3, METHOD_PROGNOSIS}}, FOLLOW_UP_STINGER,
         FOLLOW_UP_STINGER},
        {"two inputs in one hold", {"c", "cd", "cr", "cs", "c", "cu", "cd", "cs"},
         {{3, METHOD_REJECTOR_RIGHT}, {7, METHOD_PROGNOSIS}}},
        // Leftovers of the earlier input must not reach the later one: right
        // held on slot 2 and then a shot, then up, down and a shot pressed on
        // the very next frame.
        {"no leftovers of an earlier input", {"c", "cr*3", "cs", "cu", "cd", "cs"},
         {{4, METHOD_NONE}, {7, METHOD_PROGNOSIS}}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec = CCommandRecorder();
        rec.followUpMode = c.modeBefore;
        EXPECT_EQ(Pilot(c.keys), c.finishes);
        EXPECT_EQ(rec.followUpMode, c.modeAfter);
        Keys({".*2"});
    }
}

TEST_F(Recorder, TheAimEndsWithTheShotTheReleaseOrAfter180Frames) {
    struct AimCase {
        const char* name;
        Script keys;
        std::vector<Finish> finishes;
    };
    const AimCase cases[] = {
        {"shot", {"c", "c*10", "cs"}, {{11, METHOD_DRIVER_WARP}}},
        {"release", {"c", "c*10", "."}, {{11, METHOD_DRIVER_WARP}}},
        {"by itself on its 181st frame", {"c", "c*200"}, {{180, METHOD_DRIVER_WARP}}},
        {"a shot held from the start waits", {"cs", "cs*5", "c", "cs"}, {{7, METHOD_DRIVER_WARP}}},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec = CCommandRecorder();
        rec.followUpMode = FOLLOW_UP_AIMING;
        EXPECT_EQ(Pilot(c.keys), c.finishes);
        EXPECT_EQ(rec.followUpMode, FOLLOW_UP_NONE);
        Keys({".*2"});
    }
}

// Neutral frames count: an input is discarded once 90 frames have been
// written without its shot, and a new one starts on the next frame.
TEST_F(Recorder, TheOverflowAt90Frames) {
    struct OverflowCase {
        const char* name;
        Script keys;
        std::vector<Finish> finishes;
    };
    const OverflowCase cases[] = {
        {"90 frames written, then the shot", {"c", "cd", "c*88", "cd", "cs"}, {{91, METHOD_CHASER}}},
        {"one frame too many", {"c", "cd", "c*89", "cd", "cs"}, {}},
        {"a new input after the discarded one", {"c", "cd", "c*89", "cd", "c", "cs"}, {{93, METHOD_BLAST}}},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec = CCommandRecorder();
        EXPECT_EQ(Pilot(c.keys), c.finishes);
        Keys({".*2"});
    }
}

// 90 changes of direction fill every slot; the shot finds none left and the
// input is discarded.
TEST_F(Recorder, AShotWithEverySlotUsedIsDiscarded) {
    Script keys{"c"};
    for (int i = 0; i < 45; ++i) {
        keys.push_back("cu");
        keys.push_back("cd");
    }
    keys.push_back("cs");
    EXPECT_EQ(Pilot(keys), std::vector<Finish>{});
    keys = {"c", "cs"};
    EXPECT_EQ(Pilot(keys), (std::vector<Finish>{{1, METHOD_BLAST}}));
}

TEST_F(Recorder, WritesTheInputAsArrows) {
    struct ArrowCase {
        const char* name;
        Script keys;
        int32_t count;
        const char* text;
    };
    const ArrowCase cases[] = {
        {"every code", {"c", "cu", "cd", "cl", "cr", "c", "cdr", "cdl", "cur", "cul"}, 9,
         "\x81\xaa\x81\xab\x81\xa9\x81\xa8\x81\x45\x81\x5f\x81\x5e\x81\x5e\x81\x5f"},
        // The first two recorded frames are kept even when they are alike;
        // from the third on only a change of direction is.
        {"a key held three frames", {"c", "cd*3", "cr"}, 3, "\x81\xab\x81\xab\x81\xa8"},
        {"the second key held three frames", {"c", "cd", "cr*3"}, 2, "\x81\xab\x81\xa8"},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec = CCommandRecorder();
        Pilot(c.keys);
        EXPECT_EQ(rec.count, c.count);
        EXPECT_STREQ(rec.Render(), c.text);
        Keys({".*2"});
    }
    // A combination of keys has no arrow.
    rec = CCommandRecorder();
    Pilot(cases[0].keys);
    rec.entries[0] = command_codes::kUp | command_codes::kLeft | command_codes::kRight;
    EXPECT_EQ(std::string(rec.Render()).size(), 16u);
}

TEST_F(Recorder, WritesNothingForLongInputsOrWhileAiming) {
    Script keys{"c"};
    for (int i = 0; i < 12; ++i) {
        keys.push_back("cu");
        keys.push_back("cd");
    }
    Pilot(keys);
    EXPECT_EQ(rec.count, 24);
    EXPECT_EQ(std::string(rec.Render()).size(), 48u);
    Pilot({"cu"});
    EXPECT_EQ(rec.count, 25);
    EXPECT_STREQ(rec.Render(), "");
    rec.count = 3;
    rec.followUpMode = FOLLOW_UP_AIMING;
    EXPECT_STREQ(rec.Render(), "");
}

TEST_F(Recorder, CostsOfTheMethodTable) {
    const int32_t costs[] = {0, 40, 40, 40, 80, 60, 60, 20, 60, 140, 20, 40, 0, 80, 20, 100};
    for (int32_t id = 0; id < kMethodCount; ++id) EXPECT_EQ(rec.CostOf(id), costs[id]) << id;
    EXPECT_EQ(rec.CostOf(16), 0);
    EXPECT_EQ(rec.CostOf(-1), 0);
}

}  // namespace
}  // namespace methods_test
