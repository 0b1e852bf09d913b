/*
 * Shows the About panel. A backdrop button covers the whole overlay, and a card is centred on it.
 * paint() draws the card's text rows from the top of the content area down. resized() lays
 * invisible link buttons over the same rows by adding up the same row heights, so any change to a
 * row constant must suit both methods. The tooltip switch writes the shared atomic flag when
 * clicked and reads it back each time the panel is shown. Both closing paths end in onClose.
 */
#include "editor/AboutOverlay.h"

#include "editor/UrlLauncher.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"
#include "kit/KestrovaProductInfo.h"

namespace KestrovaGUI
{
namespace
{
    // The card is centred in resized(). In a 720-wide overlay its left edge is at (720 - 340) / 2
    // = 190. An overlay narrower than the card gives a negative offset.
    constexpr int cardWidth = 340;
    constexpr int cardHeight = 286;
    constexpr float cardCorner = 6.0f;

    // The content area is the card less these margins.
    constexpr int contentMarginX = 22;
    // These margins leave a content area of 296 by 250 px.
    constexpr int contentMarginY = 18;

    // Rows from the top of the content area, in order.
    constexpr int titleRow = 28;
    constexpr int taglineRow = 18;
    constexpr int gapAboveUpperLine = 12;
    constexpr int lineThickness = 1;
    constexpr int gapBelowUpperLine = 12;
    constexpr int developerRow = 20;
    constexpr int makerRow = 18;
    constexpr int linkRow = 18;
    constexpr int legalRow = 14;
    constexpr int versionRow = 14;
    constexpr int gapAboveLowerLine = 8;
    // The rows add up to 242 px. The switch therefore ends 18 + 242 = 260 px into the card, 4 px
    // below the top of CLOSE at 256.
    constexpr int switchRow = 24;

    // CLOSE sits centred under the content, 6 px above the card's bottom edge.
    const juce::Rectangle<int> closeInCard { 130, 256, 80, 24 };

    constexpr juce::uint8 dimAlpha = 0xb8;

    juce::Point<float> mousePositionOnScreen()
    {
#if JUCE_MAJOR_VERSION >= 8
        return juce::Desktop::getMousePositionFloat();
#else
        // Private before version 8; the main mouse source is what it reads.
        return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
#endif
    }

    // Draws nothing, yet takes clicks, keyboard focus and accessibility as a button.
    void makeInvisible (juce::TextButton& button)
    {
        button.setClickingTogglesState (false);
        button.setAlpha (0.0f);
    }

    void setTexts (juce::Button& button, const juce::String& title, const juce::String& tooltip)
    {
        button.setTitle (title);
        button.setTooltip (tooltip);
    }

    // Text that does not fit the row is cut short with ellipses. It does not spill into the next
    // row.
    void drawRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::Font& font, juce::Colour colour, const juce::String& text)
    {
        g.setFont (font);
        g.setColour (colour);
        g.drawText (text, row, juce::Justification::centred, true);
    }

    // Fills a 1 px strip across the full content width, at the top of whatever rows remain.
    void drawLine (juce::Graphics& g, juce::Rectangle<int> content)
    {
        g.setColour (DrumlacePalette::borderIdle);
        g.fillRect (content.withHeight (lineThickness));
    }

    juce::String productPageAddress()
    {
        const auto& content = AboutOverlay::content();
        // A non-empty override takes the place of the product's own page address.
        return content.productPageOverride.isNotEmpty() ? content.productPageOverride
                                                        : content.product.productPageUrl();
    }
} // namespace

