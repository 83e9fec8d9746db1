// Keyboard, mouse and game-controller events from SDL, turned into the
// platform's input state. Controllers come and go at any time; each keeps
// its pad number while it stays plugged in.
#include "platform/gl/sdl_input.h"

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdio>

#include "platform/gl/sdl_input_map.h"
#include "platform/input.h"

namespace platform::sdl {
namespace {

// A null controller marks a free slot; id is SDL's instance id, which later controller events
// carry.
struct PadSlot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};

// One copy of this state, shared by every handler below and by InputOpen and InputClose.
struct SdlInput {
    bool controllersUp = false;
    std::array<PadSlot, MAX_PADS> pads{};
    std::bitset<SDL_NUM_SCANCODES> keysDown;  // SDL keys, before mapping
    unsigned mouseButtons = 0;
};

SdlInput& Input() {
    static SdlInput input;
    return input;
}

int SlotOf(SDL_JoystickID id) {
    for (int i = 0; i < MAX_PADS; ++i)
        if (Input().pads[i].controller && Input().pads[i].id == id) return i;
    return -1;
}

// The whole controller is read again rather than the one changed button or axis, so any event
// leaves the pad state complete. The platform numbers pads from 1, hence slot + 1.
void RefreshPad(int slot) {
    SDL_GameController* c = Input().pads[slot].controller;
    PadSnapshot snap;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        snap.buttons[b] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        snap.axes[a] = SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a));
    SetPadButtons(slot + 1, PadBitsFromSnapshot(snap));
}

// Takes the lowest free slot, so a new controller fills the number left by one unplugged earlier.
// deviceIndex is SDL's enumeration index, not the instance id kept in the slot.
void AttachController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;  // already ours
    int slot = -1;
    for (int i = 0; i < MAX_PADS && slot < 0; ++i)
        if (!Input().pads[i].controller) slot = i;
    // When every slot is full the controller stays unopened.
    if (slot < 0) return;  // every pad number taken
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        std::fprintf(stderr, "input: cannot open game controller %d: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    Input().pads[slot] = {c, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))};
    SetPadConnected(slot + 1, true);
    RefreshPad(slot);
}

void DetachSlot(int slot) {
    PadSlot& pad = Input().pads[slot];
    SDL_GameControllerClose(pad.controller);
    pad = PadSlot{};
    SetPadConnected(slot + 1, false);
}

// A game key is down while any SDL key that maps to it is down.
void UpdateGameKey(int key) {
    // Several SDL keys may map to one game key: with both mapped to the same key and one of them
    // released while the other is held, the game key stays down.
    bool down = false;
    for (const KeyMapEntry& e : kKeyMap)
        if (e.key == key && Input().keysDown[e.scancode]) down = true;
    SetKeyState(key, down);
}

void HandleKey(SDL_Scancode scancode, bool down) {
    int key = GameKeyFromScancode(scancode);
    // Unmapped scancodes are never recorded in keysDown.
    if (key < 0) return;
    Input().keysDown[scancode] = down;
    UpdateGameKey(key);
}

// Keys may change while another window has the focus; take SDL's view again.
void ResyncKeyboard() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Only mapped scancodes are rewritten; one past the length of SDL's array counts as up.
    for (const KeyMapEntry& e : kKeyMap)
        Input().keysDown[e.scancode] = e.scancode < count && state[e.scancode];
    for (const KeyMapEntry& e : kKeyMap) UpdateGameKey(e.key);
}

void HandleMouseButton(int button, bool down) {
    // SDL numbers buttons from 1, so button 1 is bit 0; numbers past 32 would not fit in the
    // unsigned mask and are dropped.
    if (button < 1 || button > 32) return;
    unsigned bit = 1u << (button - 1);
    unsigned& buttons = Input().mouseButtons;
    buttons = down ? (buttons | bit) : (buttons & ~bit);
    SetMouseButtons(buttons);
}

void HandleControllerChange(SDL_JoystickID id) {
    int slot = SlotOf(id);
    if (slot >= 0) RefreshPad(slot);
}

}  // namespace

void InputOpen() {
    if (Input().controllersUp) return;
    // On failure controllersUp stays false, so a later call tries again; keyboard and mouse events
    // are handled either way.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "input: no joypads (%s)\n", SDL_GetError());
        return;
    }
    Input().controllersUp = true;
    // SDL also announces these as added; AttachController ignores repeats.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) AttachController(i);
}

void InputClose() {
    for (int slot = 0; slot < MAX_PADS; ++slot)
        if (Input().pads[slot].controller) DetachSlot(slot);
    // The subsystem is quit only when this code started it.
    if (Input().controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input().controllersUp = false;
}

void InputHandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ResyncKeyboard();
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For added devices SDL's which is a device index; for the removed, remapped, button and
        // axis events below it is an instance id, matched through SlotOf.
        if (Input().controllersUp) AttachController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (int slot = SlotOf(e.cdevice.which); slot >= 0) DetachSlot(slot);
        break;
    case SDL_CONTROLLERDEVICEREMAPPED:
        HandleControllerChange(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The button in the event is not used; RefreshPad rereads the whole controller.
        HandleControllerChange(e.cbutton.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerChange(e.caxis.which);
        break;
    default:
        break;
    }
}

}  // namespace platform::sdl
