#include "engine/KestrovaParameters.h"
#include "kit/KestrovaProductInfo.h"
#include "kit/VantrellProductInfo.h"

#include <lilv/lilv.h>
#include <lv2/core/lv2.h>
#include <lv2/patch/patch.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr const char* kPluginUri = "https://www.vantrell.example/plugins/the-kestrova";
constexpr const char* kRdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
constexpr const char* kDoapDescription = "http://usefulinc.com/ns/doap#description";
// Spelt out: the copy of the LV2 headers that comes with the framework, which this program
// also sees, predates the name for it.
constexpr const char* kEnabledDesignation = LV2_CORE_PREFIX "enabled";

juce::File bundle() { return juce::File (KESTROVA_LV2_BUNDLE_DIR); }

// The N-Triples that serdi makes of a Turtle file, with its exit code.
struct SerdiResult
{
    int exitCode = -1;
    juce::String triples;
};

SerdiResult runSerdi (const juce::File& turtle)
{
    juce::ChildProcess serdi;
    SerdiResult result;

    if (serdi.start (juce::StringArray { KESTROVA_SERDI, "-i", "turtle", "-o", "ntriples", turtle.getFullPathName() }))
    {
        result.triples = serdi.readAllProcessOutput();
        result.exitCode = (int) serdi.getExitCode();
    }

    return result;
}

// The bundle's data as an LV2 host sees it, through lilv, without loading the binary.
class BundleData : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto path = bundle().getFullPathName() + "/";
        auto* bundleUri = lilv_new_file_uri (world, nullptr, path.toRawUTF8());
        lilv_world_load_bundle (world, bundleUri);
        lilv_node_free (bundleUri);

        auto* uri = lilv_new_uri (world, kPluginUri);
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
        lilv_node_free (uri);
        ASSERT_NE (plugin, nullptr) << "no plug-in " << kPluginUri << " in " << path;

        // Verifying also makes lilv read the files the manifest points to.
        ASSERT_TRUE (lilv_plugin_verify (plugin));
    }

    void TearDown() override { lilv_world_free (world); }

    // Every value of a property of a subject, as text.
    std::vector<std::string> valuesOf (const std::string& subject, const char* property) const
    {
        auto* subjectNode = lilv_new_uri (world, subject.c_str());
        auto* propertyNode = lilv_new_uri (world, property);
        auto* nodes = lilv_world_find_nodes (world, subjectNode, propertyNode, nullptr);
        std::vector<std::string> values;

        LILV_FOREACH (nodes, i, nodes)
        values.push_back (lilv_node_as_string (lilv_nodes_get (nodes, i)));

        lilv_nodes_free (nodes);
        lilv_node_free (propertyNode);
        lilv_node_free (subjectNode);
        return values;
    }

    float numberOf (const std::string& subject, const char* property) const
    {
        const auto values = valuesOf (subject, property);
        EXPECT_EQ (values.size(), 1u) << subject << " " << property;
        return values.empty() ? std::numeric_limits<float>::quiet_NaN() : std::stof (values.front());
    }

    LilvWorld* world = lilv_world_new();
    const LilvPlugin* plugin = nullptr;
};

TEST (BundleTurtle, EveryFileParses)
{
    const auto files = bundle().findChildFiles (juce::File::findFiles, false, "*.ttl");
    std::set<juce::String> names;

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        names.insert (file.getFileName());
        const auto result = runSerdi (file);
        EXPECT_EQ (result.exitCode, 0) << result.triples;
        EXPECT_TRUE (result.triples.isNotEmpty());
    }

    EXPECT_EQ (names, (std::set<juce::String> { "dsp.ttl", "manifest.ttl", "ui.ttl" }));
}

TEST (BundleTurtle, ManifestNamesThePlugInByItsAbsoluteUri)
{
    // serdi resolves a relative URI against the file's own location, so a relative one
    // would come out as a file: URI here, one that changes whenever the bundle moves.
    const auto triples = runSerdi (bundle().getChildFile ("manifest.ttl")).triples;
    const auto pluginStatement = juce::String ("<") + kPluginUri + "> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <" LV2_CORE__Plugin "> .";

    EXPECT_TRUE (triples.contains (pluginStatement)) << triples;

    for (const auto& line : juce::StringArray::fromLines (triples))
        EXPECT_FALSE (line.startsWith ("<file:") && line.contains (LV2_CORE__Plugin)) << line;
}

