/*
 * Drives the editor's update check by calling its timer callback by hand, then reads the shared
 * service it reports to. A fixture restarts the feed with an announced version, and each editor
 * counts its own ticks: the check starts on an editor's 45th tick, one request serves every editor
 * in a test, and a later tick turns the result into the badge's visibility. Further tests cover
 * the badge's placement, its drawing into a recording context, its click through a replaced URL
 * launcher, and its place in the keyboard order.
 */
#include "ProductUpdateFeed.h"

#include "editor/PluginEditor.h"
#include "editor/UrlLauncher.h"
#include "kit/Fonts.h"
#include "kit/VantrellGUIPalette.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using Editor = TheKestrovaAudioProcessorEditor;
using VantrellUpdate::Service;

// The tick on which an editor starts the check: 44 ticks leave the service idle, and the 45th
// starts it.
constexpr int startTick = 45;

// Calls the callback directly, so no real timer or message loop sets the pace.
void tick (Editor& editor, int times = 1)
{
    for (int i = 0; i < times; ++i)
        editor.timerCallback();
}

//==============================================================================
TEST (UpdateConfig, AddressesLieOnTheMakersSite)
{
    // The site is on a reserved domain: a real check fails without reaching anyone's server.
    const auto config = Editor::makeUpdateConfig();
    EXPECT_EQ (config.productId, "the-kestrova");
    EXPECT_EQ (config.feedUrl, "https://www.vantrell.example/updates/the-kestrova.json");
    EXPECT_EQ (config.releaseNotesUrl, "https://www.vantrell.example/the-kestrova-release-notes.html");
    EXPECT_EQ (config.currentVersion, "1.0.1");
}

//==============================================================================
class UpdateCheck : public testing::Test
{
protected:
    // The announced version defaults to one above the 1.0.1 the config reports, so a finished
    // check finds an update.
    explicit UpdateCheck (const char* announced = "1.0.2")
        : service (ProductUpdateFeed::restart (ProductUpdateFeed::announcing (announced)))
    {
    }

    // Fails the calling test when the helper returns false.
    void openAndCheck (Editor& window) { ASSERT_TRUE (ProductUpdateFeed::tickThroughCheck (window, service)); }

    // Restarted for each test; every editor in the test reports to this one service.
    Service& service;
    TheKestrovaAudioProcessor processor;
};

TEST_F (UpdateCheck, BadgeIsSetUpHiddenAtItsPlace)
{
    Editor editor (processor);
    auto& badge = editor.updateBadge;

    EXPECT_FALSE (badge.isVisible());
    EXPECT_EQ (badge.getParentComponent(), &editor.nativeContent);
    EXPECT_EQ (badge.getBounds(), juce::Rectangle<int> (572, 66, 118, 20));
    EXPECT_EQ (badge.getButtonText(), "UPDATE AVAILABLE");
    EXPECT_EQ (badge.getTooltip(), "A newer version of The Kestrova is available. Click to open The Kestrova release notes in your browser.");
    EXPECT_EQ (badge.getTitle(), "Update available: open The Kestrova release notes");
    EXPECT_EQ (badge.getComponentID(), "updateBadge");
    // One after the preset selector's 11, so Tab from the selector reaches the badge once it
    // shows.
    EXPECT_EQ (badge.getExplicitFocusOrder(), 12);
    // A click opens the notes but leaves the focus where it was, as the click test checks.
    EXPECT_FALSE (badge.getMouseClickGrabsKeyboardFocus());
    EXPECT_EQ (&badge.getLookAndFeel(), &editor.badgeLookAndFeel);
}

TEST_F (UpdateCheck, NothingStartsBeforeTheFortyFifthTick)
{
    {
        Editor closedEarly (processor);
        tick (closedEarly, startTick - 1);
        EXPECT_FALSE (closedEarly.updateCheckStarted);
    }

    // The closed editor's 44 ticks left no trace, because ticks are counted per editor and not
    // pooled in the service.
    EXPECT_EQ (service.state.load(), Service::idle);

    // The next window that stays open long enough starts it, on its own 45th tick.
    Editor editor (processor);
    tick (editor, startTick - 1);
    EXPECT_EQ (service.state.load(), Service::idle);
    tick (editor);
    EXPECT_TRUE (editor.updateCheckStarted);
    // Started, not necessarily finished, hence the wait below.
    EXPECT_NE (service.state.load(), Service::idle);

    ASSERT_TRUE (ProductUpdateFeed::waitForOutcome (service));
    EXPECT_EQ (ProductUpdateFeed::requests(), 1);
}

