#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Quillfen::Content {

// Every sound the game has, by name. All of them exist at once as empty clips
// that a worker thread fills: the short effects first (tens of milliseconds),
// then, once the music is asked for, the menu music and ambience, then the
// soundtracks, each as a loop made as it plays (MusicStream). An output asked to play a clip that is still being made holds
// at its start and begins when it is ready, so no request is lost and the
// first frame is not held up.
class SoundLibrary {
public:
    // The clip names of the long, looping sounds.
    static constexpr const char* MENU_MUSIC = "MenuDrift";
    static constexpr const char* AMBIENCE = "ArenaWind";
    static constexpr const char* GAME_SOUNDTRACK = "SawbladeRun";
    static constexpr const char* FIRST_RUN_SOUNDTRACK = "FirstFlight";

    // `makeMusic` false makes only the effects, and leaves the long clips empty
    // until MakeMusic is called (start-up measurements never call it).
    explicit SoundLibrary(bool makeMusic = true, bool usesWorker = true);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The process's library, made on first use with the effects only: whoever
    // will be heard asks for the music with MakeMusic.
    static SoundLibrary& Instance();
    // The effects of Instance() beside long clips that stay empty: a game that
    // nobody hears plays no music, whatever else the process has made.
    static const SoundLibrary& WithoutMusic();
    // Where there are no threads (the browser), decided before the process's
    // library is first used: it then makes the effects at once, on the
    // caller's thread, and makes no music itself; whoever composes the long
    // sounds elsewhere hands them in with PublishLongSound.
    static void SetUsesWorkerThread(bool usesWorker);
    // A process that plays no sound at all (--mute), decided before the
    // process's library is first used: every clip is there, empty and ready
    // at once, and nothing is synthesised.
    static void SetMakesNoSound(bool silent);
    // Such a library: every clip empty and ready, no music made when asked.
    static std::unique_ptr<SoundLibrary> MakeSilent();
    // Fills the long sound of that name with a loop made outside the library;
    // false for an unknown name. Only the first filling of a clip counts.
    bool PublishLongSound(std::string_view name, std::vector<float> samples);
    // Has the worker compose the long sounds after the effects; returns at
    // once, and later calls change nothing. Without the worker, nothing.
    void MakeMusic();

    // Whether this library has a worker that makes the long sounds once asked.
    bool MakesMusic() const { return _usesWorker; }

    // None when there is no clip of that name.
    std::shared_ptr<const Engine::AudioClip> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    // Blocks until every clip that will be made is ready (tests, the sound test).
    // The long sounds are waited for once MakeMusic was called, and never
    // without the worker thread.
    void WaitUntilReady() const;
    void WaitUntilEffectsReady() const;

private:
    struct EffectsOf {
        const SoundLibrary& library;
    };
    explicit SoundLibrary(EffectsOf source);
    struct Silent {};
    explicit SoundLibrary(Silent);

    void MakeEmptyMusicClips();
    void Render();
    bool AwaitMusicRequest();

    std::vector<std::shared_ptr<const Engine::AudioClip>> _clips;
    std::vector<std::shared_ptr<Engine::AudioClip>> _effects;
    std::vector<std::shared_ptr<Engine::AudioClip>> _music;
    bool _usesWorker;
    std::atomic<bool> _musicAsked{false};
    std::atomic<bool> _cancel{false};
    std::mutex _requestMutex;
    std::condition_variable _request; // the music asked for, or the library closing
    std::thread _worker;
};

} // namespace Quillfen::Content
