#pragma once

// One match length of free battle and friend matches, with the score limits of its medals.
struct FreeBattleMst {
    FreeBattleMst(int id, int pointCount, int gameCount, int silverMedal, int goldMedal)
        : id(id), pointCount(pointCount), gameCount(gameCount), silverMedal(silverMedal), goldMedal(goldMedal) {}

    int id;
    int pointCount;
    int gameCount;
    int silverMedal;  // a win earns at least silver when the opponent scored at most this many points
    int goldMedal;    // a win earns gold when the opponent scored at most this many points
};
