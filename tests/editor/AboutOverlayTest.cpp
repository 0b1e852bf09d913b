/*
 * Tests the About panel as the editor window holds it: placed over a 720 x 480 canvas, opened,
 * with close requests counted and every launched link caught into a list. The tests pin each
 * child's rectangle, order, texts and colours, and map points of the canvas to what a click there
 * does. They check that the tooltip switch drives the shared flag that a tooltip window reads
 * before each tip. They also compare painted rows and lines pixel by pixel against text drawn the
 * same way. Two static helpers, the letter spacer and the once-built content record, are checked
 * on their own.
 */
#include "editor/AboutOverlay.h"
#include "editor/KnobLookAndFeel.h"
#include "editor/UrlLauncher.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"
#include "kit/VantrellTooltipWindow.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaGUI::AboutOverlay;

// The panel as the window holds it: on the 720 x 480 canvas, under the window's
// look-and-feel, opened, with its close request counted and links caught.
class AboutTest : public testing::Test
{
protected:
    AboutTest()
    {
        // The look-and-feel is set before the overlay joins the canvas, so the overlay finds the
        // window's colours. The destructor clears it again before the look-and-feel member is
        // destroyed.
        canvas.setLookAndFeel (&lookAndFeel);
        canvas.setSize (720, 480);
        canvas.addChildComponent (overlay);
        overlay.setBounds (canvas.getLocalBounds());
        // The panel does not hide itself when it asks to close, as
        // ClosingWithoutAReceiverDoesNothing shows, so the receiver hides it. isVisible then tells
        // whether a close happened.
        overlay.onClose = [this]
        {
            ++closes;
            overlay.setVisible (false);
        };
        // Opening through setVisible is what loads the flag into the switch, as
        // OpeningReadsTheFlagWithoutWritingIt checks.
        overlay.setVisible (true);
    }

    ~AboutTest() override { canvas.setLookAndFeel (nullptr); }

    // Declared before overlay, which is built with it and writes to it. Members are destroyed in
    // reverse order, so the flag outlives the panel.
    std::atomic<bool> tooltipsEnabled { true };
    KestrovaGUI::KnobLookAndFeel lookAndFeel;
    juce::Component canvas;
    AboutOverlay overlay { tooltipsEnabled };
    // Declared after the canvas and the overlay, so it is destroyed before either of them.
    TestWindow window { canvas };

    int closes = 0;
    juce::StringArray opened;
    // Every link the panel opens is recorded as a string in opened while the fixture lives, so
    // each click case can compare the list with the one address it expects.
    const KestrovaGUI::UrlLauncher::ScopedReplacement launches { [this] (const juce::URL& url)
        { opened.add (url.toString (false)); } };
};

//==============================================================================
TEST_F (AboutTest, CardButtonsAndSwitchSitAtTheirRectangles)
{
    // The 340 x 286 card is centred on the canvas: (720 - 340) / 2 = 190 and (480 - 286) / 2 = 97.
    // The content column starts 22 px in, at 212, and is 340 - 44 = 296 wide.
    EXPECT_EQ (overlay.cardBounds, juce::Rectangle<int> (190, 97, 340, 286));

    // The four link buttons stack 18 px apart from y 224, and close is centred at (720 - 80) / 2 =
    // 320.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        { &overlay.backdropButton, { 0, 0, 720, 480 } },
        { &overlay.closeButton, { 320, 353, 80, 24 } },
        { &overlay.websiteButton, { 212, 224, 296, 18 } },
        { &overlay.productPageButton, { 212, 242, 296, 18 } },
        { &overlay.userGuideButton, { 212, 260, 296, 18 } },
        { &overlay.emailButton, { 212, 278, 296, 18 } },
        { &overlay.tooltipToggle, { 212, 333, 296, 24 } },
    };

    for (const auto& [child, bounds] : expected)
        EXPECT_EQ (child->getBounds(), bounds) << child->getTitle();
}