TEST_F (UpdateCheck, TwoWindowsStartOneCheckAndBothShowTheBadge)
{
    Editor first (processor), second (processor);

    for (int i = 0; i < startTick; ++i)
    {
        tick (first);
        tick (second);
    }

    ASSERT_TRUE (ProductUpdateFeed::waitForOutcome (service));
    // Each editor ticks once more after the outcome, and that tick carries it to the badges.
    tick (first);
    tick (second);

    EXPECT_EQ (ProductUpdateFeed::requests(), 1);
    EXPECT_TRUE (first.updateBadge.isVisible());
    EXPECT_TRUE (second.updateBadge.isVisible());
}

TEST_F (UpdateCheck, AWindowOpenedAfterTheCheckShowsTheBadgeOnItsOwnStart)
{
    {
        Editor earlier (processor);
        openAndCheck (earlier);
    }

    Editor later (processor);
    // Though the service already holds the outcome, the later editor shows nothing before its own
    // 45th tick, and it makes no second request.
    tick (later, startTick - 1);
    EXPECT_FALSE (later.updateBadge.isVisible());
    tick (later);
    EXPECT_TRUE (later.updateBadge.isVisible());
    EXPECT_EQ (ProductUpdateFeed::requests(), 1);
}

//==============================================================================
// What the feed says decides whether the badge shows, and what it then tells
// assistive technology.
struct FeedCase
{
    const char* name;
    LoopbackFeedServer::Reply reply;
    int outcome;
    const char* description; // null where the badge stays hidden
};

// Read against 1.0.1: " v2.0.0 ", with spaces and a leading v, still reads as 2.0.0 and is newer;
// "1.0.x" is no version and fails, as does a 404 reply; equal and older versions count as up to
// date.
std::vector<FeedCase> feedCases()
{
    using ProductUpdateFeed::announcing;

    return {
        { "NewerPatch", announcing ("1.0.2"), Service::updateAvailable, "The Kestrova 1.0.2 is available" },
        { "NewerMajorWrittenWithV", announcing (" v2.0.0 "), Service::updateAvailable, "The Kestrova 2.0.0 is available" },
        { "SameVersion", announcing ("1.0.1"), Service::upToDate, nullptr },
        { "OlderVersion", announcing ("1.0.0"), Service::upToDate, nullptr },
        { "NotAVersion", announcing ("1.0.x"), Service::failed, nullptr },
        { "NotFound", { 404, "" }, Service::failed, nullptr },
    };
}

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo (const FeedCase& c, std::ostream* os) { *os << c.name; }

class UpdateFeed : public testing::TestWithParam<FeedCase>
{
protected:
    // Declared before processor, so the service is restarted before any editor exists.
    Service& service = ProductUpdateFeed::restart (GetParam().reply);
    TheKestrovaAudioProcessor processor;
};

