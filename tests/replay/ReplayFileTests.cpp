// The replay file: what is written reads back the same, and every kind of bad
// file gets one sentence saying what it is, never a replay.

#include "replay/format/FrameStream.h"
#include "replay/format/ReplayFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Quillfen::Replay::FrameReader;
using Quillfen::Replay::FrameRecord;
using Quillfen::Replay::FrameWriter;
using Quillfen::Replay::ReplayFile;
using Quillfen::Replay::ReplayHeader;

// The delta a frame has when its record brings none of its own. Header, writer and reader must be
// given the same value, or such frames would read back with another length.
constexpr float FRAME = 1.0f / 60.0f;

// Leaves the counts of frames and checksums unset; whoever encodes frames under this header fills
// in the frame count first, because decoding compares it with what the stream holds. The length of
// the version text also matters to a test below that reaches into the header by byte position.
ReplayHeader SomeHeader() {
    ReplayHeader header;
    header.seed = 77;
    header.frameTime = FRAME;
    header.gameVersion = "0.1.0";
    header.assetFingerprint = 0x1234567890abcdefull;
    header.gunLevel = 2;
    header.firstScene = ReplayHeader::FirstScene::Game;
    header.firstGamePlayed = true;
    header.finalScore = 4321;
    return header;
}

// Three frames: a click, a long one with moved sticks, a checksum.
struct SomeRun {
    ReplayHeader header = SomeHeader();
    // Far more room than three frames need, so the results of Append are not looked at below.
    FrameWriter writer{4096};
    Engine::InputEvents click;

    SomeRun() {
        writer.Clear(FRAME);
        Engine::InputEvent down;
        down.type = Engine::InputEventType::PointerDown;
        down.button = 1;
        down.position = {640.5f, 360.25f};
        click.Push(down);
        FrameRecord frame;
        frame.delta = FRAME;
        frame.screen = {1920, 1080, 3840, 2160, true, true, {}};
        frame.events = &click;
        writer.Append(frame);
        // From here on the same record is changed and appended again, so whatever is not set anew,
        // such as the screen and later the sticks, has the value of the frame before. A null event
        // pointer means a frame without events.
        frame.events = nullptr;
        // Unlike FRAME, so this frame has to store a delta of its own.
        frame.delta = 0.1f;
        frame.sticks[0] = {0.5f, -1.0f};
        frame.sticks[1] = {-0.25f, 0.75f};
        frame.pointer = {10.0f, 20.0f};
        frame.pointerHeld = true;
        writer.Append(frame);
        frame.delta = FRAME;
        frame.hasChecksum = true;
        frame.checksum = 0xfeedfacecafebeefull;
        frame.padInUseLost = true;
        writer.Append(frame);
        // The counts are final after the last Append; taken earlier they would not match the
        // stream, and decoding would refuse the file.
        header.frames = writer.Frames();
        header.checksums = writer.Checksums();
    }
    // Encodes anew on each call, so a test can change a header field first and get a file whose
    // checks fit the changed header. The result is used without a look, so the header must be one
    // that Encode accepts.
    std::string Bytes() const { return *ReplayFile::Encode(header, writer.Bytes()); }
};

TEST(ReplayFile, WhatIsWrittenReadsBackFrameByFrame) {
    const SomeRun run;
    const ReplayFile::Decoded decoded = ReplayFile::Decode(run.Bytes());
    ASSERT_TRUE(decoded.replay) << decoded.error;
    EXPECT_EQ(decoded.replay->header, run.header);
    EXPECT_EQ(decoded.replay->frames, run.writer.Bytes());

    // The usual frame time is not in the stream itself, so the reader gets it from outside.
    FrameReader reader(decoded.replay->frames, FRAME);
    Engine::InputEvents events;
    FrameRecord frame;
    // One frame and one event list serve all the calls. Sticks and window stay from call to call
    // when a record brings nothing new, while the events are replaced: the click of the first
    // frame is gone in the second.
    ASSERT_EQ(reader.Next(frame, events), FrameReader::Result::Frame);
    ASSERT_EQ(events.Size(), 1u);
    EXPECT_EQ(events.All()[0].type, Engine::InputEventType::PointerDown);
    EXPECT_EQ(events.All()[0].position.x, 640.5f);
    EXPECT_EQ(frame.screen.drawableWidth, 3840);
    EXPECT_TRUE(frame.screen.fullScreen);
    ASSERT_EQ(reader.Next(frame, events), FrameReader::Result::Frame);
    EXPECT_EQ(events.Size(), 0u);
    EXPECT_EQ(frame.delta, 0.1f);
    EXPECT_EQ(frame.sticks[1].y, 0.75f);
    EXPECT_TRUE(frame.pointerHeld);
    EXPECT_FALSE(frame.hasChecksum);
    ASSERT_EQ(reader.Next(frame, events), FrameReader::Result::Frame);
    EXPECT_EQ(frame.delta, FRAME) << "back to the run's frame time";
    EXPECT_EQ(frame.sticks[0].x, 0.5f) << "sticks carry over";
    EXPECT_EQ(frame.screen.width, 1920) << "the window carries over";
    EXPECT_TRUE(frame.padInUseLost);
    ASSERT_TRUE(frame.hasChecksum);
    EXPECT_EQ(frame.checksum, 0xfeedfacecafebeefull);
    // A stream that stops after a whole record is an end and not an error.
    EXPECT_EQ(reader.Next(frame, events), FrameReader::Result::End);
}

