/*
 * Builds a 256-entry lookup from scan code to display name out of a sparse list of code and name
 * pairs. The constructor does the expansion once, so each later Name call is a single
 * bounds-checked array read.
 */
#include "core/key_name_table.h"

namespace {

// One row of the sparse list. Its code indexes names_ directly, so every listed code must be below
// 256 or the constructor would write outside the array.
struct KeyName {
    int code;
    const char* name;
};

// The Japanese names were Shift_JIS in the original; here they are UTF-8.
constexpr KeyName kKeyNames[] = {
    {0x01, "Escape"}, {0x02, "Key1"}, {0x03, "Key2"}, {0x04, "Key3"}, {0x05, "Key4"},
    {0x06, "Key5"}, {0x07, "Key6"}, {0x08, "Key7"}, {0x09, "Key8"}, {0x0A, "Key9"},
    {0x0B, "Key0"}, {0x0C, "Minus"}, {0x0D, "Equal"}, {0x0E, "Back"}, {0x0F, "Tab"},
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"},
    {0x16, "U"}, {0x17, "I"}, {0x18, "O"}, {0x19, "P"}, {0x1A, "["}, {0x1B, "]"},
    {0x1C, "Enter"}, {0x1D, "Control(Left)"},
    {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"},
    {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x27, ";"}, {0x28, "'"},
    {0x29, "全角/半角"}, {0x2A, "Shift(Left)"}, {0x2B, "\\"},
    {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"},
    {0x32, "M"}, {0x33, ","}, {0x34, "."}, {0x35, "/"}, {0x36, "Shift(Right)"},
    {0x37, "*"}, {0x38, "Menu"}, {0x39, "Space"}, {0x3A, "Capital"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"},
    {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"},
    {0x45, "NumLock"}, {0x46, "Scroll"},
    {0x47, "NumPad_7"}, {0x48, "NumPad_8"}, {0x49, "NumPad_9"}, {0x4A, "-"},
    {0x4B, "NumPad_4"}, {0x4C, "NumPad_5"}, {0x4D, "NumPad_6"}, {0x4E, "+"},
    {0x4F, "NumPad_1"}, {0x50, "NumPad_2"}, {0x51, "NumPad_3"}, {0x52, "NumPad_0"},
    {0x53, "."},
    {0x57, "F11"}, {0x58, "F12"}, {0x64, "F13"}, {0x65, "F14"}, {0x66, "F15"},
    {0x70, "かな"}, {0x79, "変換"}, {0x7B, "無変換"}, {0x7D, "\\"},
    {0x8D, "NumPad_Equal"}, {0x92, ":"}, {0x93, "_"}, {0x94, "漢字"}, {0x95, "Stop"},
    {0x9C, "NumPad_Enter"}, {0x9D, "Control(Right)"}, {0xA0, "Mute"},
    {0xB3, "NumPad_,"}, {0xB5, "/"}, {0xB8, "Menu"}, {0xC5, "Pause"},
    {0xC7, "Home"}, {0xC8, "Up"}, {0xCB, "Left"}, {0xCD, "Right"}, {0xCF, "End"},
    {0xD0, "Down"}, {0xD2, "Insert"}, {0xD3, "Delete"},
    {0xDB, "Windows(Left)"}, {0xDC, "Windows(Right)"},
};

}  // namespace

CKeyNameTable::CKeyNameTable() {
    // Codes the list skips keep a pointer to an empty literal rather than a null pointer, so
    // callers can pass any result straight to text drawing.
    names_.fill("");
    // A code listed twice keeps the later name, since rows are written in list order.
    for (const KeyName& k : kKeyNames) names_[k.code] = k.name;
}

const char* CKeyNameTable::Name(int scanCode) const {
    // Every stored pointer is a string literal, so the result stays valid for the whole program.
    // Negative codes and codes of 256 or more never index the array.
    return scanCode >= 0 && scanCode < static_cast<int>(names_.size()) ? names_[scanCode] : "";
}