TEST_P (UpdateFeed, BadgeShowsOnlyANewerRelease)
{
    const auto& c = GetParam();
    Editor editor (processor);

    tick (editor, startTick);
    ASSERT_TRUE (ProductUpdateFeed::waitForOutcome (service));
    EXPECT_EQ (service.state.load(), c.outcome);

    // Three extra ticks check that the visibility and the shown flag, once set, stay put.
    for (int i = 0; i < 3; ++i)
    {
        tick (editor);
        EXPECT_EQ (editor.updateBadge.isVisible(), c.description != nullptr);
        EXPECT_EQ (editor.updateBadgeShown, c.description != nullptr);
    }

    EXPECT_EQ (editor.updateBadge.getDescription(), c.description != nullptr ? c.description : "");
    EXPECT_EQ (editor.updateBadge.getButtonText(), "UPDATE AVAILABLE");
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P (Table, UpdateFeed, testing::ValuesIn (feedCases()), [] (const auto& info)
    { return std::string (info.param.name); });

//==============================================================================
class ShownBadge : public UpdateCheck
{
protected:
    // Members are built before this body runs, so the editor and its window exist when the check
    // runs.
    ShownBadge() { openAndCheck (editor); }

    Editor editor { processor };
    TestWindow window { editor };
    juce::TextButton& badge = editor.updateBadge;
};

// The badge's own drawing: its text's colour and font, and that nothing else is drawn.
struct BadgeDrawing
{
    explicit BadgeDrawing (juce::Component& badge)
    {
        juce::Graphics g (context);
        badge.paintEntireComponent (g, false);
    }

    // Needs at least one glyph drawn; the first glyph's colour stands for the whole text.
    juce::Colour textColour() const { return context.glyphs.front().fill.colour; }

    RecordingContext context;
};

TEST_F (ShownBadge, TextTurnsSolidUnderThePointerAndNothingElseIsDrawn)
{
    const auto resting = VantrellGUIPalette::brandPink.withAlpha ((juce::uint8) 0xd1);
    const auto font = Fonts::get().medium (9.0f).withExtraKerningFactor (0.14f);

    window.leave();
    {
        const BadgeDrawing drawing (badge);
        // Fifteen glyphs, because the space in the label draws none.
        ASSERT_EQ (drawing.context.glyphs.size(), (size_t) juce::String ("UPDATEAVAILABLE").length());
        EXPECT_EQ (drawing.textColour(), resting);
        EXPECT_EQ (drawing.context.glyphs.front().font, font);
        EXPECT_TRUE (drawing.context.fills.empty());
    }

    // (59, 10) is the middle of the 118 by 20 badge.
    window.moveTo (badge, { 59.0f, 10.0f });
    EXPECT_EQ (BadgeDrawing (badge).textColour(), VantrellGUIPalette::brandPink);

    // Pressed looks the same as pointed at.
    window.press (badge, { 59.0f, 10.0f });
    EXPECT_EQ (BadgeDrawing (badge).textColour(), VantrellGUIPalette::brandPink);
    EXPECT_TRUE (BadgeDrawing (badge).context.fills.empty());
    // The release lands outside the badge, so the press ends without a click and nothing opens.
    window.release (badge, { -40.0f, 10.0f });
}

TEST_F (ShownBadge, ClickOpensTheReleaseNotesWithoutTakingFocus)
{
    juce::StringArray opened;
    // Catches the open that the click makes, in place of a real browser.
    const KestrovaGUI::UrlLauncher::ScopedReplacement launches ([&] (const juce::URL& url)
        { opened.add (url.toString (false)); });

    window.click (badge, { 59.0f, 10.0f });

    EXPECT_EQ (opened, juce::StringArray ("https://www.vantrell.example/the-kestrova-release-notes.html"));
    EXPECT_FALSE (badge.hasKeyboardFocus (false));
    tick (editor);
    // After the click, the canvas rings no header button.
    EXPECT_EQ (editor.focusedHeaderButton, nullptr);
}

TEST_F (ShownBadge, KeyboardFocusDrawsTheCanvasRingAroundIt)
{
    // The ring's top edge runs 2 px above the badge, over the plain faceplate.
    const auto ringPixel = [this]
    { return TestImages::paint (editor.nativeContent).getPixelAt (631, 64); };
    const auto withoutRing = ringPixel();

    editor.presetSelector.grabKeyboardFocus();
    // The selector is 11th in the order and the badge 12th, so one Tab moves onto the badge.
    window.key (juce::KeyPress::tabKey);
    ASSERT_TRUE (badge.hasKeyboardFocus (false));

    // focusedHeaderButton follows the focus only on a tick.
    tick (editor);
    EXPECT_EQ (editor.focusedHeaderButton, &badge);
    // A colour distance over 40 shows that the ring changed the pixel.
    EXPECT_GT (TestImages::distance (ringPixel(), withoutRing), 40);
}

TEST_F (UpdateCheck, HiddenBadgeIsSkippedByTheKeyboard)
{
    Editor editor (processor);
    TestWindow window (editor);

    editor.presetSelector.grabKeyboardFocus();
    // With the badge hidden, Tab from the selector goes past it.
    window.key (juce::KeyPress::tabKey);
    EXPECT_FALSE (editor.updateBadge.hasKeyboardFocus (false));
}
} // namespace
