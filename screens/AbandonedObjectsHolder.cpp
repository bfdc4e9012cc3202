#include "screens/AbandonedObjectsHolder.h"

#include "platform/scene/PersistentInstance.h"

Engine::Ref<AbandonedObjectsHolder> AbandonedObjectsHolder::_instance;

void AbandonedObjectsHolder::Awake() { Engine::ClaimPersistentInstance(_instance, *this); }