AboutOverlay::AboutOverlay (std::atomic<bool>& tooltipsEnabledToUse)
    : tooltipsEnabled (tooltipsEnabledToUse)
{
    // The backdrop is the first child, so it lies under every other control. Clicks on the card's
    // empty surface reach it and are filtered in closeUnlessInsideCard().
    makeInvisible (backdropButton);
    backdropButton.setTitle ("Close About");
    backdropButton.onClick = [this]
    { closeUnlessInsideCard(); };

    closeButton.setButtonText ("CLOSE");
    closeButton.setColour (juce::TextButton::buttonColourId, DrumlacePalette::raisedSurface);
    closeButton.setColour (juce::TextButton::textColourOffId, DrumlacePalette::textMuted);
    setTexts (closeButton, "Close About", "Close");
    closeButton.onClick = [this]
    { requestClose(); };

    const auto& websiteDisplay = VantrellProductInfo::Company::websiteDisplay;
    const auto& supportEmail = VantrellProductInfo::Company::supportEmail;

    makeInvisible (websiteButton);
    setTexts (websiteButton, "Open " + websiteDisplay, "Open " + websiteDisplay + " in your browser");
    websiteButton.onClick = []
    { UrlLauncher::open (VantrellProductInfo::Company::websiteBaseUrl); };

    makeInvisible (productPageButton);
    setTexts (productPageButton, "Open The Kestrova product page", "Open The Kestrova product page in your browser");
    productPageButton.onClick = []
    { UrlLauncher::open (productPageAddress()); };

    makeInvisible (userGuideButton);
    setTexts (userGuideButton, "Open The Kestrova User Guide", "Open The Kestrova User Guide in your browser.");
    userGuideButton.onClick = []
    { UrlLauncher::open (userGuideUrl); };

    makeInvisible (emailButton);
    setTexts (emailButton, "Email " + supportEmail, "Email " + supportEmail);
    emailButton.onClick = []
    { UrlLauncher::open ("mailto:" + VantrellProductInfo::Company::supportEmail); };

    tooltipToggle.setButtonText ("Show tooltips");
    tooltipToggle.setColour (juce::ToggleButton::textColourId, DrumlacePalette::textMuted);
    tooltipToggle.setColour (juce::ToggleButton::tickColourId, DrumlacePalette::accent);
    tooltipToggle.setColour (juce::ToggleButton::tickDisabledColourId, DrumlacePalette::borderIdle);
    tooltipToggle.setTitle ("Show tooltips");
    tooltipToggle.setDescription ("Enable or disable tooltip help.");
    tooltipToggle.onClick = [this]
    { tooltipsEnabled.store (tooltipToggle.getToggleState()); };

    // Later children lie above earlier ones: the switch's lowest pixels overlap CLOSE.
    // A click takes no keyboard focus, so closing the panel with the mouse leaves the
    // focus where it was before the panel opened: a child holding it when the panel
    // hides would hand it to the window's first control, the About button, ringed.
    for (auto* child : std::initializer_list<juce::Component*> { &backdropButton, &closeButton, &websiteButton, &productPageButton, &userGuideButton, &emailButton, &tooltipToggle })
    {
        child->setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (child);
    }
}

AboutOverlay::~AboutOverlay() = default;

