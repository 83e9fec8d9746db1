// The piece numbers the menus draw from the wheel picture ("menu.png") and
// from the explanation strip ("menu_explanation1.png", 30 pieces, then
// "menu_explanation2.png", 2 pieces, numbered on as 30 and 31). The scenes
// pick their pieces by these numbers and the sample-data generator draws each
// piece's words from its one table keyed by them, so a caption can only sit
// where a scene shows it.
#pragma once

namespace menu_piece {

// Wheel pieces: piece k is main-menu item k.
inline constexpr int kWheelStart = 0;
inline constexpr int kWheelOptions = 1;
inline constexpr int kWheelRanking = 2;
inline constexpr int kWheelQuit = 3;
inline constexpr int kWheelSpare = 4;  // cut with the others, never drawn
inline constexpr int kWheelPieces = 5;

// Explanation pieces. The main menu shows piece k for item k (0-3).
inline constexpr int kExplainStart = 0;
inline constexpr int kExplainOptions = 1;
inline constexpr int kExplainRanking = 2;
inline constexpr int kExplainQuit = 3;
// The mode menu shows kModeBase + its cursor (Start, StageSelect, FreeMode,
// Tutorial, Close), kResume on the resume offer's "yes" and kModeBase
// ("Start": a new run) on its "no".
inline constexpr int kModeBase = 4;
inline constexpr int kModeStart = 4;
inline constexpr int kModeStageSelect = 5;
inline constexpr int kModeFreeMode = 6;
inline constexpr int kModeTutorial = 7;
inline constexpr int kGoBack = 8;  // the mode menu's "Close", the options' "Exit", the lesson list's "Close"
inline constexpr int kResume = 9;
// The lesson list: lessons 2-5 show 8 + lesson, lessons 6-15 show 9 + lesson
// (14 is never shown), lesson 16 none, lesson 17 shows 25.
inline constexpr int kLessonUnused = 14;
inline constexpr int kLessonBoss = 25;
// The options show kOptionBase + their cursor for rows 0-5 and kGoBack on "Exit".
inline constexpr int kOptionBase = 26;
inline constexpr int kFirstStripPieces = 30;  // pieces of the first strip; the rest are in the second
inline constexpr int kExplanationPieces = 32;

// The explanation piece of a lesson of the list, -1 where none is shown.
constexpr int LessonExplanation(int lesson) {
    if (lesson >= 2 && lesson <= 5) return 8 + lesson;
    if (lesson >= 6 && lesson <= 15) return 9 + lesson;
    if (lesson == 17) return kLessonBoss;
    return -1;
}

}  // namespace menu_piece
