#pragma once

namespace QM::Ad {

// Where the ad framework, or one ad view, stands. Stored and compared as an integer.
enum class AdStatus { None = 0, Loading = 1, FailedToLoad = 2, Loaded = 3, Show = 4 };

const char* ToString(AdStatus status);

}  // namespace QM::Ad
