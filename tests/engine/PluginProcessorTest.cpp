#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (PluginProcessor, ReportsItsName)
{
    TheKestrovaAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "The Kestrova");
}
