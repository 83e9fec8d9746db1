// Display names of the keyboard scan codes, for the key-configuration screen.
#pragma once

#include <array>

class CKeyNameTable {
public:
    CKeyNameTable();
    // The key's name; "" for codes without one and for codes out of range.
    const char* Name(int scanCode) const;

private:
    std::array<const char*, 256> names_;
};
