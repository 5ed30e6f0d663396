#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace QM3::Mvc::Core {

// An optional reply time stamp: the real-time seconds since app start when it was made.
// No reply uses it (UseRestData is false everywhere); it stays as the framework's feature.
class RestData {
public:
    RestData();
    float Time() const { return time_; }
    // Seconds since the stamp was made.
    float Span() const;
    // 0 for a time of 0 or less, otherwise the time minus Span, floored at 0.
    float GetRest(float time) const;
    static float RealtimeSinceStartup();

private:
    float time_;
};

// The base of every server reply: position 0 is the error text; empty or nil means success.
class MessagePackObjectBase {
public:
    MessagePackObjectBase() : MessagePackObjectBase(std::nullopt) {}
    explicit MessagePackObjectBase(std::optional<std::string> errorText);
    virtual ~MessagePackObjectBase() = default;
    MessagePackObjectBase(const MessagePackObjectBase&) = default;
    MessagePackObjectBase& operator=(const MessagePackObjectBase&) = default;

    virtual bool UseRestData() const { return false; }
    // True when the error text is empty or nil.
    bool IsSuccess() const { return !error || error->empty(); }

    std::optional<std::string> error;
    std::shared_ptr<RestData> restData;  // never encoded

    static constexpr auto MessagePackKeys() { return std::make_tuple(&MessagePackObjectBase::error); }

protected:
    void RestStart();
};

}  // namespace QM3::Mvc::Core
