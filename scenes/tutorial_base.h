// The object behind one tutorial lesson: its explanation as numbered pages in
// a box at the bottom of the screen (shot turns a page, command skips the
// rest), and, through the lesson classes, one demonstration command a frame
// that RunTutorialCommand performs. The free mode uses the base itself, with
// no pages. At most one exists at a time; the game object holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CInput;
class CGameSystem;

struct TutorialPageFile {
    std::string path;
    std::vector<std::string> lines;  // the whole file, in file order
};

class TutorialBase {
public:
    static constexpr int32_t kOpeningFrames = 20;
    static constexpr int32_t kClosingFrames = 20;
    static constexpr int32_t kLineHeight = 24;
    static constexpr int kReadBuffer = 256;  // at most 255 bytes of a line per read
    // A lesson's page file is a few kilobytes; one beyond this is refused.
    static constexpr int64_t kMaxPageFileBytes = 1 << 20;

    // The shared fonts and the description picture are made when absent.
    TutorialBase();
    // Deletes the shared fonts and picture, so the next object makes them
    // again. The scenes destroy the old object before they make a new one.
    virtual ~TutorialBase();
    TutorialBase(const TutorialBase&) = delete;
    TutorialBase& operator=(const TutorialBase&) = delete;

    // One frame of the description (the lessons write their demo command
    // first).
    virtual void Step(const CInput& input);
    virtual void DrawPages();
    // Back to the first page, still opening; the lessons then name their
    // page file and read it.
    virtual void Init();

    void SetPageFile(const std::string& path);
    // Reads the page file's lines; a file that does not open leaves none.
    void LoadPages();
    std::string GetCommand() const { return demoCommand; }
    bool Finished() const { return finished != 0; }

    // The lines of page n, with every "<n>" removed and tabs as four blanks.
    void BuildPageLines(int32_t n);

    // Shared by every tutorial object (-1 when absent or failed).
    static int PageFont();
    static int SmallFont();
    static int DescriptionImage();

    TutorialPageFile pageFile;
    std::string name;
    std::vector<std::string> pageLines;
    int32_t page = 0;
    int32_t lastPage = 0;
    int32_t shownPage = 0;
    int32_t frameCounter = 0;
    int32_t minimumFrames = 0;
    int32_t lineHeight = kLineHeight;
    std::string demoCommand;
    uint8_t opening = 1;
    uint8_t finished = 0;

private:
    void ResetMembers();
};

// The tutorial frame's practice: the goal's count and the set-up stage (kept
// in sceneCounter and sceneFlags while the frame runs, and set aside here
// while the pause screen uses those two for its fade and cursor), and the
// shield lesson's work values.
struct TutorialPractice {
    int32_t count = 0;
    int32_t state = 0;
    uint8_t shieldSeen = 0;
    int32_t shieldChanges = 0;
};

// The object of a tutorial number: the base for the free mode (1), the
// lesson of 2..17; null for any other number.
std::unique_ptr<TutorialBase> MakeTutorial(int32_t tutorialNo);

// The lesson's description has been paged through (false while no lesson
// runs): the tutorial enemies fire only then.
bool IsTutorialDescriptionFinished();

// Performs the current demonstration command of the game's tutorial object:
// button presses, the player's methods, enemy bullets.
void RunTutorialCommand(CGameSystem& game);
