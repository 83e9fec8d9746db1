// The key-configuration screen, opened from the options: for the nine
// buttons the pad bit and the keyboard key they use. A button is rebound by
// pressing the wanted key or pad button on its row; "Default" restores the
// standard table; leaving through "End" writes "keyconfig.cfg" and hands the
// configuration to the platform (the options run those leaving steps). One
// frame per call.
#include "core/game_system.h"
#include "core/key_name_table.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"

namespace {

constexpr int kCell = 26;
constexpr int kDefaultRow = -1;
constexpr int kEndRow = 9;
constexpr int kMoveDebounce = 10;
constexpr int kAssignDebounce = 5;
// Half a second in which nothing is read: the shot that opened the screen is
// usually let go by then.
constexpr int kOpeningFrames = 30;
constexpr int kFirstPadButtonRow = BUTTON_SHOT;  // the direction rows take no pad bits
constexpr int kKeyUp = 200, kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205;
constexpr const char* kRowLabels[GAME_BUTTON_COUNT] = {"up",   "down",  "left",    "right", "shot",
                                                         "shield", "slow", "command", "pause"};

struct KeyConfigScreen {
    int cursor = kDefaultRow;
    int debounce = 0;
    int opening = kOpeningFrames;
    uint32_t lastPadMask = 0;
    int lastKey = 0;
    bool leave = false;
};
KeyConfigScreen g_screen;

const CKeyNameTable& KeyNames() {
    static const CKeyNameTable names;
    return names;
}

int LowestKeyDown(const char keys[KEY_CODE_COUNT], int except) {
    for (int k = 0; k < KEY_CODE_COUNT; ++k)
        if (keys[k] && k != except) return k;
    return -1;
}

void Draw(CGameSystem& game) {
    CBitmapFont& font = game.font;
    font.DrawBitmapText(50, 50 - kCell, "KeyConfig");
    font.DrawBitmapText(50, 2 * (65 - kCell), "Default");
    font.DrawBitmapText(50, 140 - kCell, "Kind");
    font.DrawBitmapText(250, 140 - kCell, "Pad");
    font.DrawBitmapText(400, 140 - kCell, "KeyBoard");
    for (int i = 0; i < GAME_BUTTON_COUNT; ++i) {
        const int y = 150 + kCell * i;
        font.DrawBitmapText(50, y, kRowLabels[i]);
        font.DrawBitmapInt(250, y, game.input.PadBit(i));
        font.DrawBitmapText(400, y, KeyNames().Name(game.input.FirstKey(i)));
    }
    font.DrawBitmapText(50, 150 + kEndRow * kCell, "End");
    const int r = g_screen.cursor;
    font.DrawBitmapText(0, r == kDefaultRow ? 2 * (65 - kCell) : 150 + kCell * r, "->");
}

void Move(const char keys[KEY_CODE_COUNT], uint32_t mask) {
    int& r = g_screen.cursor;
    if (keys[kKeyUp] || (mask & PAD_INPUT_UP)) {
        if ((mask & PAD_INPUT_UP) && r >= 0 && r <= kFirstPadButtonRow)
            r = kDefaultRow;
        else if (--r < kDefaultRow)
            r = kEndRow;
        g_screen.debounce = kMoveDebounce;
    }
    if (keys[kKeyDown] || (mask & PAD_INPUT_DOWN)) {
        if ((mask & PAD_INPUT_DOWN) && r >= kDefaultRow && r < kFirstPadButtonRow)
            r = kFirstPadButtonRow;
        else if (++r > kEndRow)
            r = kDefaultRow;
        g_screen.debounce = kMoveDebounce;
    }
}

void Assign(CGameSystem& game, const char keys[KEY_CODE_COUNT], uint32_t mask) {
    KeyConfigScreen& s = g_screen;
    if (mask != 0 && s.cursor >= kFirstPadButtonRow) {
        for (int n = 0; n < PAD_BIT_COUNT; ++n) {
            const uint32_t bit = 1u << n;
            if (!(mask & bit) || bit == s.lastPadMask) continue;
            game.input.AssignPadBit(s.cursor, static_cast<int>(bit));
            ++s.cursor;
            s.lastPadMask = bit;
            s.debounce = kAssignDebounce;
            game.se.PlayOk();
            break;
        }
    } else if (!(mask & s.lastPadMask)) {
        s.lastPadMask = 0;
    }
    // A pad assignment on the last button row moves the cursor to "End",
    // which takes no key.
    const int k = LowestKeyDown(keys, s.lastKey);
    if (k >= 0 && s.cursor < GAME_BUTTON_COUNT) {
        game.input.AssignKey(s.cursor, k);
        ++s.cursor;
        s.debounce = kAssignDebounce;
        s.lastKey = k;
        front::PlayConfirm(game);
    } else if (s.lastKey != 0 && !keys[s.lastKey]) {
        s.lastKey = 0;
    }
}

void HandleInput(CGameSystem& game, const char keys[KEY_CODE_COUNT], uint32_t mask) {
    KeyConfigScreen& s = g_screen;
    Move(keys, mask);
    const bool arrows = keys[kKeyUp] || keys[kKeyDown] || keys[kKeyLeft] || keys[kKeyRight];
    const bool padDirection = (mask & (PAD_INPUT_UP | PAD_INPUT_DOWN | PAD_INPUT_LEFT | PAD_INPUT_RIGHT)) != 0;
    if (arrows || padDirection) return;
    if (s.cursor == kEndRow) {
        // The key or pad button just assigned to "pause" and still held
        // does not end the screen.
        if ((mask != 0 && !(mask & s.lastPadMask)) || LowestKeyDown(keys, s.lastKey) >= 0) {
            s.leave = true;
            game.se.PlayOk();
        }
    } else if (s.cursor == kDefaultRow) {
        if (mask != 0 || LowestKeyDown(keys, -1) >= 0) game.input.SetKeyConfig(kKeyConfigScreenDefault);
    } else {
        Assign(game, keys, mask);
    }
}

}  // namespace

namespace front {

void StartKeyConfig(CGameSystem& game) {
    g_screen = KeyConfigScreen{};
    game.fps.frameCountFrozen = 1;
    CBitmapFont& font = game.font;
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(2);
}

bool KeyConfigFrame(CGameSystem& game) {
    KeyConfigScreen& s = g_screen;
    char keys[KEY_CODE_COUNT] = {};
    GetAllKeyStates(keys);
    const uint32_t mask = static_cast<uint32_t>(GetPadInputState(game.input.Device() & ~INPUT_KEYBOARD_FLAG));
    // Drawn here whatever the background level.
    front::UpdateTitleBackground(game);
    game.titleBackground.Draw();
    Draw(game);
    if (s.opening > 0)
        --s.opening;
    else if (s.debounce > 0)
        --s.debounce;
    else
        HandleInput(game, keys, mask);
    game.fps.WaitFrame();
    FlipScreen();
    return !s.leave;
}

bool LeaveKeyConfig(CGameSystem& game) {
    for (const SecondKeyBinding& second : kFixedSecondKeys) game.input.AssignSecondKey(second.button, second.key);
    // A file that cannot be written leaves the bindings for this run only
    // (the file layer's line says why; the options show it).
    const bool written = WriteKeyConfigFile(game.input.GetKeyConfig());
    game.input.ApplyKeyConfig();
    game.fps.frameCountFrozen = 0;
    return written;
}

int KeyConfigCursorForTests() { return g_screen.cursor; }

}  // namespace front
