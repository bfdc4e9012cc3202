/*
 * Serves a streamed loop as 16-bit value pairs from a window of 1025 frames: Frame pulls whole
 * blocks from the reader until the index is covered, and Restart has to run first, since
 * construction reads nothing.
 */
#include "platform/audio/StreamWindow.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/LoopSource.h"

#include <algorithm>

namespace Engine {

StreamWindow::StreamWindow(std::unique_ptr<LoopReader> reader) : _reader(std::move(reader)) {}

StreamWindow::~StreamWindow() = default;

void StreamWindow::Restart() {
    _reader->Restart();
    _reader->Read(_made, BLOCK_FRAMES + 1);
    for (int i = 0; i < (BLOCK_FRAMES + 1) * 2; ++i) _frames[i] = AudioClip::ToSixteenBits(_made[i]);
    _start = 0;
    passStart = 0;
}

void StreamWindow::Advance() {
    // The frame kept for looking ahead is the next block's first.
    std::copy(_frames + BLOCK_FRAMES * 2, _frames + (BLOCK_FRAMES + 1) * 2, _frames);
    _reader->Read(_made, BLOCK_FRAMES);
    for (int i = 0; i < BLOCK_FRAMES * 2; ++i) _frames[2 + i] = AudioClip::ToSixteenBits(_made[i]);
    _start += BLOCK_FRAMES;
}

const int16_t* StreamWindow::Frame(int64_t index) {
    while (index > _start + BLOCK_FRAMES) Advance();
    // Index 1024 still comes from the first window; 1025 advances once, to _start 1024, and gives
    // pair 1.
    return &_frames[std::max<int64_t>(0, index - _start) * 2];
}

} // namespace Engine
