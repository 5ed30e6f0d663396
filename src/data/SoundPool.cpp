/*
 * Builds the clip lists from a table asset whose rows hold kind, name and length. Unreadable rows
 * are logged and skipped, so one bad row does not cost the others.
 */
#include "data/SoundPool.h"

#include <optional>

#include "platform/Log.h"

SoundPool SoundPool::FromRows(const std::vector<TsvAsset::Row>& rows) {
    SoundPool pool;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TsvAsset::Row& row = rows[r];
        if (r == 0 && row[0] == "kind") continue;  // header
        std::vector<Clip>* list = row[0] == "bgm" ? &pool.bgm : row[0] == "se" ? &pool.se : nullptr;
        std::optional<float> length = row.size() == 3 ? TsvAsset::ReadSeconds(row[2]) : std::nullopt;
        // The length is set only for rows of exactly three fields, so testing it first keeps
        // row[1] from being read on a shorter row.
        if (!list || !length || row[1].empty()) {
            platform::Log::Error("SoundPool: row " + std::to_string(r + 1) + " cannot be read and is left out");
            continue;
        }
        list->push_back(std::make_shared<const platform::AudioClip>(platform::AudioClip{row[1], *length}));
    }
    return pool;
}

SoundPool SoundPool::Load() {
    auto rows = TsvAsset::Load(AssetName);
    // A table that fails to load gives an empty pool.
    return rows ? FromRows(*rows) : SoundPool();
}
