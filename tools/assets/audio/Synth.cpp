#include "Synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Dsp.h"
#include "Effects.h"
#include "Music.h"

namespace assetgen {

namespace {

// Effects are set a little louder than music: they play over it.
constexpr double kSoundLoudness = 0.24;
constexpr double kMusicLoudness = 0.19;
constexpr double kPeakCeiling = 0.85;  // leaves room for the encoder's ringing
constexpr double kMinSound = 0.05, kMaxSound = 10.0;
// Effects are variable bit rate (about 48 kb/s on average): a constant 48 kb/s
// frame at 22.05 kHz is too small to hold the info frame. Music keeps a
// constant 64 kb/s.
constexpr int kSoundVbrQuality = 4, kMusicKbps = 64;
constexpr size_t kLoopWrap = 1152;  // two granules: more than the codec's overlap

bool renderSound(const std::string& recipe, double seconds, std::vector<double>& out, std::string& error) {
    const auto& table = fx::recipes();
    auto it = table.find(recipe);
    if (it == table.end()) {
        error = "unknown sound recipe \"" + recipe + "\"";
        return false;
    }
    if (!(seconds >= kMinSound && seconds <= kMaxSound)) {
        error = "sound length must be between 0.05 s and 10 s";
        return false;
    }
    dsp::Track t(seconds);
    it->second(t, seconds);
    dsp::highpassAll(t, 25.0);
    // The recipe may still ring at the cut: end on silence, never on a step.
    dsp::fadeEnds(t, 0.0005, std::min(0.03, seconds * 0.15));
    if (dsp::peak(t.s) < 1e-6) {
        error = "sound recipe \"" + recipe + "\" is silent at " + std::to_string(seconds) + " s";
        return false;
    }
    dsp::normalise(t.s, kSoundLoudness, kPeakCeiling);
    out = std::move(t.s);
    return true;
}

bool renderMusic(const std::string& recipe, double seconds, std::vector<double>& out, std::string& error) {
    const auto& table = music::recipes();
    auto it = table.find(recipe);
    if (it == table.end()) {
        error = "unknown music recipe \"" + recipe + "\"";
        return false;
    }
    const music::Recipe& r = it->second;
    double bpm = seconds > 0.0 ? r.bars * 4 * 60.0 / seconds : 0.0;
    if (!(bpm >= r.minBpm && bpm <= r.maxBpm)) {
        error = "music \"" + recipe + "\" is " + std::to_string(r.bars) + " bars: its length must give a tempo of " +
                std::to_string(int(r.minBpm)) + " to " + std::to_string(int(r.maxBpm)) + " beats a minute";
        return false;
    }
    // Circular: every tail past the loop's end sounds at its start, so the
    // loop plays on without a seam.
    dsp::Track t(seconds, true);
    r.render(t, seconds / (r.bars * 16.0));
    dsp::highpassAll(t, 25.0);
    dsp::normalise(t.s, kMusicLoudness, kPeakCeiling);
    out = std::move(t.s);
    return true;
}

uint16_t tagCrc(const unsigned char* p, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// Tells decoders to drop `extraStart` more samples at the start and
// `extraEnd` more at the end, by raising the delay and padding of the info
// frame (and its checksum) the encoder wrote.
bool extendGaplessTrim(std::vector<unsigned char>& frame, int extraStart, int extraEnd, std::string& error) {
    size_t tag = std::string::npos;
    for (size_t i = 0; i + 4 <= std::min<size_t>(frame.size(), 64); ++i)
        if (std::equal(frame.begin() + long(i), frame.begin() + long(i) + 4, "Info") ||
            std::equal(frame.begin() + long(i), frame.begin() + long(i) + 4, "Xing"))
            tag = i;
    // The checksum closes the 36-byte encoder tag that follows the 120-byte info tag.
    const size_t crcAt = tag == std::string::npos ? 0 : tag + 154;
    if (tag == std::string::npos || frame.size() < crcAt + 2 ||
        !std::equal(frame.begin() + long(tag + 120), frame.begin() + long(tag + 124), "LAME")) {
        error = "the MP3 info frame has an unexpected layout";
        return false;
    }
    uint16_t stored = uint16_t(frame[crcAt] << 8 | frame[crcAt + 1]);
    if (tagCrc(frame.data(), crcAt) != stored) {
        error = "the MP3 info frame's checksum does not match";
        return false;
    }
    unsigned char* d = frame.data() + tag + 141;
    int delay = d[0] << 4 | d[1] >> 4;
    int padding = (d[1] & 0x0F) << 8 | d[2];
    delay += extraStart;
    padding += extraEnd;
    if (delay > 0xFFF || padding > 0xFFF) {
        error = "the loop's lead-in does not fit the MP3 info frame";
        return false;
    }
    d[0] = uint8_t(delay >> 4);
    d[1] = uint8_t((delay & 0x0F) << 4 | padding >> 8);
    d[2] = uint8_t(padding & 0xFF);
    uint16_t crc = tagCrc(frame.data(), crcAt);
    frame[crcAt] = uint8_t(crc >> 8);
    frame[crcAt + 1] = uint8_t(crc & 0xFF);
    return true;
}

// kbps 0 means variable bit rate. The first `leadIn` and last `leadOut`
// samples of pcm are encoded but marked to be dropped on decoding.
bool encodeMp3(const std::vector<float>& pcm, int kbps, int leadIn, int leadOut, std::vector<unsigned char>& mp3,
               std::string& error) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), &lame_close);
    if (!gf) {
        error = "the MP3 encoder could not start";
        return false;
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_in_samplerate(gf.get(), dsp::kRate);
    lame_set_out_samplerate(gf.get(), dsp::kRate);
    if (kbps > 0) {
        lame_set_VBR(gf.get(), vbr_off);
        lame_set_brate(gf.get(), kbps);
    } else {
        lame_set_VBR(gf.get(), vbr_default);
        lame_set_VBR_quality(gf.get(), kSoundVbrQuality);
    }
    lame_set_quality(gf.get(), 2);
    // The info frame carries the encoder delay and padding, so decoders can
    // give back exactly the samples written (gapless loops).
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) {
        error = "the MP3 encoder rejected its settings";
        return false;
    }
    const int chunk = 8192;
    std::vector<unsigned char> buf(size_t(1.25 * chunk + 7200));
    mp3.clear();
    for (size_t pos = 0; pos < pcm.size(); pos += chunk) {
        int n = int(std::min(pcm.size() - pos, size_t(chunk)));
        int got = lame_encode_buffer_ieee_float(gf.get(), pcm.data() + pos, pcm.data() + pos, n, buf.data(),
                                                int(buf.size()));
        if (got < 0) {
            error = "MP3 encoding failed (" + std::to_string(got) + ")";
            return false;
        }
        mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf.get(), buf.data(), int(buf.size()));
    if (got < 0) {
        error = "MP3 encoding failed at the end (" + std::to_string(got) + ")";
        return false;
    }
    mp3.insert(mp3.end(), buf.begin(), buf.begin() + got);
    // The encoder left room for the info frame at the start; fill it in.
    size_t tagLen = lame_get_lametag_frame(gf.get(), buf.data(), buf.size());
    if (tagLen == 0 || tagLen > mp3.size()) {
        error = "the MP3 encoder gave no info frame";
        return false;
    }
    std::vector<unsigned char> frame(buf.begin(), buf.begin() + long(tagLen));
    if ((leadIn > 0 || leadOut > 0) && !extendGaplessTrim(frame, leadIn, leadOut, error)) return false;
    std::copy(frame.begin(), frame.end(), mp3.begin());
    return true;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& data, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + tmp;
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) {
        fs::rename(tmp, p, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        error = "cannot write " + path;
    }
    return ok;
}

}  // namespace

