#pragma once

#include <atomic>
#include <memory>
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
// then the menu music and ambience, then the soundtracks. An output asked to
// play a clip that is still being made holds at its start and begins when it
// is ready, so no request is lost and the first frame is not held up.
class SoundLibrary {
public:
    // The clip names of the long, looping sounds.
    static constexpr const char* MENU_MUSIC = "MenuDrift";
    static constexpr const char* AMBIENCE = "ArenaWind";
    static constexpr const char* GAME_SOUNDTRACK = "SawbladeRun";
    static constexpr const char* FIRST_RUN_SOUNDTRACK = "FirstFlight";

    // `makeMusic` false makes only the effects, and leaves the long clips empty
    // forever (start-up measurements).
    explicit SoundLibrary(bool makeMusic = true, bool usesWorker = true);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The process's library, made on first use.
    static SoundLibrary& Instance();
    // Whether the process's library will make the music, decided before its
    // first use: a headless game never hears it, so it makes only the effects.
    static void SetMakesMusic(bool makeMusic);
    // Where there are no threads (the browser), decided before the process's
    // library is first used: it then makes the effects at once, on the
    // caller's thread, and makes no music itself; whoever composes the long
    // sounds elsewhere hands them in with PublishLongSound.
    static void SetUsesWorkerThread(bool usesWorker);
    // Fills the long sound of that name with a loop made outside the library;
    // false for an unknown name. Only the first filling of a clip counts.
    bool PublishLongSound(std::string_view name, std::vector<float> samples);

    // Whether this library's worker makes the long sounds.
    bool MakesMusic() const { return _makeMusic && _usesWorker; }

    // None when there is no clip of that name.
    std::shared_ptr<const Engine::AudioClip> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    // Blocks until every clip that will be made is ready (tests, the sound test).
    // Without the worker thread, the long sounds are not waited for.
    void WaitUntilReady() const;
    void WaitUntilEffectsReady() const;

private:
    void Render(bool makeMusic);

    std::vector<std::shared_ptr<const Engine::AudioClip>> _clips;
    std::vector<std::shared_ptr<Engine::AudioClip>> _effects;
    std::vector<std::shared_ptr<Engine::AudioClip>> _music;
    bool _makeMusic;
    bool _usesWorker;
    std::atomic<bool> _cancel{false};
    std::thread _worker;
};

} // namespace Quillfen::Content
