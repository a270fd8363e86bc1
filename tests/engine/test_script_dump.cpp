/*
 * Checks the JSON dumps that automation reads: dumpNode for a single tree, and dumpState for the
 * whole running game. The tests build small scenes by hand, dump them and compare the members.
 * DumpTest resets the shared Director around each test and takes back the sections that were
 * registered, because both are global state. A scene has to be running on the Director before
 * dumpState can show a tree.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Automation.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// A node type of the test's own, to see that dumpExtra's members join the dump.
class Marker : public engine::Node {
public:
    const char* typeName() const override { return "Marker"; }
    // Writes straight into the node's own object, so "text" appears beside members such as "type"
    // and not in a nested one.
    void dumpExtra(nlohmann::json& out) const override { out["text"] = "你好"; }
};

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::registerDumpSection("game", nullptr);
        engine::registerDumpSection("broken", nullptr);
    }
};

TEST_F(DumpTest, NodesGiveWorldAnchorPositionLocalPositionLookAndChildren) {
    auto scene = engine::Scene::create("top");
    auto parent = engine::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.f);
    parent->setTag(7);
    auto child = std::make_shared<Marker>();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    child->setRotation(30);
    child->setOpacity(128);
    child->setVisible(false);
    child->setScale(0.5f, 3.f);
    // The arguments after the child are its z order and then its tag, which the dump gives back as
    // "z" and "tag".
    parent->addChild(child, -2, 9);
    scene->addChild(parent);

    auto j = engine::dumpNode(*scene);
    EXPECT_EQ(j["type"], "Scene");
    ASSERT_EQ(j["children"].size(), 1u);
    const auto& p = j["children"][0];
    EXPECT_EQ(p["type"], "Node");
    EXPECT_EQ(p["tag"], 7);
    EXPECT_DOUBLE_EQ(p["x"].get<double>(), 100);
    EXPECT_DOUBLE_EQ(p["scaleX"].get<double>(), 2);
    ASSERT_EQ(p["children"].size(), 1u);
    const auto& c = p["children"][0];
    EXPECT_EQ(c["type"], "Marker");
    EXPECT_EQ(c["tag"], 9);
    EXPECT_EQ(c["z"], -2);
    // The anchor sits at the local position, seen through the parent's scale.
    EXPECT_NEAR(c["x"].get<double>(), 110, 1e-3);
    // Here 200 + 2 * 5 = 210. The child's own scale and rotation work around its anchor, so they
    // do not move this point.
    EXPECT_NEAR(c["y"].get<double>(), 210, 1e-3);
    EXPECT_DOUBLE_EQ(c["localX"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(c["localY"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(c["scaleX"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(c["scaleY"].get<double>(), 3);
    EXPECT_DOUBLE_EQ(c["rotation"].get<double>(), 30);
    EXPECT_EQ(c["opacity"], 128);
    EXPECT_EQ(c["visible"], false);
    EXPECT_DOUBLE_EQ(c["width"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(c["height"].get<double>(), 20);
    EXPECT_EQ(c["text"], "你好");
    EXPECT_TRUE(c["children"].is_array());
    EXPECT_TRUE(c["children"].empty());
}

TEST_F(DumpTest, StateListsTimeScenesBottomFirstRunningTreeAndSections) {
    auto& d = engine::Director::instance();
    auto bottom = engine::Scene::create("map");
    auto top = engine::Scene::create("play");
    top->addChild(engine::Node::create(), 0, 42);
    d.runWithScene(bottom);
    d.pushScene(top);
    // 0.125 is exact in binary, so the time can be compared without a tolerance.
    d.step(0.125f);

    engine::registerDumpSection("game", [] { return nlohmann::json{{"level", 3}}; });
    // A section that throws must not spoil the dump: its message is stored under "error" and the
    // other sections are still written.
    engine::registerDumpSection("broken", []() -> nlohmann::json { throw std::runtime_error("no board"); });
    engine::registerDumpSection("time", [] { return nlohmann::json("not the time"); });  // reserved: ignored

    auto j = engine::dumpState();
    EXPECT_DOUBLE_EQ(j["time"].get<double>(), 0.125);
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"map", "play"}));
    ASSERT_EQ(j["tree"]["children"].size(), 1u);
    EXPECT_EQ(j["tree"]["children"][0]["tag"], 42);
    EXPECT_EQ(j["game"], (nlohmann::json{{"level", 3}}));
    EXPECT_EQ(j["broken"]["error"], "no board");

    d.reset();
    j = engine::dumpState();
    EXPECT_TRUE(j["scenes"].empty());
    // With no scene running, "tree" is still there but null, so readers have to test for it.
    EXPECT_TRUE(j["tree"].is_null());
}

}  // namespace