TEST_F (AboutTest, ChildrenInOrderWithTheirTexts)
{
    struct Child
    {
        juce::Button* button;
        const char* text;
        const char* title;
        const char* tooltip;
        bool invisible;
    };

    // The backdrop and the link buttons are invisible hit areas, with alpha 0 and no text. The
    // link texts are painted by the panel itself, as the row test checks.
    const Child expected[] = {
        { &overlay.backdropButton, "", "Close About", "", true },
        { &overlay.closeButton, "CLOSE", "Close About", "Close", false },
        { &overlay.websiteButton, "", "Open www.vantrell.example", "Open www.vantrell.example in your browser", true },
        { &overlay.productPageButton, "", "Open The Kestrova product page", "Open The Kestrova product page in your browser", true },
        { &overlay.userGuideButton, "", "Open The Kestrova User Guide", "Open The Kestrova User Guide in your browser.", true },
        { &overlay.emailButton, "", "Email support@vantrell.example", "Email support@vantrell.example", true },
        { &overlay.tooltipToggle, "Show tooltips", "Show tooltips", "", false },
    };

    // Child order is also drawing order, with the backdrop at the back and the switch in front,
    // and it decides which child gets a click where two rectangles overlap.
    ASSERT_EQ (overlay.getNumChildComponents(), (int) std::size (expected));

    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        const auto& child = expected[i];
        SCOPED_TRACE (child.title);

        EXPECT_EQ (overlay.getChildComponent (i), child.button);
        EXPECT_EQ (child.button->getButtonText(), child.text);
        EXPECT_EQ (child.button->getTitle(), child.title);
        EXPECT_EQ (child.button->getTooltip(), child.tooltip);
        EXPECT_EQ (child.button->getComponentID(), "");
        EXPECT_EQ (child.button->getAlpha(), child.invisible ? 0.0f : 1.0f);
        // Only the switch flips its own state on a click; every other child just reports the
        // click.
        EXPECT_EQ (child.button->getClickingTogglesState(), child.button == &overlay.tooltipToggle);
    }

    EXPECT_EQ (overlay.tooltipToggle.getDescription(), "Enable or disable tooltip help.");
    // Colours are looked up through findColour, so a colour set on the button and one supplied by
    // the look-and-feel both count.
    EXPECT_EQ (overlay.closeButton.findColour (juce::TextButton::buttonColourId), DrumlacePalette::raisedSurface);
    EXPECT_EQ (overlay.closeButton.findColour (juce::TextButton::textColourOffId), DrumlacePalette::textMuted);
    EXPECT_EQ (overlay.tooltipToggle.findColour (juce::ToggleButton::textColourId), DrumlacePalette::textMuted);
    EXPECT_EQ (overlay.tooltipToggle.findColour (juce::ToggleButton::tickColourId), DrumlacePalette::accent);
    EXPECT_EQ (overlay.tooltipToggle.findColour (juce::ToggleButton::tickDisabledColourId), DrumlacePalette::borderIdle);
}

//==============================================================================
// What a click at a point of the canvas does: close the panel, flip the switch,
// open an address, or nothing at all.
struct ClickCase
{
    const char* name;
    juce::Point<float> at;
    bool closes;
    bool flipsSwitch;
    const char* opens;
};

