// kestrova-standalone-check: the Standalone application in a real window, on an X display
// (run it under xvfb-run). It starts the application as a user does, waits until its
// window is mapped and shows the plug-in's view, measures the view, captures the window,
// checks that the view shows the faceplate, closes the window as a window manager does
// and requires the application to exit cleanly within a few seconds.
//
//   kestrova-standalone-check APPLICATION OUTPUT_FOLDER
//
// The capture lands in OUTPUT_FOLDER/standalone.png, the application's output in
// OUTPUT_FOLDER/application.log, its settings under OUTPUT_FOLDER/home.

#include "FaceplateFinder.h"
#include "SpawnedProgram.h"
#include "X11Screen.h"

#include <iostream>

namespace
{
// The plug-in's view at its design size.
constexpr int kViewWidth = 720;
constexpr int kViewHeight = 480;

// Generous for a loaded two-core machine; a normal run takes well under a second for each.
constexpr int kMapTimeoutMilliseconds = 20000;
constexpr int kPaintTimeoutMilliseconds = 10000;
constexpr int kExitTimeoutMilliseconds = 5000;

int fail (const juce::String& message)
{
    std::cerr << "kestrova-standalone-check: " << message << std::endl;
    return 1;
}

juce::String describe (juce::Rectangle<int> r)
{
    return juce::String (r.getWidth()) + " x " + juce::String (r.getHeight()) + " at (" + juce::String (r.getX()) + ", "
           + juce::String (r.getY()) + ")";
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
        return fail ("usage: kestrova-standalone-check APPLICATION OUTPUT_FOLDER");

    const juce::File application (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const auto home = output.getChildFile ("home");
    home.deleteRecursively();
    home.createDirectory();

    const X11Screen screen;

    if (! screen.isConnected())
        return fail ("cannot open the X display (run under xvfb-run)");

    SpawnedProgram program;

    if (! program.start (application, home, output.getChildFile ("application.log")))
        return fail ("cannot start " + application.getFullPathName());

    // The Standalone's window carries the product's name, as does the application's file.
    const auto window = screen.waitForWindow (application.getFileName(), kMapTimeoutMilliseconds);

    if (window == 0)
        return fail ("no window \"" + application.getFileName() + "\" was mapped within " + juce::String (kMapTimeoutMilliseconds) + " ms");

    // The window maps before its first paint: wait until the view shows.
    juce::Image picture;
    juce::Rectangle<int> view;
    juce::StringArray problems { "the view was never found" };

    for (auto waited = 0; waited < kPaintTimeoutMilliseconds && ! problems.isEmpty(); waited += 100)
    {
        juce::Thread::sleep (100);
        picture = screen.capture (window);
        view = FaceplateFinder::findView (picture);

        if (! view.isEmpty())
            problems = FaceplateFinder::check (picture, view);
    }

    const auto bounds = screen.getBounds (window);
    std::cout << "window: " << describe (bounds) << " on the screen" << std::endl;
    std::cout << "view:   " << describe (view) << " in the window" << std::endl;

    if (! writePng (picture, output.getChildFile ("standalone.png")))
        problems.add ("cannot write " + output.getChildFile ("standalone.png").getFullPathName());

    if (view.getWidth() != kViewWidth || view.getHeight() != kViewHeight)
        problems.add ("the view is " + juce::String (view.getWidth()) + " x " + juce::String (view.getHeight()) + ", not "
                      + juce::String (kViewWidth) + " x " + juce::String (kViewHeight));

    screen.requestClose (window);
    const auto status = program.waitForExit (kExitTimeoutMilliseconds);

    if (! status.has_value())
        problems.add ("the application did not exit within " + juce::String (kExitTimeoutMilliseconds) + " ms of the close request");
    else if (! SpawnedProgram::isCleanExit (*status))
        problems.add ("the application ended with " + SpawnedProgram::describe (*status));
    else
        std::cout << "closed: " << SpawnedProgram::describe (*status) << std::endl;

    if (problems.isEmpty())
        return 0;

    for (const auto& problem : problems)
        std::cerr << "kestrova-standalone-check: " << problem << std::endl;

    std::cerr << "the application's output:\n"
              << output.getChildFile ("application.log").loadFileAsString() << std::endl;
    return 1;
}
