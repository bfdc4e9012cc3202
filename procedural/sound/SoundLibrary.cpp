/*
 * Creates a clip for every sound up front and fills the clips afterwards, on a worker thread or,
 * without one, inside the constructor. Render publishes the effects, sleeps until MakeMusic raises
 * _musicAsked, then makes the long sounds one by one. That flag and _cancel, which the destructor
 * raises before joining the worker, are set under _requestMutex and announced through _request.
 * The clip lists are complete before the worker starts and do not change later, so they are read
 * without a lock.
 */
#include "procedural/sound/SoundLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/time/RunTimings.h"
#include "platform/audio/LoopSource.h"
#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/MusicScore.h"
#include "procedural/sound/MusicStream.h"
#include "procedural/sound/SoundEffects.h"
#include "procedural/sound/Synth.h"

namespace Quillfen::Content {

namespace {
// In the order they are made: what the menu needs first.
constexpr const char* LONG_SOUNDS[] = {SoundLibrary::MENU_MUSIC, SoundLibrary::AMBIENCE, SoundLibrary::GAME_SOUNDTRACK,
                                       SoundLibrary::FIRST_RUN_SOUNDTRACK};

#if !defined(__EMSCRIPTEN__)
// How each is made: to play as it goes, else (should its stream not be had)
// composed whole. A page makes its music in a worker of its own
// (app/web/WebMusic.cpp), so the page's game carries no composer.
using Composer = std::vector<float> (*)();
using Streamer = std::unique_ptr<const Engine::LoopSource> (*)(const std::atomic<bool>*);
constexpr struct {
    Streamer stream;
    Composer compose;
} LONG_SOUND_MAKERS[] = {
    {[](const std::atomic<bool>* cancel) { return MusicStream::Track(MusicScore::Menu(), cancel); },
     &MusicComposer::MenuMusic},
    {&MusicStream::Ambience, &MusicComposer::Ambience},
    {[](const std::atomic<bool>* cancel) { return MusicStream::Track(MusicScore::Game(), cancel); },
     &MusicComposer::GameSoundtrack},
    {[](const std::atomic<bool>* cancel) { return MusicStream::Track(MusicScore::FirstRun(), cancel); },
     &MusicComposer::FirstRunSoundtrack},
};
// Checks only the count. Row i has to make the sound named at LONG_SOUNDS[i], so a change of order
// must be made in both tables.
static_assert(std::size(LONG_SOUND_MAKERS) == std::size(LONG_SOUNDS));
#endif
} // namespace

SoundLibrary::SoundLibrary(bool makeMusic, bool usesWorker) : _usesWorker(usesWorker) {
    for (const SoundEffects::Recipe& recipe : SoundEffects::Recipes())
        _effects.push_back(std::make_shared<Engine::AudioClip>(recipe.name, Synth::RATE, 1));
    MakeEmptyMusicClips();
    if (makeMusic) MakeMusic();
    // Started last, since Render indexes the lists filled above. If the music was already asked
    // for, the worker finds the flag set and does not sleep.
    if (usesWorker)
        _worker = std::thread([this] { Render(); });
    else
        Render();
}

// Shares the source's effect clips rather than copying them, so they become ready here as the
// source's worker fills them.
SoundLibrary::SoundLibrary(EffectsOf source) : _effects(source.library._effects), _usesWorker(false) {
    MakeEmptyMusicClips();
}

SoundLibrary::SoundLibrary(Silent) : _usesWorker(false) {
    for (const SoundEffects::Recipe& recipe : SoundEffects::Recipes())
        _effects.push_back(std::make_shared<Engine::AudioClip>(recipe.name, Synth::RATE, 1));
    MakeEmptyMusicClips();
    for (const auto& clip : _effects) clip->Publish({});
    for (const auto& clip : _music) clip->Publish({});
}

void SoundLibrary::MakeEmptyMusicClips() {
    for (const char* name : LONG_SOUNDS) _music.push_back(std::make_shared<Engine::AudioClip>(name, Synth::RATE, 2));
    // Copies the effect pointers as they stand, so _effects must be filled before this is called.
    _clips.assign(_effects.begin(), _effects.end());
    _clips.insert(_clips.end(), _music.begin(), _music.end());
}

SoundLibrary::~SoundLibrary() {
    const Engine::RunTimings::Phase closing("sound_teardown");
    {
        // Without the lock the flag could be raised between the worker's check and its sleep; the
        // notification would be missed and the join below would never return.
        const std::lock_guard<std::mutex> lock(_requestMutex);
        _cancel.store(true);
    }
    _request.notify_all();
    if (_worker.joinable()) _worker.join();
}

namespace {
// Both are read only while Instance builds its library; setting them later has no effect.
bool processUsesWorker = true;
bool processMakesNoSound = false;
} // namespace

void SoundLibrary::SetUsesWorkerThread(bool usesWorker) { processUsesWorker = usesWorker; }

void SoundLibrary::SetMakesNoSound(bool silent) { processMakesNoSound = silent; }

std::unique_ptr<SoundLibrary> SoundLibrary::MakeSilent() {
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<SoundLibrary>(new SoundLibrary(Silent{}));
}

SoundLibrary& SoundLibrary::Instance() {
    static const std::unique_ptr<SoundLibrary> library =
        processMakesNoSound ? MakeSilent() : std::make_unique<SoundLibrary>(false, processUsesWorker);
    return *library;
}

const SoundLibrary& SoundLibrary::WithoutMusic() {
    // Calling Instance inside the initializer has that library finished first and, at exit,
    // destroyed after this one.
    static const SoundLibrary library(EffectsOf{Instance()});
    return library;
}

bool SoundLibrary::PublishLongSound(std::string_view name, std::vector<float> samples) {
    for (const auto& clip : _music) {
        // Only the long clips are searched, so the name of an effect gives false as well.
        if (clip->Name() != name) continue;
        clip->Publish(std::move(samples));
        return true;
    }
    return false;
}

void SoundLibrary::MakeMusic() {
    // Leaves _musicAsked false, so WaitUntilReady does not wait for music that no worker will
    // make.
    if (!_usesWorker) return;
    {
        const std::lock_guard<std::mutex> lock(_requestMutex);
        _musicAsked.store(true);
    }
    _request.notify_all();
}

// False when the library closes first.
bool SoundLibrary::AwaitMusicRequest() {
    std::unique_lock<std::mutex> lock(_requestMutex);
    // The condition is tested before sleeping, so a request made while the effects were still
    // rendering is not lost.
    _request.wait(lock, [this] { return _musicAsked.load() || _cancel.load(); });
    return !_cancel.load();
}

void SoundLibrary::Render() {
    const auto& recipes = SoundEffects::Recipes();
    for (size_t i = 0; i < _effects.size(); ++i) {
        if (_cancel.load()) return;
        // Clip and recipe share an index because the constructor built _effects from the same
        // table.
        _effects[i]->Publish(recipes[i].render());
    }
    if (!_usesWorker || !AwaitMusicRequest()) return;
#if !defined(__EMSCRIPTEN__)
    MusicComposer::CancelOnThisThreadWhen(&_cancel); // closing the game must not wait for a track
    for (size_t i = 0; i < _music.size(); ++i) {
        std::unique_ptr<const Engine::LoopSource> stream = LONG_SOUND_MAKERS[i].stream(&_cancel);
        // A missing stream can mean a cancel or a loop that cannot be streamed. Checking here
        // keeps a closing library from starting on the slower whole rendering.
        if (_cancel.load()) return;
        if (stream) {
            _music[i]->PublishLoop(std::move(stream));
            continue;
        }
        std::vector<float> track = LONG_SOUND_MAKERS[i].compose();
        // Checked again after composing, so that nothing cut short by the cancel is published as a
        // track.
        if (_cancel.load()) return;
        _music[i]->Publish(std::move(track));
    }
#endif
}

std::shared_ptr<const Engine::AudioClip> SoundLibrary::Find(std::string_view name) const {
    for (const auto& clip : _clips)
        if (clip->Name() == name) return clip;
    return nullptr;
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& clip : _clips) names.push_back(clip->Name());
    return names;
}

void SoundLibrary::WaitUntilEffectsReady() const {
    for (const auto& clip : _effects) clip->WaitUntilReady();
}

void SoundLibrary::WaitUntilReady() const {
    WaitUntilEffectsReady();
    // The worker fills no long clip before it is asked, so waiting for them here could block for
    // good.
    if (!_musicAsked.load()) return;
    for (const auto& clip : _music) clip->WaitUntilReady();
}

} // namespace Quillfen::Content