TEST_F (BundleData, DeclaresTheNineParametersAsTheProcessorDefinesThem)
{
    const auto pluginUri = std::string (kPluginUri);

    for (const auto* property : { LV2_PATCH__writable, LV2_PATCH__readable })
    {
        SCOPED_TRACE (property);
        const auto declared = valuesOf (pluginUri, property);
        std::set<std::string> expected;

        for (const auto& definition : KestrovaParameters::kTable)
            expected.insert (pluginUri + ":" + definition.id);

        EXPECT_EQ (std::set<std::string> (declared.begin(), declared.end()), expected);
        EXPECT_EQ (declared.size(), KestrovaParameters::kTable.size());
    }

    for (const auto& definition : KestrovaParameters::kTable)
    {
        SCOPED_TRACE (definition.id);
        const auto uri = pluginUri + ":" + definition.id;

        EXPECT_EQ (valuesOf (uri, kRdfsLabel), std::vector<std::string> { definition.name });
        EXPECT_EQ (numberOf (uri, LV2_CORE__minimum), definition.minimum);
        EXPECT_EQ (numberOf (uri, LV2_CORE__maximum), definition.maximum);
        EXPECT_EQ (numberOf (uri, LV2_CORE__default), definition.defaultValue);

        const auto properties = valuesOf (uri, LV2_CORE__portProperty);
        const auto isToggled = std::find (properties.begin(), properties.end(), LV2_CORE__toggled) != properties.end();
        EXPECT_EQ (isToggled, definition.isSwitch);
    }
}
// What a host lists about the plug-in and its maker: the maker's records, the
// address as a mail URI (a bare address would read as a file in the bundle) and
// the product's one-line description rather than its name again.
TEST_F (BundleData, DescribesTheProductAndItsMakerAsTheKitRecordsDo)
{
    namespace Company = VantrellProductInfo::Company;

    // Takes the node lilv hands over.
    const auto uriOf = [] (LilvNode* node)
    {
        const std::string uri = node != nullptr && lilv_node_is_uri (node) ? lilv_node_as_uri (node) : "(no URI)";
        lilv_node_free (node);
        return uri;
    };

    EXPECT_EQ (uriOf (lilv_plugin_get_author_email (plugin)), ("mailto:" + Company::supportEmail).toStdString());
    EXPECT_EQ (uriOf (lilv_plugin_get_author_homepage (plugin)), Company::websiteBaseUrl.toStdString());

    auto* author = lilv_plugin_get_author_name (plugin);
    ASSERT_NE (author, nullptr);
    EXPECT_EQ (juce::String (lilv_node_as_string (author)), Company::name);
    lilv_node_free (author);

    EXPECT_EQ (valuesOf (kPluginUri, kDoapDescription), std::vector<std::string> { KestrovaProductInfo::product().tagline.toStdString() });
}

// With no bypass parameter reported to the LV2 client, the host's bypass is this port alone.
TEST_F (BundleData, LetsTheHostBypassThroughAnEnabledPort)
{
    auto* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    auto* enabled = lilv_new_uri (world, kEnabledDesignation);
    const auto* port = lilv_plugin_get_port_by_designation (plugin, inputClass, enabled);
    lilv_node_free (enabled);
    lilv_node_free (inputClass);
    ASSERT_NE (port, nullptr);

    auto* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
    auto* toggled = lilv_new_uri (world, LV2_CORE__toggled);
    EXPECT_TRUE (lilv_port_is_a (plugin, port, controlClass));
    EXPECT_TRUE (lilv_port_has_property (plugin, port, toggled));
    lilv_node_free (toggled);
    lilv_node_free (controlClass);

    LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
    lilv_port_get_range (plugin, port, &defaultValue, &minimum, &maximum);
    ASSERT_TRUE (defaultValue != nullptr && minimum != nullptr && maximum != nullptr);
    EXPECT_EQ (lilv_node_as_float (defaultValue), 1.0f) << "a new instance must not start bypassed";
    EXPECT_EQ (lilv_node_as_float (minimum), 0.0f);
    EXPECT_EQ (lilv_node_as_float (maximum), 1.0f);
    lilv_node_free (defaultValue);
    lilv_node_free (minimum);
    lilv_node_free (maximum);
}
} // namespace
