#include "engine/audio/MixerOutput.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <new>

namespace engine {

namespace {

constexpr int initialChannels = 32;
constexpr int maxChannels = 256;
constexpr int noSound = -1;

// Which sound each mixer channel plays. The mixer clears an entry from its own thread when the
// channel ends, so a channel that has since been given to another sound is never halted by mistake.
std::array<std::atomic<int>, maxChannels> channelOwners;

void onChannelFinished(int channel)
{
    if (channel >= 0 && channel < maxChannels) channelOwners[static_cast<std::size_t>(channel)].store(noSound);
}

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerOutput> MixerOutput::open()
{
    std::unique_ptr<MixerDevice> device = MixerDevice::open();
    if (!device) return nullptr;
    for (std::atomic<int>& owner : channelOwners) owner.store(noSound);
    Mix_AllocateChannels(initialChannels);
    Mix_ChannelFinished(onChannelFinished);
    return std::unique_ptr<MixerOutput>(new (std::nothrow) MixerOutput(std::move(device)));
}

MixerOutput::MixerOutput(std::unique_ptr<MixerDevice> openedDevice) : device(std::move(openedDevice)) {}

MixerOutput::~MixerOutput()
{
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
}

bool MixerOutput::start(int audioId, const DecodedSound& sound, bool loop, float volume)
{
    const int channel = freeChannel();
    if (channel < 0) return false;
    // The volume goes first so that no sample plays at the channel's previous volume.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, sound.chunk, loop ? -1 : 0) != channel) return false;
    // Only after the mixer has taken the channel: the end of its previous sound is reported under
    // the same lock, before the new sound can start there.
    channelOwners[static_cast<std::size_t>(channel)].store(audioId);
    channels[audioId] = channel;
    return true;
}

int MixerOutput::freeChannel()
{
    const int allocated = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < allocated; ++channel) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    if (allocated >= maxChannels) return -1;
    return Mix_AllocateChannels(std::min(allocated * 2, maxChannels)) > allocated ? allocated : -1;
}

int MixerOutput::channelOf(int audioId) const
{
    const auto found = channels.find(audioId);
    if (found == channels.end()) return -1;
    const int channel = found->second;
    return channelOwners[static_cast<std::size_t>(channel)].load() == audioId ? channel : -1;
}

void MixerOutput::setVolume(int audioId, float volume)
{
    const int channel = channelOf(audioId);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerOutput::pause(int audioId)
{
    const int channel = channelOf(audioId);
    if (channel >= 0) Mix_Pause(channel);
}

void MixerOutput::resume(int audioId)
{
    const int channel = channelOf(audioId);
    if (channel >= 0) Mix_Resume(channel);
}

void MixerOutput::stop(int audioId)
{
    const int channel = channelOf(audioId);
    if (channel >= 0) Mix_HaltChannel(channel);
    channels.erase(audioId);
}

} // namespace engine
