/*
 * Runs a controller's layers as small state machines driven by the frame. Rebind builds one
 * LayerRun per controller layer and one value per parameter, in the controller's order, and the
 * other methods rely on those matching indexes. Play and the parameter setters only store what is
 * wanted. AdvanceModel then acts on it for each layer: it enters a pending state, moves the time
 * on, sends the events passed and takes at most one transition.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

std::int32_t AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Read as unsigned char so that UTF-8 bytes from 0x80 up are not sign-extended, which would
    // change the hash; the multiplication wraps at 32 bits.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Either form matches: for a state Idle in the layer Base Layer, both "Idle" and "Base
    // Layer.Idle" are accepted.
    std::int32_t h = AnimatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// The copy shares the controller and takes over speed and update mode, but starts in the default
// states with default parameters rather than where the other one stands.
Animator::Animator(const Animator& other)
    : FrameModel(other), controller_(other.controller_), speed_(other.speed_), updateMode_(other.updateMode_) {
    Rebind();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Also drops a Play not yet carried out. A layer starts at its first state unless defaultState
// names another; a name that matches nothing leaves the first, and a layer without states gets -1,
// which AdvanceModel skips.
void Animator::Rebind() {
    layers_.clear();
    parameters_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.state = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == layer.defaultState) run.state = static_cast<int>(i);
            }
        }
        layers_.push_back(run);
    }
    for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultValue);
}

// Name and kind must both match, so asking for an integer parameter as a bool is logged as missing
// too.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterSpec::Kind kind) const {
    if (controller_) {
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
            const auto& p = controller_->parameters[i];
            if (p.name == name && p.kind == kind) return static_cast<int>(i);
        }
    }
    Log::Error("Animator of '" + Name() + "': parameter '" + std::string(name) + "' does not exist");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterSpec::Kind::Bool);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterSpec::Kind::Bool);
    return i >= 0 && parameters_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = ParameterIndex(name, AnimatorParameterSpec::Kind::Int);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterSpec::Kind::Int);
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)] : 0;
}

int Animator::StateIndex(int layer, std::string_view name) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const { return StateIndex(layer, stateName) >= 0; }

// Only notes the request, so the state info stays as it was until AdvanceModel runs, and a second
// Play on the same layer before then replaces the first. With layer -1, layers lacking the state
// are passed over, and the error is logged only when no layer took it.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    bool any = false;
    for (int l = 0; l < LayerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        int s = StateIndex(l, stateName);
        if (s < 0) continue;
        layers_[static_cast<std::size_t>(l)].pendingState = s;
        layers_[static_cast<std::size_t>(l)].pendingNormalized = normalizedTime;
        any = true;
    }
    if (!any) Log::Error("Animator of '" + Name() + "': state '" + std::string(stateName) + "' could not be found");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount()) return info;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.state < 0) return info;
    const auto& layerDef = controller_->layers[static_cast<std::size_t>(layer)];
    const auto& state = layerDef.states[static_cast<std::size_t>(run.state)];
    // Hashes are computed from the names here rather than kept: reads are rare and small.
    info.fullPathHash = AnimatorHash(layerDef.name + "." + state.name);
    info.shortNameHash = AnimatorHash(state.name);
    info.length = state.length;
    info.loop = state.loop;
    // Not wrapped for loops: 3 seconds into a 2-second state gives 1.5. A state without length
    // reads as finished.
    info.normalizedTime = state.length > 0.0f ? run.time / state.length : 1.0f;
    return info;
}

// All conditions must hold, so an empty list passes, while one unknown parameter fails the
// transition. Parameters are matched by name alone, which lets If and IfNot test integers against
// zero as well. Needs a controller, which AdvanceModel has checked.
bool Animator::ConditionsHold(const AnimatorTransitionSpec& t) const {
    for (const auto& c : t.conditions) {
        int i = -1;
        for (std::size_t k = 0; k < controller_->parameters.size(); ++k) {
            if (controller_->parameters[k].name == c.parameter) i = static_cast<int>(k);
        }
        if (i < 0) return false;
        int v = parameters_[static_cast<std::size_t>(i)];
        using Mode = AnimatorCondition::Mode;
        bool ok = (c.mode == Mode::If && v != 0) || (c.mode == Mode::IfNot && v == 0) ||
                  (c.mode == Mode::Equals && v == c.threshold) || (c.mode == Mode::NotEqual && v != c.threshold) ||
                  (c.mode == Mode::Greater && v > c.threshold) || (c.mode == Mode::Less && v < c.threshold);
        if (!ok) return false;
    }
    return true;
}

void Animator::SendEvents(const AnimatorStateSpec& state, float fromNormalized, float toNormalized) {
    if (state.events.empty()) return;
    // A mark is passed when it lies in (from, to]; a mark at 0 also when the state starts.
    auto passed = [&](float m) { return (m > fromNormalized || (fromNormalized == 0.0f && m == 0.0f)) && m <= toNormalized; };
    for (const auto& mark : state.events) {
        // A looping state passes its marks once per loop.
        float firstLoop = state.loop ? std::floor(fromNormalized) : 0.0f;
        float lastLoop = state.loop ? std::floor(toNormalized) : 0.0f;
        // Tries the mark in each loop the step touches. A looping state going from 0.9 to 1.2 with
        // a mark at 0.1 tries 0.1, which is already behind, then 1.1, which is passed and sent
        // once.
        for (float k = firstLoop; k <= lastLoop; k += 1.0f) {
            if (!passed(k + mark.normalizedTime)) continue;
            GameObject& object = GetGameObject();
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component* c = object.ComponentAt(i);
                if (c->IsActiveAndEnabled()) c->OnAnimationEvent(mark.functionName);
            }
        }
    }
}

void Animator::AdvanceModel(float gameDt, float realDt) {
    if (!controller_) return;
    const float dt = (updateMode_ == UpdateMode::UnscaledTime ? realDt : gameDt) * speed_;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        const auto& layerDef = controller_->layers[l];
        if (run.pendingState >= 0) {
            run.state = run.pendingState;
            // The start is given as a share of the length: 0.5 in a 2-second state begins at 1
            // second.
            run.time = run.pendingNormalized * layerDef.states[static_cast<std::size_t>(run.state)].length;
            run.pendingState = -1;
        }
        if (run.state < 0) continue;
        const auto& state = layerDef.states[static_cast<std::size_t>(run.state)];
        // A state without length is timed as if it lasted 1 second, which keeps the divisions
        // below valid.
        float length = state.length > 0.0f ? state.length : 1.0f;
        float before = run.time / length;
        run.time += dt * state.speed;
        float after = run.time / length;
        // Sent before the transitions are looked at, so marks passed in this step are still heard
        // when the layer leaves the state.
        SendEvents(state, before, after);
        for (const auto& t : layerDef.transitions) {
            if (!t.from.empty() && t.from != state.name) continue;
            if (t.to == state.name && t.from.empty()) continue;  // any-state does not re-enter the state it is in
            // The time is not wrapped, so once a looping state has passed an exit time of 0.9 the
            // test stays true in later loops.
            if (t.hasExitTime && after < t.exitTime) continue;
            // With neither an exit time nor a condition there is nothing to trigger the
            // transition, so it is not taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!ConditionsHold(t)) continue;
            int target = StateIndex(static_cast<int>(l), t.to);
            if (target < 0) continue;
            // The first transition that qualifies wins, so their order in the layer is their
            // priority. Time beyond the exit point is not carried into the new state.
            run.state = target;
            run.time = 0.0f;
            break;
        }
    }
}

}  // namespace platform
