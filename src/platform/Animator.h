#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/FrameModel.h"

namespace platform {

// What a layer plays now. The full-path hash is that of "<layer name>.<state name>".
struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    // Playing time over the state's length; counts on past 1 (a looping state's whole part is
    // the loops completed).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// An animation controller on a scene object. Each frame (after the timed steps) every layer's
// state time advances by the frame's game time (real time in unscaled mode) × speed, events
// whose marks were passed are sent to the object's components, then one transition whose
// conditions hold may switch the layer to its target state at time 0. Parameter changes and
// Play therefore show in the state info from the next advance on. Switching the object off
// and on again restarts every layer at its default state.
class Animator : public FrameModel {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    Animator(const Animator& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

    // Sets every layer to its default state at time 0 and the parameters to their defaults.
    // Null clears the controller.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const { return controller_; }

    // Unknown parameters are logged and ignored (reads give false / 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Switches a layer (all layers holding the state when layer is -1) to the state at the
    // next advance. Unknown states are logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, std::string_view stateName) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    void AdvanceModel(float gameDt, float realDt) override;

protected:
    void OnEnable() override { Rebind(); }

private:
    struct LayerRun {
        int state = -1;
        float time = 0.0f;  // seconds in the state
        int pendingState = -1;
        float pendingNormalized = 0.0f;
    };
    void Rebind();
    int ParameterIndex(std::string_view name, AnimatorParameterSpec::Kind kind) const;
    int StateIndex(int layer, std::string_view name) const;
    bool ConditionsHold(const AnimatorTransitionSpec& t) const;
    void SendEvents(const AnimatorStateSpec& state, float fromNormalized, float toNormalized);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<int> parameters_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Normal;
};

}  // namespace platform