// A file with a valid check over its first `checked` bytes, as a newer format would write.
std::string Rechecked(std::string bytes) {
    // The header's length is stored in bytes 10 and 11 and the header itself starts at 12, so the
    // check covers 12 + headerBytes bytes and its own four bytes follow directly. With the check
    // renewed, a changed field gets past it and is judged for its value.
    uint16_t headerBytes = 0;
    std::memcpy(&headerBytes, bytes.data() + 10, 2);
    const size_t checked = 12 + headerBytes;
    const auto crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), checked));
    std::memcpy(bytes.data() + checked, &crc, 4);
    return bytes;
}

TEST(ReplayFile, EveryBadFileSaysWhatIsWrongWithIt) {
    const std::string good = SomeRun().Bytes();
    std::string future = good;
    // The magic takes bytes 0 to 7, so byte 8 is where the format number starts. The check is put
    // right later, in the list of cases; otherwise the file would be refused as damaged before its
    // format counts.
    future[8] = 2;
    std::string flippedHeader = good;
    // Byte 20 is 12 + 8, the first byte after the seed and so inside the header. The check is left
    // as it was and no longer fits.
    flippedHeader[20] ^= 0x10;
    std::string flippedFrames = good;
    flippedFrames[good.size() - 6] ^= 0x01;
    SomeRun miscounted;
    // The header claims four frames over a stream of three. Encode writes fitting checks around
    // that, so the mismatch comes out only when the frames are read through and counted.
    miscounted.header.frames = 4;
    SomeRun tooLongVersion;
    tooLongVersion.header.gameVersion.assign(64, 'v');
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // The last member is a fragment looked for in the error, so the rest of the sentence may
    // change without breaking a case.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"another kind of file", "{\"scores\": []}", "not a Quillfen replay"},
        {"cut inside the magic", good.substr(0, 5), "cut short"},
        {"cut inside the header", good.substr(0, 30), "cut short"},
        {"cut inside the frames", good.substr(0, good.size() - 3), "cut short"},
        {"a byte flipped in the header", flippedHeader, "header does not match its check"},
        {"a byte flipped in the frames", flippedFrames, "damaged"},
        {"bytes after its end", good + "x", "bytes follow its end"},
        {"a newer format", Rechecked(future), "newer Quillfen"},
        {"format 0", Rechecked(std::string(good).replace(8, 1, 1, '\0')), "damaged"},
        {"counts that are not its frames'", miscounted.Bytes(), "frames do not read back"},
    };
    for (const Case& c : cases) {
        const ReplayFile::Decoded decoded = ReplayFile::Decode(c.bytes);
        EXPECT_FALSE(decoded.replay) << c.what;
        EXPECT_NE(decoded.error.find(c.says), std::string::npos) << c.what << ": " << decoded.error;
    }
    EXPECT_TRUE(ReplayFile::Decode(tooLongVersion.Bytes()).replay) << "64 bytes of version fit";
    // One more character makes 65, over the limit, and Encode then gives no file at all instead of
    // a shortened version.
    tooLongVersion.header.gameVersion += 'v';
    EXPECT_FALSE(ReplayFile::Encode(tooLongVersion.header, tooLongVersion.writer.Bytes()));
}

