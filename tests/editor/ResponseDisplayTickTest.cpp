#include "editor/KestrovaResponseDisplay.h"
#include "engine/ProcessorTestSupport.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>

using ProcessorTestSupport::setParameter;

// The display has no listeners: its tick is what brings the blue step, the
// crossover markers and the pink curve up to date. With the transport stopped
// the spectrum has nothing new, and the tick must still repaint the whole display.
TEST (ResponseDisplayTick, EveryTickRepaintsTheWholeDisplayWhileNoAudioArrives)
{
    struct Change
    {
        const char* name;
        std::function<void (TheKestrovaAudioProcessor&)> make;
    };

    const Change changes[] = {
        { "a band width", [] (TheKestrovaAudioProcessor& p)
            { setParameter (p, "widthHigh", 180.0f); } },
        { "a crossover", [] (TheKestrovaAudioProcessor& p)
            { setParameter (p, "crossoverLowMid", 500.0f); } },
        { "the published correlation", [] (TheKestrovaAudioProcessor& p)
            { p.outputCorrelation.store (-0.5f); } },
        { "nothing", [] (TheKestrovaAudioProcessor&) {} },
    };

    for (const bool prepared : { false, true })
    {
        TheKestrovaAudioProcessor processor;
        if (prepared)
            processor.prepareToPlay (48000.0, 512);

        KestrovaGUI::ResponseDisplay display { processor };
        display.setSize (470, 176);
        TestWindow window (display);
        // The first tick after preparing plans the analyser.
        display.timerCallback();

        for (const auto& change : changes)
        {
            change.make (processor);
            window.resetRepaints();
            display.timerCallback();
            EXPECT_EQ (window.repaintedAreas().getBounds().toString(), display.getLocalBounds().toString()) << change.name << (prepared ? ", prepared" : "");
        }
    }
}