int sampleRate() { return dsp::kRate; }

std::vector<std::string> soundRecipes() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : fx::recipes()) names.push_back(name);
    return names;
}

std::vector<std::string> musicRecipes() {
    std::vector<std::string> names;
    for (const auto& [name, r] : music::recipes()) names.push_back(name);
    return names;
}

bool render(const std::string& kind, const std::string& recipe, double seconds, std::vector<float>& out,
            std::string& error) {
    std::vector<double> samples;
    bool ok;
    if (kind == "sound") ok = renderSound(recipe, seconds, samples, error);
    else if (kind == "music") ok = renderMusic(recipe, seconds, samples, error);
    else {
        error = "unknown audio kind \"" + kind + "\" (expected sound or music)";
        return false;
    }
    if (!ok) return false;
    out.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            error = "recipe \"" + recipe + "\" produced an invalid sample";
            return false;
        }
        out[i] = float(samples[i]);
    }
    return true;
}

bool synthesize(const std::string& kind, const std::string& recipe, double seconds, const std::string& outPath,
                std::string& error) {
    std::vector<float> pcm;
    if (!render(kind, recipe, seconds, pcm, error)) return false;
    std::vector<unsigned char> mp3;
    if (kind == "music") {
        // The encoder blurs a file's first and last moments against the
        // silence around them. Wrapping a little of the loop around each end
        // and marking it to be dropped makes the decoded loop meet itself.
        const size_t wrap = std::min<size_t>(kLoopWrap, pcm.size());
        std::vector<float> wrapped;
        wrapped.reserve(pcm.size() + 2 * wrap);
        wrapped.insert(wrapped.end(), pcm.end() - long(wrap), pcm.end());
        wrapped.insert(wrapped.end(), pcm.begin(), pcm.end());
        wrapped.insert(wrapped.end(), pcm.begin(), pcm.begin() + long(wrap));
        if (!encodeMp3(wrapped, kMusicKbps, int(wrap), int(wrap), mp3, error)) return false;
    } else if (!encodeMp3(pcm, 0, 0, 0, mp3, error)) {
        return false;
    }
    return writeFile(outPath, mp3, error);
}

}  // namespace assetgen
