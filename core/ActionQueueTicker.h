#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace General {

struct ActionQueueTickerData {
    float AtDuration = 0.0f;
    std::function<void()> RaisedAction;
};

// A one-shot sequence of actions fired at increasing elapsed (scaled) times,
// strictly in the order they were added and at most one per Tick. Reset
// rewinds it so the same sequence can be replayed. A running action may add
// tasks, which join the end of the sequence (so fire on a later Tick at the
// earliest), or clear the queue.
class ActionQueueTicker {
public:
    ActionQueueTicker() = default;

    void AddTask(float atDuration, std::function<void()> task);
    void Tick();
    // Ignored for an index outside the queue; does not rewind the queue.
    void SetDurationAtIndex(int index, float atDuration);
    void Reset();
    // Drops every task and rewinds; an action may clear the queue it runs from.
    void Clear();

    float TimePassed() const { return _timePassed; }
    void SetTimePassed(float value) { _timePassed = value; }

private:
    std::vector<ActionQueueTickerData> _queue;
    size_t _currentIndex = 0;
    float _timePassed = 0.0f;
    uint64_t _clears = 0; // tells a running action whether its queue was cleared under it
};

} // namespace General
