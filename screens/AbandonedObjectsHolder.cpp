/*
 * Keeps a count of breakable parts and reserves that many child slots on the one holder.
 */
#include "screens/AbandonedObjectsHolder.h"

#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Transform.h"

Engine::Ref<AbandonedObjectsHolder> AbandonedObjectsHolder::_instance;
int AbandonedObjectsHolder::_partCount = 0;

void AbandonedObjectsHolder::Awake() {
    // Parts counted before the holder existed get their room here, since MakeRoom() did nothing
    // then.
    if (Engine::ClaimPersistentInstance(_instance, *this)) MakeRoom();
}

void AbandonedObjectsHolder::CountPartIn() {
    ++_partCount;
    MakeRoom();
}

void AbandonedObjectsHolder::CountPartOut() {
    if (_partCount > 0) --_partCount;
}

void AbandonedObjectsHolder::MakeRoom() {
    if (_instance) _instance->GetTransform().ReserveChildren(_partCount);
}
