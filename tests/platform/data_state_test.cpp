/*
 * Checks a tree of values addressed by dotted paths, with listeners on the paths and player prefs
 * as the lasting store. A value enters the tree by `Set` or by a first `Get`, and reaches the
 * prefs when `Set` is told to write through.
 */
#include <any>
#include <string>
#include <vector>

#include "framework/custom_player_prefs.h"
#include "platform/data_state.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class DataStates : public support::EngineTest {
protected:
    DataStateService service;
    std::vector<std::string> heard;

    // Both values are cast to int, so this suits int paths only; a path without a value reports 0
    // as its old one.
    void Listen(const char* path) {
        service.AddListener(path, [this, path](const std::any& old, const std::any& now) {
            heard.push_back(std::string(path) + ":" + std::to_string(std::any_cast<int>(old)) + "->" +
                            std::to_string(std::any_cast<int>(now)));
        });
    }
};

TEST_F(DataStates, AFirstReadTakesTheStoredValueOrTheDefaultIntoTheTree) {
    Listen("a.b");
    Listen("a");
    EXPECT_EQ(service.Get<int>("a.b", 5), 5);
    // The listener on the parent "a" stays silent when "a.b" changes.
    EXPECT_EQ(heard, std::vector<std::string>{"a.b:0->5"});
    int value = 0;
    EXPECT_TRUE(service.TryGet("a.b", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(service.TryGet("a.c", value));

    service.Set<int>("x", 1);
    EXPECT_EQ(service.Get<int>("x", 7), 1);
    EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey("x"));
    // The first value fixes the type of a path. Reading or writing another type throws, and the
    // failed write leaves 1 in place.
    EXPECT_THROW(service.Get<std::string>("x"), std::bad_any_cast);
    EXPECT_THROW(service.Set<std::string>("x", "one"), std::bad_any_cast);
    EXPECT_EQ(service.Get<int>("x"), 1);
}

TEST_F(DataStates, WrittenThroughValuesReachAFreshService) {
    service.Set("a.c", true, true);
    service.Set("chest.name", std::string("ChestAdv"), true);
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt("a.c"), 1);

    DataStateService fresh;
    EXPECT_TRUE(fresh.Get<bool>("a.c", false));
    EXPECT_EQ(fresh.Get<std::string>("chest.name"), "ChestAdv");
}

TEST_F(DataStates, RemovingAValueTakesItsBranchAlong) {
    service.Set<int>("a", 1);
    service.Set<int>("a.b", 2);
    service.Remove("a");
    int value = 0;
    EXPECT_FALSE(service.TryGet("a", value));
    EXPECT_FALSE(service.TryGet("a.b", value));

    service.Set<int>("p.q", 2);
    service.Remove("p");
    // "p" was never given a value itself, so removing it does nothing and its child stays.
    EXPECT_TRUE(service.TryGet("p.q", value));
}

TEST_F(DataStates, ListenersAreRemovedOneByPathOrAllByGroup) {
    Listen("p");
    Listen("p");
    service.RemoveListener("p");
    service.Set<int>("p", 3);
    // The path was listened to twice and one removal takes one listener, so the change is heard
    // once.
    EXPECT_EQ(heard, std::vector<std::string>{"p:0->3"});

    DataState state;
    state.Listen("ab");
    state.AddListener("q", [this](const std::any&, const std::any&) { heard.push_back("ab"); });
    // Listeners added after `Listen("ab")` belong to that group, and `Stop` drops them together.
    state.Stop("ab");
    state.Set<int>("q", 1);
    EXPECT_EQ(heard.size(), 1U);
}

}  // namespace
}  // namespace platform
