// kestrova-odd-wav: writes the WAV files that kestrova-render's bad-input cases feed it.
//
//   kestrova-odd-wav FOLDER
//
// cut-short.wav: 16-bit stereo at 48 kHz whose header declares one second and which
// ends after 1000 frames, as a file cut short while copying.
// float64.wav: 64-bit float stereo, an encoding the tool does not take.
// empty.wav: 16-bit stereo at 48 kHz, whole, with no frames.

#include "HandMadeWav.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: kestrova-odd-wav FOLDER" << std::endl;
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    HandMadeWav cutShort;
    cutShort.declaredFrames = 48000;
    cutShort.presentFrames = 1000;
    cutShort.write (folder.getChildFile ("cut-short.wav"));

    HandMadeWav float64;
    float64.formatTag = 3;
    float64.bitsPerSample = 64;
    float64.write (folder.getChildFile ("float64.wav"));

    HandMadeWav empty;
    empty.declaredFrames = 0;
    empty.presentFrames = 0;
    empty.write (folder.getChildFile ("empty.wav"));
    return 0;
}
