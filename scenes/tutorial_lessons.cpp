// The lessons' demonstrations. Each step starts with no command and acts by
// the page shown and its frame counter f read before the base step counts
// this frame (0 on the first frame after a page turn). A page with a
// demonstration sets the minimum frames on every frame; pages without one
// keep the value last set, so the pages after a demonstration wait as long.
#include "scenes/tutorial_lessons.h"

#include <string>

namespace {

// Step writes this into the minimum frames on every frame of page 0, before the demo runs; no demo
// touches pages 0 or 1, so page 1 keeps it too.
constexpr int32_t kFirstPageWait = 60;

// This overwrites rather than appends, so when two checks match on one frame the later call wins;
// DemoJauntedDriver relies on this.
void Command(TutorialLesson& t, const std::string& command) { t.demoCommand = command; }
// RunTutorialCommand finds method words as substrings, so the lesson name must contain one.
// "BanishBlast" gives "Player_Method BanishBlast", which runs method 8.
std::string Method(const TutorialLesson& t) { return "Player_Method " + t.name; }
bool In(int32_t f, int32_t from, int32_t to) { return f >= from && f <= to; }

// Eight moves of nine frames each, ten frames apart, from f 1.
constexpr const char* kMoves[8] = {"UP", "LEFT", "DOWN", "RIGHT", "UP SHOT", "LEFT SHOT", "DOWN SHOT", "RIGHT SHOT"};

// f / 10 picks the move: f 1..9 press "UP", 11..19 "LEFT", and so on up to 71..79 "RIGHT SHOT".
// Multiples of 10 send nothing, so each move is released before the next. Page 3 repeats the run
// with " SLOW" added.
void DemoBasicOperation(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2 && p != 3) return;
    t.minimumFrames = 80;
    // The f >= 80 test keeps f / 10 at 7 or below, inside kMoves.
    if (f < 1 || f >= 80 || f % 10 == 0) return;
    Command(t, std::string("Player_Move ") + kMoves[f / 10] + (p == 3 ? " SLOW" : ""));
}

void DemoShield(TutorialLesson& t, int32_t p, int32_t f) {
    if (p < 2 || p > 6) return;
    t.minimumFrames = 60;
    // Each SHIELD press lasts one frame. Page 5 only breaks the shield. On page 6, ShieldRecover
    // at f 0 restores it and reopens it, and the presses come at f 20 and 40.
    if ((p == 2 && (f == 0 || f == 30)) || ((p == 3 || p == 4) && f == 0) || (p == 6 && (f == 20 || f == 40)))
        Command(t, "Player_Move SHIELD");
    if (p == 5 && f == 0) Command(t, "ShieldBreak");
    if (p == 6 && f == 0) Command(t, "ShieldRecover");
}

void DemoPhotosynthesis(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2) return;
    t.minimumFrames = 100;
    // The branches are tested in order, so at f 12 the enemies fire instead of the ship moving.
    // "Aim" without "Around" gives each enemy one aimed bullet and no ring. The ship moves right
    // on f 2..11 and 13..14.
    if (f == 0 || f == 12) Command(t, "Enemy Aim 1");
    else if (f == 1 || f == 17) Command(t, "Player_Move SHIELD");
    else if (In(f, 2, 14)) Command(t, "Player_Move RIGHT");
    else if (In(f, 81, 99)) Command(t, "Player_Move LEFT SHOT");
    else if (In(f, 101, 119)) Command(t, "Player_Move RIGHT SHOT");
}

// VSLOW raises the command-button hold only while consecutive frames name it; any other frame
// restarts the count. Page 2 is one 59-frame hold. Page 3 breaks at f 50, so its second hold
// starts from 1 again. On page 5 every frame from 1 to 40 names VSLOW, so the hold reaches 40
// while DOWN and SHOT are added.
void DemoDelayField(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2 && p != 3 && p != 5) return;
    t.minimumFrames = 80;
    if (p == 2 && In(f, 1, 59)) Command(t, "Player_Move VSLOW");
    if (p == 3 && In(f, 21, 49)) Command(t, "Player_Move RIGHT VSLOW");
    if (p == 3 && In(f, 51, 79)) Command(t, "Player_Move LEFT VSLOW");
    if (p == 5) {
        if (In(f, 1, 9) || In(f, 20, 29)) Command(t, "Player_Move VSLOW");
        if (In(f, 10, 19) || In(f, 30, 39)) Command(t, "Player_Move DOWN VSLOW");
        if (f == 40) Command(t, "Player_Move SHOT VSLOW");
    }
}

