// What the craft sounds like in play, as the mixer makes it: shots and their
// travel whooshes under every gun firing, each unlock, the demotions and the
// death, without the soundtrack the first unlock starts (the busy game's mix
// has them together). The mix is written to $QUILLFEN_ARTIFACT_DIR/craft-sounds.wav (default
// artifacts/ in the working folder) for people to listen to.

#include "audio/AudioManager.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "player/CharacterShooter.h"

#include "support/GameFrame.h"
#include "support/MixTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Testing::Display::FRAME;
using Testing::MIX_RATE;

// The test holds the sticks through this source: stick 0 rests at zero and stick 1 carries `aim`,
// rewritten at every poll. A new `aim` set between ticks is therefore what the next poll reports.
struct HeldSticks : Engine::InputSource {
    Engine::Vector2 aim;
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = aim;
    }
};

TEST(CraftSounds, EveryEventIsHeardAndTheMixStaysBelowTheLimiter) {
    // The process id keeps this folder apart from that of another test process running at the same
    // time.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quillfen-craft-sounds-" + std::to_string(::getpid()));
    // The override has to stand before the reload, so that the settings are read from the scratch
    // folder and not from the player's own data.
    Engine::DataFolder::ResetForTests();
    Engine::DataFolder::SetOverride(data.string());
    Engine::SettingsStore::Reload();
    {
        // This inner scope ends the game and the host before the data folder is put back and the
        // scratch folder is deleted.
        Engine::HeadlessHost host;
        Quillfen::Content::GameBoot game(host, {.seed = 8});
        // Whether the soundtrack was made depends on the tests before this one.
        const float musicVolume = General::Audio::AudioManager::MusicVolume();
        // The volume is static and outlives this game, so the value read above is set again at the
        // end of the scope.
        General::Audio::AudioManager::SetMusicVolume(0.0f);
        HeldSticks sticks;
        game.SetInputSource(&sticks);
        auto* device = dynamic_cast<Engine::VirtualAudioDevice*>(&Engine::AudioSystem::Instance()->Device());
        ASSERT_NE(device, nullptr);
        std::vector<float> mix;
        // A frame is one left and one right sample, so 480 frames append 960 floats.
        device->SetListener([&mix](const float* samples, int frames) {
            mix.insert(mix.end(), samples, samples + static_cast<size_t>(frames) * 2);
        });
        auto* shooter =
            Quillfen::Content::GameScene::FindCraft(game.World())->GetComponent<Quillfen::CharacterShooter>();
        ASSERT_NE(shooter, nullptr);
        // Seconds ticked since the listener was set. It doubles as the position in `mix`, which
        // holds only if nothing ticks before the listener is in place.
        double clock = 0.0;
        const auto play = [&](float seconds) {
            // Adding a half before the cut rounds to the nearest tick: at 60 frames a second, 1.5
            // s stays 90 ticks even if the division gives 89.99.
            for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
                game.Tick(FRAME);
                clock += FRAME;
            }
        };
        struct Moment {
            const char* what;
            double at;
        };
        std::vector<Moment> moments;
        play(1.0f);
        const double quietUntil = clock;
        sticks.aim = {0.0f, 1.0f};
        play(2.0f);
        // Aiming began at 1.0 s and the clock now reads 3.0 s, so the window runs from 1.5 s to
        // 3.0 s and leaves out the first half second of firing.
        const double firingFrom = clock - 1.5;
        for (int level = 1; level <= 4; ++level) {
            // The time is noted before the call, so the window measured later opens with the
            // event's first tick. The unlocks fall at about 3.0, 4.5, 6.0 and 7.5 s.
            moments.push_back({"GunUnlock", clock});
            shooter->OnUnlockGun();
            play(1.5f);
        }
        // Plain firing at the top level, from about 9 s to 11 s, is the reference that the events
        // are compared with.
        const double topLevelFrom = clock;
        play(2.0f);
        // Down a level at every hit, then out.
        while (shooter->CurrentlyUnlockedLevel() > 0) {
            moments.push_back({"PlayerHit", clock});
            shooter->OnPlayerHit();
            // The wait outlasts the invulnerability after a hit; a hit inside that window would
            // not take a level, and the loop counts on each one doing so.
            play(1.2f);
        }
        moments.push_back({"PlayerDeath", clock});
        // At level 0 there is no level left to lose, so this hit ends the game.
        shooter->OnPlayerHit();
        play(3.0f);

        const char* env = std::getenv("QUILLFEN_ARTIFACT_DIR");
        // A variable that is set but empty counts as unset.
        const std::filesystem::path folder = env && *env ? env : "artifacts";
        std::filesystem::create_directories(folder);
        Testing::WriteStereoWav(folder / "craft-sounds.wav", mix, MIX_RATE);

        const Testing::MixLevel quiet = Testing::MeasureLeft(mix, 0.1, quietUntil - 0.1, MIX_RATE);
        const Testing::MixLevel firing = Testing::MeasureLeft(mix, firingFrom, 1.5, MIX_RATE);
        const Testing::MixLevel topLevel = Testing::MeasureLeft(mix, topLevelFrom, 2.0, MIX_RATE);
        std::printf("quiet rms %.4f; firing peak %.3f rms %.4f; five guns firing peak %.3f rms %.4f\n",
                    quiet.rms, firing.peak, firing.rms, topLevel.peak, topLevel.rms);
        EXPECT_GT(firing.rms, 0.005) << "the shots are heard";
        EXPECT_GT(topLevel.rms, 0.005);
        for (const Moment& m : moments) {
            const Testing::MixLevel event = Testing::MeasureLeft(mix, m.at, 0.4, MIX_RATE);
            std::printf("%s at %.2f s: peak %.3f rms %.4f\n", m.what, m.at, event.peak, event.rms);
            // One and a half times the RMS is about 3.5 dB more than the steady firing.
            EXPECT_GT(event.rms, topLevel.rms * 1.5) << m.what << " stands out of the firing";
        }
        size_t limited = 0;
        double peak = 0.0;
        for (const float s : mix) {
            limited += std::fabs(s) > 0.8f ? 1 : 0; // the mixer's soft clipper starts there
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
        }
        std::printf("whole mix: peak %.3f, %zu of %zu samples in the limiter\n", peak, limited, mix.size());
        EXPECT_LT(static_cast<double>(limited), 0.001 * static_cast<double>(mix.size()));
        // The listener writes into `mix` by reference, and `mix` is destroyed before the host and
        // the game, so it is taken off first.
        device->SetListener({});
        General::Audio::AudioManager::SetMusicVolume(musicVolume);
    }
    // Later tests in this process read from the usual folder again, and only then is the scratch
    // one deleted.
    Engine::DataFolder::ResetForTests();
    Engine::SettingsStore::Reload();
    std::filesystem::remove_all(data);
}

} // namespace
