#pragma once

#include "platform/Component.h"

// The scene component that gives up an interrupted online match: it removes the marker that a
// started match leaves in the store until its result.
class ResumeSequence : public platform::Component {
public:
    static ResumeSequence* Instance() { return instance_; }

    // Empties the interrupted-match marker, when there is one, and flushes the store.
    void Resume();

    static void ResetStatics() { instance_ = nullptr; }

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline ResumeSequence* instance_ = nullptr;
};