// These cases test the card's half-open bounds. x 189 and 530 and y 383 are the first pixels
// outside it (190 + 340 = 530, 97 + 286 = 383), and a click there closes the panel. (190, 97) and
// (529, 382) are inside and do nothing. Points on the card but outside every button, such as the
// title row or x 250 beside CLOSE, also do nothing.
const ClickCase clickCases[] = {
    { "DimmedAreaLeftOfTheCard", { 100.0f, 240.0f }, true, false, nullptr },
    { "DimmedAreaAboveTheCard", { 360.0f, 50.0f }, true, false, nullptr },
    { "JustLeftOfTheCard", { 189.0f, 200.0f }, true, false, nullptr },
    { "JustRightOfTheCard", { 530.0f, 200.0f }, true, false, nullptr },
    { "JustBelowTheCard", { 360.0f, 383.0f }, true, false, nullptr },
    { "CardsTopLeftPixel", { 190.0f, 97.0f }, false, false, nullptr },
    { "CardsBottomRightPixel", { 529.0f, 382.0f }, false, false, nullptr },
    { "TitleRow", { 360.0f, 130.0f }, false, false, nullptr },
    { "BetweenSeparatorAndDeveloper", { 360.0f, 180.0f }, false, false, nullptr },
    { "VersionRow", { 360.0f, 318.0f }, false, false, nullptr },
    { "BesideClose", { 250.0f, 365.0f }, false, false, nullptr },
    { "Close", { 360.0f, 370.0f }, true, false, nullptr },
    { "Switch", { 360.0f, 335.0f }, false, true, nullptr },
    { "SwitchWhereItOverlapsClose", { 330.0f, 355.0f }, false, true, nullptr },
    { "Website", { 360.0f, 224.0f }, false, false, "https://www.vantrell.example/" },
    { "ProductPage", { 250.0f, 250.0f }, false, false, "https://www.vantrell.example/the-kestrova.html" },
    { "UserGuide", { 470.0f, 277.0f }, false, false, "https://www.vantrell.example/the-kestrova-user-guide.html" },
    { "Email", { 360.0f, 290.0f }, false, false, "mailto:support@vantrell.example" },
};

// Gives each parameterised case its name in failure output.
void PrintTo (const ClickCase& c, std::ostream* os) { *os << c.name; }

class AboutClick : public AboutTest
    , public testing::WithParamInterface<ClickCase>
{
};

