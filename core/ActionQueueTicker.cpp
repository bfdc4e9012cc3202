#include "core/ActionQueueTicker.h"

#include "platform/time/Time.h"

namespace General {

void ActionQueueTicker::AddTask(float atDuration, std::function<void()> task) {
    _queue.push_back({atDuration, std::move(task)});
}

void ActionQueueTicker::Tick() {
    _timePassed += Engine::Time::DeltaTime();
    if (_currentIndex >= _queue.size() || _timePassed < _queue[_currentIndex].AtDuration) return;
    const size_t index = _currentIndex++;
    if (!_queue[index].RaisedAction) return;
    // The action may add tasks (moving the queue's storage) or clear the queue,
    // so it runs from here and goes back to its place for a replay, unless the
    // queue it came from was cleared meanwhile.
    std::function<void()> action = std::move(_queue[index].RaisedAction);
    const uint64_t clears = _clears;
    action();
    if (clears == _clears) _queue[index].RaisedAction = std::move(action);
}

void ActionQueueTicker::SetDurationAtIndex(int index, float atDuration) {
    if (index < 0 || static_cast<size_t>(index) >= _queue.size()) return;
    _queue[static_cast<size_t>(index)].AtDuration = atDuration;
}

void ActionQueueTicker::Reset() {
    _timePassed = 0.0f;
    _currentIndex = 0;
}

void ActionQueueTicker::Clear() {
    _queue.clear();
    ++_clears;
    Reset();
}

} // namespace General