void AboutOverlay::visibilityChanged()
{
    // Every time the panel is shown, the switch is set to the flag's current value.
    if (isVisible())
        tooltipToggle.setToggleState (tooltipsEnabled.load(), juce::dontSendNotification);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    // The dim covers the area behind the card too. The card is painted over it afterwards.
    g.fillAll (juce::Colours::black.withAlpha (dimAlpha));

    const auto card = cardBounds.toFloat();
    g.setColour (DrumlacePalette::raisedSurface);
    g.fillRoundedRectangle (card, cardCorner);
    g.setColour (DrumlacePalette::borderIdle);
    // Shrinking by half a pixel keeps the 1 px stroke on pixel centres inside the filled card.
    g.drawRoundedRectangle (card.reduced (0.5f), cardCorner, 1.0f);

    const auto& about = content();
    const auto& fonts = Fonts::get();

    // The separator lines take no row here while resized() gives them one, so the
    // rows below the upper line are painted one pixel above their buttons.
    auto rows = cardBounds.reduced (contentMarginX, contentMarginY);

    drawRow (g, rows.removeFromTop (titleRow), fonts.medium (20.0f), DrumlacePalette::textPrimary, about.titleOverride.isNotEmpty() ? about.titleOverride : about.product.displayName.toUpperCase());
    drawRow (g, rows.removeFromTop (taglineRow), fonts.regular (10.0f), DrumlacePalette::textMuted, about.product.tagline);
    rows.removeFromTop (gapAboveUpperLine);
    drawLine (g, rows);
    rows.removeFromTop (gapBelowUpperLine);

    drawRow (g, rows.removeFromTop (developerRow), fonts.medium (12.0f), DrumlacePalette::textPrimary, letterSpaced (VantrellProductInfo::Company::developerName.toUpperCase()));
    drawRow (g, rows.removeFromTop (makerRow), fonts.regular (10.0f), DrumlacePalette::textMuted, letterSpaced (VantrellProductInfo::Company::name.toUpperCase()));

    for (const auto& link : { VantrellProductInfo::Company::websiteDisplay, juce::String ("Product Page"), juce::String ("User Guide"), VantrellProductInfo::Company::supportEmail })
        drawRow (g, rows.removeFromTop (linkRow), fonts.regular (10.0f), DrumlacePalette::accent, link);

    auto version = "v" + about.version;

    // The newer version is added only when an update is flagged and its version text is non-empty.
    if (about.hasUpdate && about.latestVersion.isNotEmpty())
        version << juce::String::fromUTF8 ("  \xe2\x80\x94  v") << about.latestVersion << " available";

    drawRow (g, rows.removeFromTop (legalRow), fonts.regular (8.0f), DrumlacePalette::textMuted, juce::String::fromUTF8 ("\xc2\xa9 ") + juce::String (about.aboutYear) + " " + VantrellProductInfo::Company::legalName);
    drawRow (g, rows.removeFromTop (versionRow), fonts.regular (8.0f), DrumlacePalette::textMuted, version);
    // The lower line goes below the version row and above the switch, which paint() leaves to its
    // child.
    rows.removeFromTop (gapAboveLowerLine);
    drawLine (g, rows);
}

void AboutOverlay::resized()
{
    backdropButton.setBounds (getLocalBounds());

    // The card is recomputed on every resize, and both paint() and the click filter read it from
    // here.
    cardBounds = { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
    // CLOSE's fixed place in the card moves with the card.
    closeButton.setBounds (closeInCard + cardBounds.getPosition());

    auto rows = cardBounds.reduced (contentMarginX, contentMarginY);
    // The link buttons start 109 px below the content top, where paint() begins the link rows.
    rows.removeFromTop (titleRow + taglineRow + gapAboveUpperLine + lineThickness + gapBelowUpperLine + developerRow + makerRow);

    for (auto* link : { &websiteButton, &productPageButton, &userGuideButton, &emailButton })
        link->setBounds (rows.removeFromTop (linkRow));

    // This skips the legal and version rows, the gap and the line, so the switch starts 218 px
    // into the content.
    rows.removeFromTop (legalRow + versionRow + gapAboveLowerLine + lineThickness);
    tooltipToggle.setBounds (rows.removeFromTop (switchRow));
}

const VantrellAbout::Content& AboutOverlay::content()
{
    // A function-local static is initialised once, on first call. The language makes that
    // initialisation safe across threads.
    static const VantrellAbout::Content instance = KestrovaProductInfo::aboutContent();
    return instance;
}

juce::String AboutOverlay::letterSpaced (const juce::String& text)
{
    // Blanks at the ends or in a row give empty tokens, which keep their share of the spacing.
    juce::StringArray words;
    // For example, "AB CD" becomes "A B  C D", and "AB  CD" splits into "AB", "" and "CD", giving
    // four blanks between the words.
    words.addTokens (text, " ", "");

    juce::String result;

    for (int i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            result << "  ";

        bool first = true;

        for (const auto character : words[i])
        {
            if (! first)
                result << ' ';

            result << juce::String::charToString (character);
            first = false;
        }
    }

    return result;
}

void AboutOverlay::closeUnlessInsideCard()
{
    // The backdrop lies under the whole card too, so its empty surface must not close the panel.
    const auto position = backdropButton.getLocalPoint (nullptr, mousePositionOnScreen()).roundToInt();

    if (! cardBounds.contains (position))
        requestClose();
}

void AboutOverlay::requestClose()
{
    // Without an onClose handler, a close request does nothing.
    if (onClose)
        onClose();
}
} // namespace KestrovaGUI
