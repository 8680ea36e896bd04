/*
 * Checks the order in which a system group calls its members and that Destroy lets go of them. The
 * test systems append a line to one shared journal on each call, and the tests compare that
 * journal after Init, Run and Destroy. Systems that implement both interfaces are mixed with
 * systems that implement one, so a call must skip those that lack its interface without disturbing
 * the order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ecs/Systems.h"
#include "ecs/World.h"

namespace ecs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Journal {
    std::vector<std::string> Lines;
};

class InitAndRunSystem : public IInitSystem, public IRunSystem {
public:
    InitAndRunSystem(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    void Init(Systems& systems) override {
        _journal.Lines.push_back("init " + _name);
        // Kept so that a test can check which world the group passes on.
        InitWorld = &systems.GetWorld();
    }
    void Run(Systems&) override { _journal.Lines.push_back("run " + _name); }

    World* InitWorld = nullptr;

private:
    Journal& _journal;
    std::string _name;
};

class RunOnlySystem : public IRunSystem {
public:
    explicit RunOnlySystem(Journal& journal) : _journal(journal) {}
    void Run(Systems&) override { _journal.Lines.push_back("run only"); }

private:
    Journal& _journal;
};

class InitOnlySystem : public IInitSystem {
public:
    explicit InitOnlySystem(Journal& journal) : _journal(journal) {}
    void Init(Systems&) override { _journal.Lines.push_back("init only"); }

private:
    Journal& _journal;
};

class SystemsOrder : public ::testing::Test {
protected:
    // Declaration order matters: the journal and the world must be constructed before the members
    // that receive references to them.
    Journal journal;
    World world;
    Systems systems{world};
    InitAndRunSystem first{journal, "first"};
    RunOnlySystem runOnly{journal};
    InitOnlySystem initOnly{journal};
    InitAndRunSystem last{journal, "last"};

    // The two single-interface systems sit in the middle, so Init should give first, init only,
    // last, and Run should give first, run only, last.
    void AddAll() { systems.Add(first).Add(runOnly).Add(initOnly).Add(last); }
};

TEST_F(SystemsOrder, InitCallsInitSystemsInAddOrderWithTheGroup) {
    AddAll();

    systems.Init();

    EXPECT_THAT(journal.Lines, ElementsAre("init first", "init only", "init last"));
    EXPECT_EQ(first.InitWorld, &world);
    EXPECT_EQ(&systems.GetWorld(), &world);
}

TEST_F(SystemsOrder, RunCallsRunSystemsInAddOrderEveryTime) {
    AddAll();
    systems.Init();
    // Drops the lines from Init so that only the two runs are compared.
    journal.Lines.clear();

    systems.Run();
    systems.Run();

    EXPECT_THAT(journal.Lines,
                ElementsAre("run first", "run only", "run last", "run first", "run only", "run last"));
}

TEST_F(SystemsOrder, DestroyReleasesTheSystems) {
    AddAll();
    systems.Init();
    systems.Destroy();
    journal.Lines.clear();

    // After Destroy, neither call may reach a system, although the system objects themselves still
    // exist in the fixture.
    systems.Run();
    systems.Init();

    EXPECT_THAT(journal.Lines, IsEmpty());
}

} // namespace
} // namespace ecs::test
