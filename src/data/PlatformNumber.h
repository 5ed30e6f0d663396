#pragma once

// The platform number the room service records for each room user. Every build sends 0.
class Platform {
public:
    static constexpr int Current() { return 0; }
};