// Frames no recorder writes, each in an otherwise sound file.
TEST(ReplayFile, FramesNoRunGivesAreDamage) {
    // Encode takes the frames as they come, so each bad stream ends up in a file with correct
    // checks and the refusal has to come from reading the records.
    const auto fileOf = [](const std::string& frames, uint32_t count) {
        ReplayHeader header = SomeHeader();
        header.frames = count;
        return *ReplayFile::Encode(header, frames);
    };
    // A record is one byte of flags followed by what those flags announce, here put together by
    // hand because FrameWriter would not write such records.
    const auto frame = [](uint8_t flags, const void* payload, size_t size) {
        std::string bytes(1, static_cast<char>(flags));
        bytes.append(static_cast<const char*>(payload), size);
        return bytes;
    };
    // Comparisons with NaN are false, so a test for "below the least or above the most" would let
    // it through; it needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float longDelta = 2.0f;
    const float wildSticks[4] = {0.0f, 100.0f, 0.0f, 0.0f};
    const uint8_t screen[17] = {0x00, 0x05, 0, 0, 0xd0, 0x02, 0, 0, 0x00, 0x05, 0, 0, 0xd0, 0x02, 0, 0, 2};
    // A stream's first record must bring the window. The cases after the first start with this
    // one, so that they fail on their second record and not for want of a window.
    const std::string window = frame(FrameRecord::NEW_SCREEN, screen, sizeof screen);
    // The flag says that events follow, and a count of zero contradicts it.
    const uint16_t noEvents = 0;
    struct Case {
        const char* what;
        std::string frames;
        uint32_t count;
    };
    const Case cases[] = {
        {"a first frame without the window", frame(0, nullptr, 0), 1},
        {"an unknown flag", window + frame(0x80, nullptr, 0), 2},
        {"a delta that is not a number", window + frame(FrameRecord::OWN_DELTA, &nan, 4), 2},
        {"a delta longer than a frame lasts", window + frame(FrameRecord::OWN_DELTA, &longDelta, 4), 2},
        {"sticks far out", window + frame(FrameRecord::NEW_STICKS, wildSticks, sizeof wildSticks), 2},
        {"an empty event list", window + frame(FrameRecord::EVENTS, &noEvents, 2), 2},
        {"a record cut off", window + frame(FrameRecord::CHECKSUM, "abc", 3), 2},
    };
    // Without this control the cases below could all be refused because of the window record they
    // share, and prove nothing about their second records.
    ASSERT_TRUE(ReplayFile::Decode(fileOf(window, 1)).replay) << "the sound one reads";
    for (const Case& c : cases) {
        const ReplayFile::Decoded decoded = ReplayFile::Decode(fileOf(c.frames, c.count));
        EXPECT_FALSE(decoded.replay) << c.what;
        EXPECT_NE(decoded.error.find("damaged"), std::string::npos) << c.what << ": " << decoded.error;
    }
}

TEST(ReplayFile, ReadingLooksOnlyAtFilesOfAReplaysSize) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("quillfen-replay-read-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path huge = folder / "huge.qfr";
    { std::ofstream(huge) << "QFREPLAY"; }
    // One byte over the limit, reached without writing that much data. The file starts with the
    // right magic, so its size is what rules it out. The stream above is closed by its own block
    // first, or its buffered bytes might not be in the file yet.
    fs::resize_file(huge, ReplayFile::MAX_FILE_BYTES + 1);
    const fs::path good = folder / "good.qfr";
    { std::ofstream(good, std::ios::binary) << SomeRun().Bytes(); }

    EXPECT_TRUE(ReplayFile::Read(good.string()).replay);
    EXPECT_NE(ReplayFile::Read(huge.string()).error.find("too large"), std::string::npos);
    EXPECT_NE(ReplayFile::Read(folder.string()).error.find("not a file"), std::string::npos);
    EXPECT_NE(ReplayFile::Read((folder / "none.qfr").string()).error.find("no such file"), std::string::npos);
    fs::remove_all(folder);
}

TEST(FrameWriter, AFullBufferKeepsTheFramesBeforeIt) {
    // Room for two records of the greatest fixed size. The buffer does not grow, which is what
    // ends the loop below; plain records may be smaller, so the test counts them and expects no
    // set number.
    FrameWriter writer(FrameRecord::MAX_FIXED_BYTES * 2);
    writer.Clear(FRAME);
    FrameRecord frame;
    int kept = 0;
    while (writer.Append(frame)) ++kept;
    EXPECT_TRUE(writer.Full());
    EXPECT_EQ(writer.Frames(), static_cast<uint32_t>(kept));
    // Once a frame has been turned away the writer stays full. Taking a later frame that happened
    // to fit would leave a gap in the run, and playing it back would go astray from there.
    EXPECT_FALSE(writer.Append(frame)) << "nothing after the first that did not fit";
    ReplayHeader header = SomeHeader();
    header.frames = writer.Frames();
    // The frame that did not fit has left no partial record behind, so what was kept still decodes
    // as a whole replay.
    EXPECT_TRUE(ReplayFile::Decode(*ReplayFile::Encode(header, writer.Bytes())).replay);
}

} // namespace

TEST(ReplayFile, EachFirstSceneReadsBackAndAnUnknownOneIsDamage) {
    using FirstScene = ReplayHeader::FirstScene;
    for (const FirstScene scene : {FirstScene::MainMenu, FirstScene::Game, FirstScene::Board}) {
        SomeRun run;
        run.header.firstScene = scene;
        const ReplayFile::Decoded decoded = ReplayFile::Decode(run.Bytes());
        ASSERT_TRUE(decoded.replay) << decoded.error;
        EXPECT_EQ(decoded.replay->header.firstScene, scene);
    }
    // After the magic, format, header length, seed, frame time, version and fingerprint, and the guns.
    constexpr size_t FIRST_SCENE_AT = 12 + 8 + 4 + 1 + 5 + 8 + 1;
    std::string unknown = SomeRun().Bytes();
    ASSERT_EQ(unknown[FIRST_SCENE_AT], static_cast<char>(FirstScene::Game));
    unknown[FIRST_SCENE_AT] = 3;
    // The check is renewed so that it passes and the scene value itself is what gets refused.
    const ReplayFile::Decoded decoded = ReplayFile::Decode(Rechecked(unknown));
    EXPECT_FALSE(decoded.replay);
    EXPECT_NE(decoded.error.find("damaged"), std::string::npos) << decoded.error;
}
