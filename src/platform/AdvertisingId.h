#pragma once

#include <string>

namespace platform {

// The device's advertising identifier as the platform's ad services report it. Read may
// answer an empty text (no identifier, or the player limited ad tracking) or throw when the
// service is missing or refuses; callers take both as "no identifier".
class AdvertisingIdService {
public:
    virtual ~AdvertisingIdService() = default;
    virtual std::string Read() = 0;
};

// The advertising-id service for machines without one: answers a scripted id (empty is
// allowed) or refuses by throwing std::runtime_error; counts its reads.
class SimulatedAdvertisingId : public AdvertisingIdService {
public:
    // What a fresh simulation answers: a fixed id, so a desktop run reports one like a phone.
    static constexpr const char* DefaultId = "00000000-0000-4000-8000-000000000000";

    std::string Read() override;

    void SetId(std::string id);
    // Read throws with this text (empty: it answers the id again).
    void SetRefusal(std::string why);
    int Reads() const { return reads_; }
    void Reset();

private:
    std::string id_ = DefaultId;
    std::string refusal_;
    int reads_ = 0;
};

}  // namespace platform
