#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An animation controller asset: layers of named states with lengths, and transitions on
// bool and integer parameters. States carry timing only (what a state moves is drawing's
// business); transitions are instant.
struct AnimationEventMark {
    float normalizedTime = 0.0f;
    std::string functionName;
};

struct AnimatorStateSpec {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventMark> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    int threshold = 0;
};

struct AnimatorTransitionSpec {
    std::string from;  // empty: from any state
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayerSpec {
    std::string name = "Base Layer";
    std::vector<AnimatorStateSpec> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorTransitionSpec> transitions;
};

struct AnimatorParameterSpec {
    enum class Kind { Bool, Int };
    std::string name;
    Kind kind = Kind::Bool;
    int defaultValue = 0;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorLayerSpec> layers;
    std::vector<AnimatorParameterSpec> parameters;
};

// The 32-bit name hash states are known by (FNV-1a of the UTF-8 bytes).
std::int32_t AnimatorHash(std::string_view name);

}  // namespace platform
