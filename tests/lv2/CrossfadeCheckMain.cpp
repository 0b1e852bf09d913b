// kestrova-crossfade-check: checks that an output is a click-free bypass crossfade between
// a processed render and the dry input. The dry share starts at 0; from each switch frame
// it moves in equal steps to its new target (1 for bypassed, 0 for processed) over RAMP
// samples, and a switch that comes during a ramp starts a full ramp again from where the
// share stands. Where the share rests, the output must be the processed or the dry signal
// to the bit; during a ramp it must lie on the straight-line mix of the two within float
// rounding. A switch only proves its timing where the two signals differ, so each ramp
// must cover a stretch where they plainly do.
//
//   kestrova-crossfade-check PROCESSED.wav DRY.wav OUTPUT.wav RAMP [FRAME:0|1]...

#include "StereoWav.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Below this the processed and dry signals are too alike for a ramp to show its timing: a
// ramp started one sample early or late moves the output by 1/RAMP of their difference.
constexpr float kSignificantDifference = 1.0e-2f;

struct DryShare
{
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0;

    void switchTo (float newTarget, int rampLength)
    {
        if (newTarget == target)
            return;

        target = newTarget;
        step = (target - current) / (float) rampLength;
        countdown = rampLength;
    }

    float next()
    {
        if (countdown > 0)
        {
            current += step;

            if (--countdown == 0)
                current = target;
        }

        return current;
    }
};

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

// Where and how a sample differs, with enough digits to tell any two floats apart.
std::string mismatch (size_t channel, size_t frame, const std::string& what, float expected, float actual)
{
    std::ostringstream text;
    text << std::setprecision (9) << "channel " << channel << ", frame " << frame << ": " << what << " " << expected
         << ", got " << actual;
    return text.str();
}

int fail (const std::string& message)
{
    std::cerr << "kestrova-crossfade-check: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 5)
    {
        std::cerr << "usage: kestrova-crossfade-check PROCESSED.wav DRY.wav OUTPUT.wav RAMP [FRAME:0|1]..." << std::endl;
        return 2;
    }

    StereoWav processed, dry, output;

    for (auto [wav, path] : { std::pair { &processed, argv[1] }, std::pair { &dry, argv[2] }, std::pair { &output, argv[3] } })
        if (const auto error = wav->read (path); ! error.empty())
            return fail (error);

    if (processed.channels.size() != output.channels.size() || dry.channels.size() != output.channels.size()
        || processed.numFrames() != output.numFrames() || dry.numFrames() != output.numFrames())
        return fail ("the three files differ in channels or length");

    const auto rampLength = std::atoi (argv[4]);

    if (rampLength < 1)
        return fail ("bad ramp length " + std::string (argv[4]));

    std::map<size_t, float> switches;

    for (int i = 5; i < argc; ++i)
    {
        const std::string text = argv[i];
        const auto colon = text.find (':');
        const auto target = colon == std::string::npos ? std::string() : text.substr (colon + 1);

        if (target != "0" && target != "1")
            return fail ("expected FRAME:0 or FRAME:1, got " + text);

        switches[(size_t) std::strtoull (text.c_str(), nullptr, 10)] = target == "1" ? 1.0f : 0.0f;
    }

    if (! switches.empty() && switches.rbegin()->first >= output.numFrames())
        return fail ("a switch lies past the last frame");

    DryShare share;
    float largestDeviation = 0.0f;
    float largestDifferenceInRamp = 0.0f;
    int rampsChecked = 0;

    for (size_t frame = 0; frame < output.numFrames(); ++frame)
    {
        if (const auto found = switches.find (frame); found != switches.end() && found->second != share.target)
        {
            if (rampsChecked > 0 && largestDifferenceInRamp < kSignificantDifference)
                return fail ("the processed and dry signals hardly differ in the ramp before frame " + std::to_string (frame));

            share.switchTo (found->second, rampLength);
            largestDifferenceInRamp = 0.0f;
            ++rampsChecked;
        }

        const auto g = share.next();

        for (size_t channel = 0; channel < output.channels.size(); ++channel)
        {
            const auto wet = processed.channels[channel][frame];
            const auto input = dry.channels[channel][frame];
            const auto actual = output.channels[channel][frame];

            if (g <= 0.0f || g >= 1.0f)
            {
                const auto expected = g <= 0.0f ? wet : input;

                if (! sameBits (actual, expected))
                    return fail (mismatch (channel, frame, g <= 0.0f ? "expected the processed sample" : "expected the dry sample", expected, actual));

                continue;
            }

            const auto expected = wet * (1.0f - g) + input * g;
            const auto deviation = std::abs (actual - expected);
            largestDifferenceInRamp = std::max (largestDifferenceInRamp, std::abs (wet - input));
            largestDeviation = std::max (largestDeviation, deviation);

            if (deviation > 4.0f * FLT_EPSILON * (std::abs (wet) + std::abs (input)) + FLT_MIN)
                return fail (mismatch (channel, frame, "dry share " + std::to_string (g) + " gives", expected, actual));
        }
    }

    if (rampsChecked > 0 && largestDifferenceInRamp < kSignificantDifference)
        return fail ("the processed and dry signals hardly differ in the last ramp");

    std::cout << rampsChecked << " ramps of " << rampLength << " samples; largest deviation from the straight-line mix "
              << largestDeviation << std::endl;
    return 0;
}
