/*
 * Joins a replay's header and frames into one checked, compressed byte string, and takes such a
 * string apart again. Encode compresses the frames first, because the header records their size
 * both ways, and then lays out preamble, header, check and stream. Decode works from the outside
 * in, where each step prepares the next: the check covers the header, the header bounds the
 * inflating, and the inflated frames are walked with FrameReader. Read puts limits on the file
 * itself before it hands the bytes to Decode.
 */
#include "replay/format/ReplayFile.h"

#include "replay/format/FrameStream.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Quillfen::Replay {

namespace {

// Magic, format version, header length.
constexpr size_t PREAMBLE_BYTES = 12;
constexpr size_t CHECK_BYTES = 4;

// Values go in as they lie in memory, one after another without padding, so the order of the Put
// calls is the layout and TakeHeader must follow it.
class Bytes {
public:
    template <typename T> void Put(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        _out.append(raw, sizeof(T));
    }
    void PutText(std::string_view text) { _out.append(text); }
    std::string& Out() { return _out; }

private:
    std::string _out;
};

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : _bytes(bytes) {}
    template <typename T> bool Take(T& value) {
        if (_bytes.size() - _at < sizeof(T)) return false;
        std::memcpy(&value, _bytes.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    bool TakeText(size_t size, std::string& text) {
        if (_bytes.size() - _at < size) return false;
        text.assign(_bytes.data() + _at, size);
        _at += size;
        return true;
    }
    size_t At() const { return _at; }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct Sizes {
    uint32_t frameBytes = 0;
    uint32_t compressedBytes = 0;
};

bool TakeHeader(Cursor& in, ReplayHeader& header, Sizes& sizes) {
    uint8_t versionBytes = 0;
    uint8_t firstScene = 0;
    uint8_t firstGamePlayed = 0;
    // The chain stops at the first failure, so the version's length is held to its limit before
    // that many characters are taken. On false the header may be partly filled.
    const bool read = in.Take(header.seed) && in.Take(header.frameTime) && in.Take(versionBytes) &&
                      versionBytes <= ReplayHeader::MAX_VERSION_BYTES &&
                      in.TakeText(versionBytes, header.gameVersion) && in.Take(header.assetFingerprint) &&
                      in.Take(header.gunLevel) && in.Take(firstScene) && in.Take(firstGamePlayed) &&
                      in.Take(header.frames) && in.Take(header.checksums) && in.Take(header.finalScore) &&
                      in.Take(sizes.frameBytes) && in.Take(sizes.compressedBytes);
    // The two bytes are checked before they become an enum and a bool. The frame time's test is
    // negated so that a NaN is refused.
    if (!read || firstScene > 2 || firstGamePlayed > 1 ||
        !(header.frameTime > 0.0f && header.frameTime <= 1.0f))
        return false;
    header.firstScene = static_cast<ReplayHeader::FirstScene>(firstScene);
    header.firstGamePlayed = firstGamePlayed != 0;
    return true;
}

ReplayFile::Decoded Fail(std::string error) { return {std::nullopt, std::move(error)}; }

std::string CutShort(size_t had) {
    return "it is cut short (" + std::to_string(had) + " bytes, and more were to come)";
}

const char* DAMAGED_FRAMES = "it is damaged: its frames do not read back";

// Inflates into exactly `size` bytes; false for anything else.
bool Inflate(std::string_view compressed, std::string& out, size_t size) {
    out.assign(size, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call has the whole input and the whole room, so it reaches Z_STREAM_END only if all the
    // output fits. The other two tests refuse bytes left after the stream and a stream shorter
    // than the header says.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == size;
    inflateEnd(&stream);
    return whole;
}

// Every frame read once: the counts must be the header's.
bool FramesMatch(const ReplayHeader& header, std::string_view frames) {
    FrameReader reader(frames, header.frameTime);
    FrameRecord frame;
    Engine::InputEvents events;
    uint32_t count = 0;
    uint32_t checksums = 0;
    for (;;) {
        const FrameReader::Result result = reader.Next(frame, events);
        if (result == FrameReader::Result::Damaged) return false;
        if (result == FrameReader::Result::End) break;
        ++count;
        if (frame.hasChecksum) ++checksums;
    }
    return count == header.frames && checksums == header.checksums;
}

} // namespace

// The frames must have been written with the header's frame time, and its counts must be theirs:
// nothing here compares them, but Decode refuses a file whose counts differ.
std::optional<std::string> ReplayFile::Encode(const ReplayHeader& header, std::string_view frames) {
    if (header.gameVersion.size() > ReplayHeader::MAX_VERSION_BYTES || frames.size() > MAX_FRAME_BYTES)
        return std::nullopt;
    // compressBound gives the room needed at worst; compress2 then replaces that number with the
    // size really used, to which the string is cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(frames.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
                  reinterpret_cast<const Bytef*>(frames.data()), static_cast<uLong>(frames.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    compressed.resize(compressedSize);

    Bytes body;
    body.Put(header.seed);
    body.Put(header.frameTime);
    body.Put(static_cast<uint8_t>(header.gameVersion.size()));
    body.PutText(header.gameVersion);
    body.Put(header.assetFingerprint);
    body.Put(header.gunLevel);
    body.Put(static_cast<uint8_t>(header.firstScene));
    body.Put(static_cast<uint8_t>(header.firstGamePlayed));
    body.Put(header.frames);
    body.Put(header.checksums);
    body.Put(header.finalScore);
    body.Put(static_cast<uint32_t>(frames.size()));
    body.Put(static_cast<uint32_t>(compressed.size()));

    Bytes file;
    file.PutText(std::string_view(MAGIC, sizeof MAGIC));
    file.Put(FORMAT_VERSION);
    // The header is 44 bytes plus the version text, 108 at most, so its length fits 16 bits and
    // stays under MAX_HEADER_BYTES.
    file.Put(static_cast<uint16_t>(body.Out().size()));
    file.PutText(body.Out());
    // Covers all written so far and not itself, as it is worked out before it is appended. The
    // compressed stream is outside it; zlib's format carries its own checksum of the data.
    file.Put(Crc(file.Out()));
    file.PutText(compressed);
    return std::move(file.Out());
}

ReplayFile::Decoded ReplayFile::Decode(std::string_view bytes) {
    const std::string_view magic(MAGIC, sizeof MAGIC);
    if (bytes.empty()) return Fail("it is empty");
    // Both sides are cut to the shorter length, so a file holding just `QFR` matches as far as it
    // goes and is then called cut short, not foreign.
    if (bytes.substr(0, magic.size()) != magic.substr(0, bytes.size()))
        return Fail("it is not a Quillfen replay");
    if (bytes.size() < PREAMBLE_BYTES) return Fail(CutShort(bytes.size()));
    Cursor preamble(bytes.substr(magic.size()));
    uint16_t version = 0;
    uint16_t headerBytes = 0;
    preamble.Take(version);
    preamble.Take(headerBytes);
    // Every format version keeps the preamble and the check after the header,
    // so damage is told apart from a newer format.
    const size_t checked = PREAMBLE_BYTES + headerBytes;
    // Comes before the size test, so that an absurd length is called damage rather than a missing
    // end.
    if (headerBytes > MAX_HEADER_BYTES) return Fail("it is damaged: its header is too long");
    if (bytes.size() < checked + CHECK_BYTES) return Fail(CutShort(bytes.size()));
    uint32_t check = 0;
    std::memcpy(&check, bytes.data() + checked, CHECK_BYTES);
    if (Crc(bytes.substr(0, checked)) != check)
        return Fail("it is damaged: its header does not match its check");
    if (version > FORMAT_VERSION)
        return Fail("it was made by a newer Quillfen (replay format " + std::to_string(version) +
                    "; this one reads format " + std::to_string(FORMAT_VERSION) + ")");
    if (version == 0) return Fail("it is damaged: it names format 0");

    Replay replay;
    Sizes sizes;
    Cursor header(bytes.substr(PREAMBLE_BYTES, headerBytes));
    if (!TakeHeader(header, replay.header, sizes) || header.At() != headerBytes)
        return Fail("it is damaged: its header does not read");
    // Must come before Inflate, which allocates this many bytes at once.
    if (sizes.frameBytes > MAX_FRAME_BYTES)
        return Fail("it is damaged: it claims more frames than a game records");
    const size_t streamAt = checked + CHECK_BYTES;
    const size_t end = streamAt + sizes.compressedBytes;
    // With a 5-character version the header is 49 bytes, so the stream starts at 12 + 49 + 4 = 65;
    // with 1000 compressed bytes the file must be exactly 1065 long.
    if (bytes.size() < end)
        return Fail("it is cut short (" + std::to_string(bytes.size()) + " of its " + std::to_string(end) +
                    " bytes)");
    if (bytes.size() > end) return Fail("it is damaged: bytes follow its end");
    if (!Inflate(bytes.substr(streamAt, sizes.compressedBytes), replay.frames, sizes.frameBytes))
        return Fail("it is damaged: its frames do not decompress");
    if (!FramesMatch(replay.header, replay.frames)) return Fail(DAMAGED_FRAMES);
    return {std::move(replay), ""};
}

ReplayFile::Decoded ReplayFile::Read(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Fail("there is no such file");
    // A folder, a pipe or a device is never opened: a pipe could keep the reader waiting.
    if (!std::filesystem::is_regular_file(path, error)) return Fail("it is not a file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Tested before the size is used, because file_size returns the largest possible number when
    // it fails.
    if (error) return Fail("it cannot be read");
    if (size > MAX_FILE_BYTES) return Fail("it is too large to be a Quillfen replay");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("it cannot be opened");
    // One byte more than the size said: a file that grew since is told apart.
    std::string bytes(static_cast<size_t>(size) + 1, '\0');
    // Asking for one byte too many makes a normal read stop at the end of the file and set
    // failbit, which is why just bad() counts as an error. For a size of 1000, getting 1001 bytes
    // means the file grew, while 990 go on to Decode to be judged there.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return Fail("it cannot be read");
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > size) return Fail("it changed while it was read");
    return Decode(bytes);
}

} // namespace Quillfen::Replay
