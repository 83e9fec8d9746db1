// One animated layer of the 2D backgrounds.
#pragma once

// Not built yet: no picture, no motion.
class CBgLayer {
public:
    void Update() {}
};