// This is for the lessons whose whole demonstration is their own method, asked for once at f 0 of
// page 2.
void DemoSingleMethod(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2) return;
    t.minimumFrames = 60;
    if (f == 0) Command(t, Method(t));
}

// a.stinger and a.seed follow a.chaser: the chain is asked for 10 frames apart.
void DemoStinger(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2) return;
    t.minimumFrames = 60;
    if (f == 0) Command(t, "Player_Method Chaser");
    if (f == 10) Command(t, Method(t));
}

void DemoSeed(TutorialLesson& t, int32_t p, int32_t f) {
    if (p != 2) return;
    t.minimumFrames = 60;
    if (f == 0) Command(t, "Player_Method Chaser");
    if (f == 10) Command(t, "Player_Method Stinger");
    if (f == 20) Command(t, Method(t));
}

// The warp is aimed with the command button held: the method and the held
// button come in one command.
void DemoJauntedDriver(TutorialLesson& t, int32_t p, int32_t f) {
    // The hold runs from f 0 to f 30 on page 2, or to f 45 on page 5. The f 5 and f 6..15 commands
    // also name VSLOW; they replace the plain hold, and one without VSLOW would reset its count.
    if (p != 2 && p != 5) return;
    t.minimumFrames = 60;
    const int32_t last = p == 2 ? 30 : 45;
    if (In(f, 0, last)) Command(t, "Player_Move VSLOW");
    if (f == 5) Command(t, Method(t) + " Player_Move VSLOW");
    if (p == 5 && In(f, 6, 15)) Command(t, "Player_Move VSLOW DOWN");
}

// Lessons 15 to 17 send no command and set no minimum frames of their own.
void DemoNone(TutorialLesson&, int32_t, int32_t) {}

// Each row holds the tutorial number, the name (also Method's word), the page file, the last page
// and the demo step. FindLessonSpec scans in order, so the first row with a number is the one
// used.
constexpr LessonSpec kLessons[] = {
    {2, "BasicOperation", "data\\tutorial\\basic_operation.txt", 6, DemoBasicOperation},
    {3, "Shield", "data\\tutorial\\shield.txt", 8, DemoShield},
    {4, "Photosynthesis", "data\\tutorial\\photosynthesis.txt", 5, DemoPhotosynthesis},
    {5, "DelayField", "data\\tutorial\\delayfield.txt", 7, DemoDelayField},
    {6, "BanishBlast", "data\\tutorial\\bomb.txt", 4, DemoSingleMethod},
    {7, "DreadScissors", "data\\tutorial\\88.txt", 5, DemoSingleMethod},
    {8, "Chaser", "data\\tutorial\\22.txt", 5, DemoSingleMethod},
    {9, "Stinger", "data\\tutorial\\missile.txt", 5, DemoStinger},
    {10, "Seed", "data\\tutorial\\bit.txt", 4, DemoSeed},
    {11, "MenaceRejector", "data\\tutorial\\236.txt", 6, DemoSingleMethod},
    {12, "AttractantOther", "data\\tutorial\\623.txt", 6, DemoSingleMethod},
    {13, "JauntedDriver", "data\\tutorial\\41236.txt", 6, DemoJauntedDriver},
    {14, "DangerPrognosis", "data\\tutorial\\danger_pr.txt", 6, DemoSingleMethod},
    {15, "Diruvirode", "data\\tutorial\\elim.txt", 4, DemoNone},
    {16, "MethodOnly", "data\\tutorial\\methodonly.txt", 8, DemoNone},
    {17, "Boss", "data\\tutorial\\boss.txt", 3, DemoNone},
};

// This dereferences without a check, so it is only for numbers that have a row, as the
// constructors below pass.
const LessonSpec& Spec(int32_t tutorialNo) { return *FindLessonSpec(tutorialNo); }

}  // namespace

