/*
 * Moves audio between libsndfile's interleaved frames and StereoWav's one vector per channel: read
 * takes a whole file apart into channels and keeps its rate, and writeFloat interleaves the
 * channels back into a 32-bit float WAV. Each reports a failure as text.
 */
#include "StereoWav.h"

#include <sndfile.h>

std::string StereoWav::read (const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open (path.c_str(), SFM_READ, &info);

    if (file == nullptr)
        return "cannot open " + path + ": " + sf_strerror (nullptr);

    // One buffer holds every frame of every channel, frame by frame: two channels of three frames
    // take six floats.
    std::vector<float> interleaved ((size_t) info.frames * (size_t) info.channels);
    const auto framesRead = sf_readf_float (file, interleaved.data(), info.frames);
    sf_close (file);

    // A short read returns before channels or sampleRate are touched, so they keep their old
    // contents.
    if (framesRead != info.frames)
        return "cannot read the samples of " + path;

    channels.assign ((size_t) info.channels, std::vector<float> ((size_t) info.frames));

    for (size_t frame = 0; frame < (size_t) info.frames; ++frame)
        for (size_t channel = 0; channel < channels.size(); ++channel)
            channels[channel][frame] = interleaved[frame * channels.size() + channel];

    sampleRate = info.samplerate;
    return {};
}

std::string StereoWav::writeFloat (const std::string& path) const
{
    SF_INFO info {};
    info.samplerate = (int) sampleRate;
    info.channels = (int) channels.size();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;

    std::vector<float> interleaved (numFrames() * channels.size());

    for (size_t frame = 0; frame < numFrames(); ++frame)
        for (size_t channel = 0; channel < channels.size(); ++channel)
            interleaved[frame * channels.size() + channel] = channels[channel][frame];

    SNDFILE* file = sf_open (path.c_str(), SFM_WRITE, &info);

    if (file == nullptr)
        return "cannot write " + path + ": " + sf_strerror (nullptr);

    const auto framesWritten = sf_writef_float (file, interleaved.data(), (sf_count_t) numFrames());
    sf_close (file);

    if (framesWritten != (sf_count_t) numFrames())
        return "cannot write the samples of " + path;

    return {};
}
