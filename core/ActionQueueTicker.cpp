#include "core/ActionQueueTicker.h"

#include "platform/time/Time.h"

namespace General {

void ActionQueueTicker::AddTask(float atDuration, std::function<void()> task) {
    _queue.push_back({atDuration, std::move(task)});
}

void ActionQueueTicker::Tick() {
    _timePassed += Engine::Time::DeltaTime();
    if (_currentIndex >= _queue.size() || _timePassed < _queue[_currentIndex].AtDuration) return;
    const ActionQueueTickerData& entry = _queue[_currentIndex];
    ++_currentIndex;
    if (entry.RaisedAction) entry.RaisedAction();
}

void ActionQueueTicker::SetDurationAtIndex(int index, float atDuration) {
    if (index < 0 || static_cast<size_t>(index) >= _queue.size()) return;
    _queue[static_cast<size_t>(index)].AtDuration = atDuration;
}

void ActionQueueTicker::Reset() {
    _timePassed = 0.0f;
    _currentIndex = 0;
}

} // namespace General
