// The boss display: name, health bar, time and methods left, drawn after the
// overlays while a boss-pool object lives.
#pragma once

// Not built yet: the record starts with the name "----"; it draws nothing.
class CBossHud {
public:
    void Draw() {}

    char name[32] = "----";
};