// (330, 355) lies in both the close rectangle (y 353 to 377) and the switch's (y 333 to 357); the
// switch, later in child order, takes the click. The product page address is the site base plus
// the slug and .html, as Product::productPageUrl builds it.
TEST_P (AboutClick, DoesWhatLiesUnderThePointer)
{
    const auto& c = GetParam();
    // The click goes through the window at a canvas point, so hit-testing picks the child as a
    // real click would. All four outcomes are then checked, so a click must do only what its row
    // says.
    window.click (canvas, c.at);

    EXPECT_EQ (closes, c.closes ? 1 : 0);
    EXPECT_EQ (overlay.isVisible(), ! c.closes);
    // The switch and the flag start on, so a flip shows as both turning false.
    EXPECT_EQ (overlay.tooltipToggle.getToggleState(), ! c.flipsSwitch);
    EXPECT_EQ (tooltipsEnabled.load(), ! c.flipsSwitch);
    EXPECT_EQ (opened, c.opens != nullptr ? juce::StringArray (c.opens) : juce::StringArray());
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P (Table, AboutClick, testing::ValuesIn (clickCases), [] (const auto& info)
    { return std::string (info.param.name); });

TEST_F (AboutTest, ClosingWithoutAReceiverDoesNothing)
{
    // With no receiver, neither CLOSE nor the dimmed area hides the panel; closing is left wholly
    // to onClose.
    overlay.onClose = nullptr;
    window.click (canvas, { 360.0f, 370.0f });
    window.click (canvas, { 100.0f, 240.0f });
    EXPECT_TRUE (overlay.isVisible());
}

//==============================================================================
TEST_F (AboutTest, TooltipsOffHideEveryTipAndTheSwitchShowsItOnReopening)
{
    // The tooltip window asks the same flag the panel's switch writes before every tip.
    VantrellTooltipWindow tips (&canvas, 500);
    tips.allowTips = [this]
    { return tooltipsEnabled.load(); };

    juce::TextButton control;
    control.setTooltip ("A control's help");
    canvas.addAndMakeVisible (control);

    // Counts how many of three components with tooltips, one of them outside the panel, get a
    // non-empty tip. With the flag off every lookup returns empty, so the count drops from 3 to 0.
    const auto tipsShown = [&]
    {
        juce::StringArray shown;

        for (auto* c : std::initializer_list<juce::Component*> { &control, &overlay.closeButton, &overlay.emailButton })
            shown.add (tips.getTipFor (*c));

        shown.removeEmptyStrings();
        return shown.size();
    };

    ASSERT_EQ (tipsShown(), 3);

    // (20, 12) lies inside the switch's 296 x 24 area.
    window.click (overlay.tooltipToggle, { 20.0f, 12.0f });
    EXPECT_FALSE (tooltipsEnabled.load());
    EXPECT_EQ (tipsShown(), 0);

    // Hiding and reopening reloads the switch from the flag, which is now false.
    overlay.setVisible (false);
    overlay.setVisible (true);
    EXPECT_FALSE (overlay.tooltipToggle.getToggleState());

    // The keyboard reaches the same switch.
    overlay.tooltipToggle.grabKeyboardFocus();
    window.key (juce::KeyPress::returnKey);
    // A key press clicks the button through the message loop, so the loop runs before the flag is
    // read.
    TestWindow::runMessageLoop (20);
    EXPECT_TRUE (tooltipsEnabled.load());
    EXPECT_EQ (tipsShown(), 3);

    // Takes the local control off the canvas before it goes out of scope at the end of the test.
    canvas.removeChildComponent (&control);
}

TEST_F (AboutTest, OpeningReadsTheFlagWithoutWritingIt)
{
    int clicks = 0;
    // Counts every state-change report from the switch, so opening must set the switch without any
    // report.
    overlay.tooltipToggle.onStateChange = [&]
    { ++clicks; };

    overlay.setVisible (false);
    // The flag is changed only while the panel is hidden, and the next open picks it up.
    tooltipsEnabled = false;
    overlay.setVisible (true);
    EXPECT_FALSE (overlay.tooltipToggle.getToggleState());

    overlay.setVisible (false);
    tooltipsEnabled = true;
    overlay.setVisible (true);
    EXPECT_TRUE (overlay.tooltipToggle.getToggleState());
    // Opening copied the flag into the switch and left the flag itself unchanged.
    EXPECT_TRUE (tooltipsEnabled.load());
    EXPECT_EQ (clicks, 0);
}

//==============================================================================
// The rows as painted: each text centred in its row with its font and colour,
// the rows below the upper line one pixel above their link buttons.
struct Row
{
    const char* name;
    juce::Rectangle<int> area;
    juce::Font font;
    juce::Colour colour;
    juce::String text;
};

// The title and developer rows use the medium face; the others use the regular face at 10 or 8.
// The developer and maker texts are given already letter-spaced. Each link row sits one pixel
// above its button, for example the website row at 223 against the button at 224.
std::vector<Row> paintedRows()
{
    const auto& fonts = Fonts::get();
    const auto muted = DrumlacePalette::textMuted;

    return {
        { "title", { 212, 115, 296, 28 }, fonts.medium (20.0f), DrumlacePalette::textPrimary, "THE KESTROVA" },
        { "tagline", { 212, 143, 296, 18 }, fonts.regular (10.0f), muted, "Three-Band Stereo Enhancer" },
        { "developer", { 212, 185, 296, 20 }, fonts.medium (12.0f), DrumlacePalette::textPrimary, "M A R E N  O S T R O V A" },
        { "maker", { 212, 205, 296, 18 }, fonts.regular (10.0f), muted, "V A N T R E L L  A U D I O" },
        { "website", { 212, 223, 296, 18 }, fonts.regular (10.0f), DrumlacePalette::accent, "www.vantrell.example" },
        { "product page", { 212, 241, 296, 18 }, fonts.regular (10.0f), DrumlacePalette::accent, "Product Page" },
        { "user guide", { 212, 259, 296, 18 }, fonts.regular (10.0f), DrumlacePalette::accent, "User Guide" },
        { "email", { 212, 277, 296, 18 }, fonts.regular (10.0f), DrumlacePalette::accent, "support@vantrell.example" },
        { "legal", { 212, 295, 296, 14 }, fonts.regular (8.0f), muted, juce::String::fromUTF8 ("\xc2\xa9 2026 Vantrell Audio LLC") },
        { "version", { 212, 309, 296, 14 }, fonts.regular (8.0f), muted, "v1.0.1" },
    };
}

TEST_F (AboutTest, RowsArePaintedWithTheirTextsAtTheirPlaces)
{
    const auto image = TestImages::paint (overlay);
    TestImages::save (image, "about-panel");

    for (const auto& row : paintedRows())
    {
        // Each row gets a reference image holding only that row: the card colour filled, then the
        // text drawn centred with the same font, colour and area. Only the row's rectangle is
        // compared, so other rows and lines don't affect the result.
        juce::Image expected (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g (expected);
            g.setColour (DrumlacePalette::raisedSurface);
            g.fillRect (row.area);
            g.setFont (row.font);
            g.setColour (row.colour);
            g.drawText (row.text, row.area, juce::Justification::centred, true);
        }

        EXPECT_TRUE (TestImages::samePixels (expected.getClippedImage (row.area), image.getClippedImage (row.area))) << row.name;
    }
}

TEST_F (AboutTest, DimmedLayerCardAndSeparators)
{
    // Painting over white gives the dimming a known colour underneath. Black at alpha 0xb8 leaves
    // 255 x (255 - 184) / 255 = 71, which is 0x47 in each channel.
    const auto image = TestImages::paint (overlay, juce::Colours::white);

    // Black at alpha 0xb8 over white.
    EXPECT_EQ (image.getPixelAt (50, 50), juce::Colour (0xff474747));
    // (360, 100) is inside the card; (360, 97) is its top edge and (190, 240) its left edge, both
    // drawn in the border colour.
    EXPECT_EQ (image.getPixelAt (360, 100), DrumlacePalette::raisedSurface);
    EXPECT_EQ (image.getPixelAt (360, 97), DrumlacePalette::borderIdle);
    EXPECT_EQ (image.getPixelAt (190, 240), DrumlacePalette::borderIdle);

    // The lines span the content's width on the rows just above the developer and the switch.
    for (const auto y : { 173, 331 })
    {
        // The lines cover x 212 to 507, the content column 212 + 296 with the end excluded. x 211
        // and 508, and the rows directly above and below, stay the card colour, so each line is
        // one pixel high and exactly the column's width.
        for (const auto x : { 212, 360, 507 })
            EXPECT_EQ (image.getPixelAt (x, y), DrumlacePalette::borderIdle) << x << ", " << y;

        for (const auto x : { 211, 508 })
            EXPECT_EQ (image.getPixelAt (x, y), DrumlacePalette::raisedSurface) << x << ", " << y;

        for (const auto dy : { -1, 1 })
            EXPECT_EQ (image.getPixelAt (360, y + dy), DrumlacePalette::raisedSurface) << y + dy;
    }
}

//==============================================================================
TEST (AboutLetterSpacing, SpacesLettersByOneAndWordsByTwo)
{
    // Between two letters goes one space, and each existing space becomes two. So AB CD gives two
    // spaces between the words, two spaces in a row give four, and a leading or trailing space
    // gives two. A non-ASCII letter counts as one character.
    const std::pair<juce::String, juce::String> cases[] = {
        { "", "" },
        { "A", "A" },
        { "AB", "A B" },
        { "AB CD", "A B  C D" },
        { "A  B", "A    B" },
        { " A", "  A" },
        { "A ", "A  " },
        { "VANTRELL AUDIO", "V A N T R E L L  A U D I O" },
        { juce::String::fromUTF8 ("\xc3\x89T\xc3\x89"), juce::String::fromUTF8 ("\xc3\x89 T \xc3\x89") },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (AboutOverlay::letterSpaced (text), expected) << "\"" << text << "\"";
}

TEST (AboutContent, MadeOnceFromTheProductsRecord)
{
    // content() returns the same object on every call, so it is built only once.
    const auto& content = AboutOverlay::content();
    EXPECT_EQ (&content, &AboutOverlay::content());
    EXPECT_EQ (content.version, "1.0.1");
    EXPECT_EQ (content.aboutYear, 2026);
    EXPECT_FALSE (content.hasUpdate);
}
} // namespace
