#pragma once

#include <memory>
#include <vector>

#include "data/TsvAsset.h"
#include "platform/AudioSource.h"

// The game's clips, read from the asset "SoundPool": rows of kind ("bgm" or "se"), clip name
// (the name of a SoundName value) and length in seconds. Jingles are listed with the effects.
class SoundPool {
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    static constexpr const char* AssetName = "SoundPool";

    const std::vector<Clip>& Bgm() const { return bgm; }
    const std::vector<Clip>& Se() const { return se; }

    // Rows that cannot be read (unknown kind, missing name, unreadable length) are logged and
    // left out.
    static SoundPool FromRows(const std::vector<TsvAsset::Row>& rows);
    // A missing asset logs an error and gives an empty pool: every clip name is then unknown.
    static SoundPool Load();

private:
    std::vector<Clip> bgm;
    std::vector<Clip> se;
};
