#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Bound to a control to show or hide one object.
class AcriveChange : public platform::CopyableComponent<AcriveChange> {
public:
    platform::Handle<platform::GameObject> activeChangeObje;

    // Flips the object between shown and hidden: what a control bound to this is there for
    // (re-setting the state it already has would do nothing). No object: nothing happens.
    void Change() {
        if (platform::GameObject* o = activeChangeObje.Get()) o->SetActive(!o->ActiveSelf());
    }
};
