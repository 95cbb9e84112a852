/*
 * Plays clips on SDL2_mixer channels. play() fetches the clip's converted chunk, finds an idle
 * channel, and returns a voice number that encodes the channel. Later calls turn that number back
 * into a channel through channelOf(), which refuses it once the channel was stopped or given to
 * another sound. voices_ has one entry per mixer channel, so the two must grow together.
 */
#include "engine/audio/mixer_audio_backend.h"

#include "engine/core/scene_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

int mixerVolume(float volume, bool mute) {
    if (mute) return 0;
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Voices carry their channel in the low bits and a serial above, so a voice whose channel
// has since been given to another sound no longer matches.
constexpr int kChannelBits = 16;
constexpr std::uint64_t kChannelMask = (1u << kChannelBits) - 1;

}  // namespace

// Each failing step undoes the ones before it, so a null return leaves neither the mixer nor this
// call's hold on the audio subsystem behind.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("SDL2_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with another rate or channel count than requested, so clips are
    // converted to what the mixer reports here.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        error = std::string("SDL2_mixer: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
    // Sized by what the mixer really allocated, with no voice on any channel yet.
    voices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), kNoVoice);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted before their chunks go. The sample buffers belong to converted_, which
    // is destroyed only after this body, when the mixer is already closed.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : converted_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip's sound in device format, converting on first use and caching by the clip's
// address. Null, after a logged warning, when conversion or loading fails; nothing is cached then,
// so the next play tries again.
Mix_Chunk* MixerAudioBackend::chunkFor(const AudioClip& clip) {
    auto it = converted_.find(&clip);
    // A clip freed and another made at the same address must not reuse the old sound.
    if (it != converted_.end() &&
        (it->second.source != clip.samples().data() || it->second.sourceCount != clip.samples().size())) {
        Mix_FreeChunk(it->second.chunk);
        converted_.erase(it);
        it = converted_.end();
    }
    if (it != converted_.end()) return it->second.chunk;

    const auto& samples = clip.samples();
    const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        log::warning("cannot convert clip \"" + clip.name() + "\": " + SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.source = samples.data();
    c.sourceCount = samples.size();
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input. Going from mono to stereo at the same rate and format, 1000 samples take 2000
    // bytes in and 4000 out.
    c.pcm.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    if (bytes > 0) std::memcpy(c.pcm.data(), samples.data(), static_cast<std::size_t>(bytes));
    if (cvt.needed) {
        cvt.buf = c.pcm.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::warning("cannot convert clip \"" + clip.name() + "\": " + SDL_GetError());
            return nullptr;
        }
        // Cut to the converted length; otherwise the unused tail would be played as sound.
        c.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        c.pcm.resize(static_cast<std::size_t>(bytes));
    }
    // The chunk refers to the buffer without copying it, so pcm must not be resized from here on.
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) {
        log::warning("cannot load clip \"" + clip.name() + "\": " + Mix_GetError());
        return nullptr;
    }
    // Moving the entry hands over the vector's heap buffer, so the chunk's pointer stays valid; a
    // copy would leave it dangling.
    return converted_.emplace(&clip, std::move(c)).first->second.chunk;
}

// Returns the first idle channel, or doubles the channel count when all are busy: 32, 64, 128,
// then 256. The first of the new channels is then free. Gives -1 at the limit or when the mixer
// adds none.
int MixerAudioBackend::freeChannel() {
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (voices_.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
    const int first = static_cast<int>(voices_.size());
    const int count = Mix_AllocateChannels(std::min(kMaxChannels, first * 2));
    voices_.resize(static_cast<std::size_t>(count), kNoVoice);
    return count > first ? first : -1;
}

AudioBackend::Voice MixerAudioBackend::play(const AudioClip& clip, const Play& play) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return kNoVoice;
    const int ch = freeChannel();
    if (ch < 0) return kNoVoice;  // every channel busy: this sound is dropped
    // The volume goes on before the sound starts, so no samples mix at the channel's old volume.
    Mix_Volume(ch, mixerVolume(play.volume, play.mute));
    // The mixer's loop count is the number of repeats: -1 for endless, 0 for once through.
    if (Mix_PlayChannel(ch, chunk, play.loop ? -1 : 0) < 0) {
        log::warning("cannot play \"" + clip.name() + "\" on " + (play.source ? play.source->path() : std::string("?")) +
                     ": " + Mix_GetError());
        return kNoVoice;
    }
    // Serial 3 on channel 5 gives 3 * 65536 + 5 = 196613. The serial is raised first, so it starts
    // at 1 and no voice equals kNoVoice.
    const Voice voice = (++serial_ << kChannelBits) | static_cast<std::uint64_t>(ch);
    voices_[static_cast<std::size_t>(ch)] = voice;
    return voice;
}

// A voice that ran out by itself still matches until its channel is reused, which is why
// isPlaying() also asks the mixer.
int MixerAudioBackend::channelOf(Voice voice) const {
    if (voice == kNoVoice) return -1;
    const auto ch = static_cast<std::size_t>(voice & kChannelMask);
    return ch < voices_.size() && voices_[ch] == voice ? static_cast<int>(ch) : -1;
}

void MixerAudioBackend::stop(Voice voice) {
    if (const int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voices_[static_cast<std::size_t>(ch)] = kNoVoice;
    }
}

bool MixerAudioBackend::isPlaying(Voice voice) const {
    const int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::setVolume(Voice voice, float volume, bool mute) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixerVolume(volume, mute));
}

void MixerAudioBackend::setPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// The master volume is separate from the channel volumes, so unmuting brings every voice back at
// its own level.
void MixerAudioBackend::setMasterMute(bool mute) { Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME); }

}  // namespace engine
