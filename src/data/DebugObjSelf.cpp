#include "data/DebugObjSelf.h"

#include "platform/GameObject.h"

void DebugObjSelf::Start() { GetGameObject().SetActive(IsDebug); }