const LessonSpec* FindLessonSpec(int32_t tutorialNo) {
    for (const LessonSpec& spec : kLessons)
        if (spec.tutorialNo == tutorialNo) return &spec;
    return nullptr;
}

// spec is bound before the body, so the Init called here can read it; during construction the call
// reaches TutorialLesson::Init, which no lesson class overrides.
TutorialLesson::TutorialLesson(const LessonSpec& spec) : spec(spec) { Init(); }

// The base reset comes first, then the row's values; the file is named before LoadPages reads it.
void TutorialLesson::Init() {
    TutorialBase::Init();
    name = spec.name;
    lastPage = spec.lastPage;
    SetPageFile(spec.pageFile);
    LoadPages();
}

// Page and counter are read before the base step advances them, so the demo sees f 0 right after a
// page turn. Clearing the command first means a frame that no branch matches sends nothing.
void TutorialLesson::Step(const CInput& input) {
    const int32_t p = page;
    const int32_t f = frameCounter;
    demoCommand.clear();
    if (p == 0) minimumFrames = kFirstPageWait;
    spec.demo(*this, p, f);
    TutorialBase::Step(input);
}

Tutorial_BasicOperation::Tutorial_BasicOperation() : TutorialLesson(Spec(2)) {}
Tutorial_Shield::Tutorial_Shield() : TutorialLesson(Spec(3)) {}
Tutorial_Photosynthesis::Tutorial_Photosynthesis() : TutorialLesson(Spec(4)) {}
Tutorial_DelayField::Tutorial_DelayField() : TutorialLesson(Spec(5)) {}
Tutorial_BanishBlast::Tutorial_BanishBlast() : TutorialLesson(Spec(6)) {}
Tutorial_DreadScissors::Tutorial_DreadScissors() : TutorialLesson(Spec(7)) {}
Tutorial_Chaser::Tutorial_Chaser() : TutorialLesson(Spec(8)) {}
Tutorial_Stinger::Tutorial_Stinger() : TutorialLesson(Spec(9)) {}
Tutorial_Seed::Tutorial_Seed() : TutorialLesson(Spec(10)) {}
Tutorial_MenaceRejector::Tutorial_MenaceRejector() : TutorialLesson(Spec(11)) {}
Tutorial_AttractantOther::Tutorial_AttractantOther() : TutorialLesson(Spec(12)) {}
Tutorial_JauntedDriver::Tutorial_JauntedDriver() : TutorialLesson(Spec(13)) {}
Tutorial_DangerPrognosis::Tutorial_DangerPrognosis() : TutorialLesson(Spec(14)) {}
Tutorial_Eliminator::Tutorial_Eliminator() : TutorialLesson(Spec(15)) {}
Tutorial_MethodOnly::Tutorial_MethodOnly() : TutorialLesson(Spec(16)) {}
Tutorial_Boss::Tutorial_Boss() : TutorialLesson(Spec(17)) {}

// 1 gets the plain base, with no page file or demo. Any number outside 1..17 gives null, which the
// caller must handle.
std::unique_ptr<TutorialBase> MakeTutorial(int32_t tutorialNo) {
    switch (tutorialNo) {
        case 1: return std::make_unique<TutorialBase>();
        case 2: return std::make_unique<Tutorial_BasicOperation>();
        case 3: return std::make_unique<Tutorial_Shield>();
        case 4: return std::make_unique<Tutorial_Photosynthesis>();
        case 5: return std::make_unique<Tutorial_DelayField>();
        case 6: return std::make_unique<Tutorial_BanishBlast>();
        case 7: return std::make_unique<Tutorial_DreadScissors>();
        case 8: return std::make_unique<Tutorial_Chaser>();
        case 9: return std::make_unique<Tutorial_Stinger>();
        case 10: return std::make_unique<Tutorial_Seed>();
        case 11: return std::make_unique<Tutorial_MenaceRejector>();
        case 12: return std::make_unique<Tutorial_AttractantOther>();
        case 13: return std::make_unique<Tutorial_JauntedDriver>();
        case 14: return std::make_unique<Tutorial_DangerPrognosis>();
        case 15: return std::make_unique<Tutorial_Eliminator>();
        case 16: return std::make_unique<Tutorial_MethodOnly>();
        case 17: return std::make_unique<Tutorial_Boss>();
        default: return nullptr;
    }
}
