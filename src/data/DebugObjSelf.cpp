/*
 * Sets the object's visibility once, at start, from the debug switch.
 */
#include "data/DebugObjSelf.h"

#include "match/controller/GameController.h"
#include "platform/GameObject.h"

void DebugObjSelf::Start() { GetGameObject().SetActive(GameController::IsDebug); }
