/*
 * Pins down what a Scope promises: lookup by type through its parents, the order of hooks and
 * destruction, what happens when a hook throws, and when its lifetime is cancelled. Small services
 * write their hooks and destructors into a Journal, and the tests compare its lines with the
 * expected sequence. Interfaces such as ISystem can be resolved only when declared through As or
 * as the type given to Bind, while the Initialize, Tick and Dispose hooks are found without being
 * declared.
 */
#include <cstddef>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "container/Scope.h"
#include "engine/core/Log.h"

namespace container {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Services hold it by reference and write to it even from their destructors, so it has to outlive
// the scope that owns them.
struct Journal {
    std::vector<std::string> Lines;
};

// Writes "<hook> <name>" for every hook it receives and "~<name>" when destroyed.
class Recorded {
public:
    Recorded(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    virtual ~Recorded() { _journal.Lines.push_back("~" + _name); }

    // A copy would add a second "~" line for the same name and blur the destruction order.
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

protected:
    void Write(const std::string& hook) { _journal.Lines.push_back(hook + " " + _name); }
    const std::string& Name() const { return _name; }

private:
    Journal& _journal;
    std::string _name;
};

class FullService : public Recorded, public IInitializable, public ITickable, public IDisposable {
public:
    using Recorded::Recorded;
    void Initialize() override { Write("Initialize"); }
    void Tick() override { Write("Tick"); }
    void Dispose() override { Write("Dispose"); }
};

class TickOnlyService : public Recorded, public ITickable {
public:
    using Recorded::Recorded;
    void Tick() override { Write("Tick"); }
};

class PlainService : public Recorded {
public:
    using Recorded::Recorded;
};

// Throws from the one hook it is told to fail in, records the others.
class FailingService : public Recorded, public IInitializable, public ITickable, public IDisposable {
public:
    FailingService(Journal& journal, std::string name, std::string failIn)
        : Recorded(journal, std::move(name)), _failIn(std::move(failIn)) {}
    void Initialize() override { Run("Initialize"); }
    void Tick() override { Run("Tick"); }
    void Dispose() override { Run("Dispose"); }

private:
    // The throw comes before Write, so a failing hook leaves no line in the journal. Told to fail
    // in "Tick", service B records "Initialize B" and then throws "Tick failed in B".
    void Run(const std::string& hook) {
        if (hook == _failIn) {
            throw std::runtime_error(hook + " failed in " + Name());
        }
        Write(hook);
    }

    std::string _failIn;
};

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual int Id() const = 0;
};

class IWorldUser {
public:
    virtual ~IWorldUser() = default;
    virtual int WorldId() const = 0;
};

class IUndeclared {
public:
    virtual ~IUndeclared() = default;
    virtual void Nothing() = 0;
};

// Several polymorphic bases, so an interface pointer differs from the object's address.
class MovementSystem : public ISystem, public IWorldUser, public IUndeclared {
public:
    explicit MovementSystem(int id) : _id(id) {}
    int Id() const override { return _id; }
    // Ten times the id, so that 40 for id 4 can only have come through IWorldUser and not through
    // Id.
    int WorldId() const override { return _id * 10; }
    void Nothing() override {}

private:
    int _id;
};

// The tests bind it as ISystem, which says nothing of ticking, yet its Tick must still be called.
class TickingSystem : public ISystem, public ITickable {
public:
    explicit TickingSystem(Journal& journal) : _journal(journal) {}
    int Id() const override { return 7; }
    void Tick() override { _journal.Lines.push_back("Tick system"); }

private:
    Journal& _journal;
};

struct LevelsConfig {
    int Count = 0;
};

struct CurrencyPanel {
    int Currency = 0;
};

// A pool filled up front by its factory. Objects leave it as unique_ptr, so the caller owns them
// and nothing comes back.
template <class T> class TestPool {
public:
    TestPool(std::size_t initialSize, std::function<std::unique_ptr<T>()> factory)
        : _factory(std::move(factory)) {
        for (std::size_t i = 0; i < initialSize; ++i) {
            _free.push_back(_factory());
        }
    }

    // Hands out stocked objects from the back and falls back on the factory once they run out.
    // With an initial size of 3, the first Get leaves 2 free and the fourth creates a new object.
    std::unique_ptr<T> Get() {
        if (_free.empty()) {
            return _factory();
        }
        std::unique_ptr<T> object = std::move(_free.back());
        _free.pop_back();
        return object;
    }

    std::size_t FreeCount() const { return _free.size(); }

private:
    std::function<std::unique_ptr<T>()> _factory;
    std::vector<std::unique_ptr<T>> _free;
};

TEST(ScopeResolve, ChildFallsBackOnParent) {
    LevelsConfig levels{3};
    Scope project("project scope");
    project.BindExisting(levels);
    Scope level("level scope", project);

    // Comparing addresses shows that the scope refers to the caller's object and not to a copy of
    // it.
    EXPECT_EQ(&level.Resolve<LevelsConfig>(), &levels);
    EXPECT_EQ(level.TryResolve<CurrencyPanel>(), nullptr);
}

TEST(ScopeResolve, ChildShadowsParent) {
    LevelsConfig parentLevels{1};
    LevelsConfig childLevels{2};
    Scope project("project scope");
    project.BindExisting(parentLevels);
    Scope level("level scope", project);
    level.BindExisting(childLevels);

    EXPECT_EQ(&level.Resolve<LevelsConfig>(), &childLevels);
    // Shadowing works downwards only: the parent keeps finding its own binding.
    EXPECT_EQ(&project.Resolve<LevelsConfig>(), &parentLevels);
}

TEST(ScopeResolve, ByOwnTypeAndDeclaredInterfacesOnly) {
    Scope scope("level scope");
    scope.Bind(std::make_unique<MovementSystem>(4)).As<ISystem>().As<IWorldUser>();

    MovementSystem& system = scope.Resolve<MovementSystem>();
    // The base subobjects lie at different addresses, so each interface must be stored as a
    // properly converted pointer. Handing out the object's plain address as ISystem or IWorldUser
    // would break these comparisons or the call below.
    EXPECT_EQ(&scope.Resolve<ISystem>(), static_cast<ISystem*>(&system));
    EXPECT_EQ(&scope.Resolve<IWorldUser>(), static_cast<IWorldUser*>(&system));
    EXPECT_EQ(scope.Resolve<IWorldUser>().WorldId(), 40);
    // Asking for a const type finds the binding made for the non-const one.
    EXPECT_EQ(scope.Resolve<const IWorldUser>().WorldId(), 40);
    // MovementSystem does implement IUndeclared, but without As the scope does not offer it.
    EXPECT_EQ(scope.TryResolve<IUndeclared>(), nullptr);
}

TEST(ScopeResolve, FirstOfSeveralBindings) {
    CurrencyPanel soft{1};
    CurrencyPanel hard{2};
    Scope scope("meta scope");
    scope.BindExisting(soft);
    scope.BindExisting(hard);

    // A second binding of the same type is accepted and does not displace the first.
    EXPECT_EQ(&scope.Resolve<CurrencyPanel>(), &soft);
}

TEST(ScopeResolve, ErrorNamesTypeAndSearchedScopes) {
    Scope project("project scope");
    Scope level("level scope", project);

    try {
        level.Resolve<LevelsConfig>();
        FAIL() << "Resolve of an unbound type returned";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("container::(anonymous namespace)::LevelsConfig"));
        // The scopes are named in the order they were searched, from the child outwards.
        EXPECT_THAT(error.what(), HasSubstr("\"level scope\", \"project scope\""));
    }
}

TEST(ScopeResolveAll, ParentFirstThenOwnInBindingOrder) {
    CurrencyPanel soft{1};
    CurrencyPanel hard{2};
    CurrencyPanel energy{3};
    Scope project("project scope");
    project.BindExisting(soft);
    project.BindExisting(hard);
    Scope meta("meta scope", project);
    meta.BindExisting(energy);

    // The order is the reverse of the search in Resolve: here the parent's instances come first,
    // while Resolve prefers the scope's own.
    EXPECT_THAT(meta.ResolveAll<CurrencyPanel>(), ElementsAre(&soft, &hard, &energy));
    EXPECT_THAT(project.ResolveAll<CurrencyPanel>(), ElementsAre(&soft, &hard));
    EXPECT_THAT(meta.ResolveAll<LevelsConfig>(), IsEmpty());
}

TEST(ScopeResolveAll, InterfaceListKeepsBindingOrderWhateverTheOrderOfAs) {
    Journal journal;
    MovementSystem existing(2);
    Scope scope("level scope");
    // The handle is kept so that the interface can be declared after later bindings have been
    // made.
    const ScopeBinding<MovementSystem> first = scope.Bind(std::make_unique<MovementSystem>(1));
    scope.BindExisting(existing).As<ISystem>();
    scope.Bind<ISystem>(std::make_unique<TickingSystem>(journal));
    // Declared last and twice on purpose: the late call must not move the instance to the end, and
    // the repeated one must not list it again.
    first.As<ISystem>().As<ISystem>();

    std::vector<int> ids;
    for (const ISystem* system : scope.ResolveAll<ISystem>()) {
        ids.push_back(system->Id());
    }
    // Sorting by the time of As would give 2, 7, 1.
    EXPECT_THAT(ids, ElementsAre(1, 2, 7));
}

class ScopeLifecycle : public ::testing::Test {
protected:
    // Declared before the scope, because members are destroyed in reverse order and the services
    // still write here while the scope goes down.
    Journal journal;
    Scope scope{"level scope"};
};

TEST_F(ScopeLifecycle, HooksRunInBindingOrderWithoutBeingNamed) {
    scope.Bind(std::make_unique<FullService>(journal, "A"));
    scope.Bind(std::make_unique<TickOnlyService>(journal, "B"));
    scope.Bind(std::make_unique<PlainService>(journal, "C"));
    scope.Bind<ISystem>(std::make_unique<TickingSystem>(journal));
    scope.Bind(std::make_unique<FullService>(journal, "D"));

    scope.Initialize();
    scope.Tick();
    scope.Dispose();

    // Dispose follows binding order, but destruction runs in reverse, so a service is destroyed
    // before those bound earlier. All Dispose hooks finish before the first destructor starts, so
    // a hook can still reach the scope's other services. TickingSystem writes nothing on
    // destruction and so has no "~" line.
    EXPECT_THAT(journal.Lines, ElementsAre("Initialize A", "Initialize D", "Tick A", "Tick B", "Tick system",
                                           "Tick D", "Dispose A", "Dispose D", "~D", "~C", "~B", "~A"));
}

TEST_F(ScopeLifecycle, ChildRunsOnlyItsOwnHooks) {
    scope.Bind(std::make_unique<FullService>(journal, "parent"));
    Scope child("child scope", scope);
    child.Bind(std::make_unique<FullService>(journal, "child"));

    child.Initialize();
    child.Tick();
    child.Dispose();

    // The parent's service stays silent, so whoever drives the scopes has to call each one
    // separately.
    EXPECT_THAT(journal.Lines, ElementsAre("Initialize child", "Tick child", "Dispose child", "~child"));
}

TEST_F(ScopeLifecycle, InitializeRunsOnce) {
    scope.Bind(std::make_unique<FullService>(journal, "A"));
    scope.Initialize();

    EXPECT_THROW(scope.Initialize(), std::logic_error);
    // The single line shows that the second call was refused before it reached a hook.
    EXPECT_THAT(journal.Lines, ElementsAre("Initialize A"));
}

TEST_F(ScopeLifecycle, TickOnlyBetweenInitializeAndDispose) {
    EXPECT_THROW(scope.Tick(), std::logic_error);
    scope.Initialize();
    scope.Dispose();
    EXPECT_THROW(scope.Tick(), std::logic_error);
    // Dispose is final: a scope cannot be started again after it.
    EXPECT_THROW(scope.Initialize(), std::logic_error);
}

TEST_F(ScopeLifecycle, FailingInitializeOrTickPropagatesAndStopsTheRest) {
    for (const std::string hook : {"Initialize", "Tick"}) {
        SCOPED_TRACE(hook);
        Journal lines;
        Scope failing("level scope");
        failing.Bind(std::make_unique<FailingService>(lines, "A", ""));
        failing.Bind(std::make_unique<FailingService>(lines, "B", hook));
        failing.Bind(std::make_unique<FailingService>(lines, "C", ""));

        // With "Initialize" the first call throws and Tick is not reached; with "Tick" the first
        // call passes and the second throws.
        try {
            failing.Initialize();
            failing.Tick();
            FAIL() << "the failing hook did not propagate";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), (hook + " failed in B").c_str());
        }
        // The last line comes from A, so B's failure kept C from running.
        EXPECT_EQ(lines.Lines.back(), hook + " A");
        // An Initialize that threw still counts as the one allowed call, so it cannot be retried.
        EXPECT_THROW(failing.Initialize(), std::logic_error);
    }
}

TEST_F(ScopeLifecycle, BindingRejectedOnceInitializedAndNullRejected) {
    EXPECT_THROW(scope.Bind(std::unique_ptr<PlainService>()), std::invalid_argument);
    scope.Initialize();

    try {
        scope.Bind(std::make_unique<PlainService>(journal, "late"));
        FAIL() << "Bind after Initialize was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("PlainService after Initialize"));
    }
    // Bind takes ownership even when it refuses, so the rejected service is destroyed and the
    // caller does not get it back.
    EXPECT_THAT(journal.Lines, ElementsAre("~late"));
}

class ScopeDispose : public ::testing::Test {
protected:
    Journal journal;
};

TEST_F(ScopeDispose, DestroysOwnedInReverseAndLeavesExistingAlive) {
    FullService existing(journal, "existing");
    {
        Scope scope("level scope");
        scope.Bind(std::make_unique<PlainService>(journal, "A"));
        scope.BindExisting(existing);
        scope.Bind(std::make_unique<PlainService>(journal, "B"));

        scope.Dispose();

        // The existing object gets its Dispose hook, but no "~existing" appears because the scope
        // does not own it. The hook runs although the scope was never initialized.
        EXPECT_THAT(journal.Lines, ElementsAre("Dispose existing", "~B", "~A"));
        EXPECT_EQ(scope.TryResolve<PlainService>(), nullptr);
        EXPECT_THAT(scope.ResolveAll<FullService>(), IsEmpty());
        EXPECT_THROW(scope.BindExisting(existing), std::logic_error);
    }
    // The same lines after the block: the destructor found the scope already disposed and did
    // nothing more.
    EXPECT_THAT(journal.Lines, ElementsAre("Dispose existing", "~B", "~A"));
}

TEST_F(ScopeDispose, DestructorDisposesOnlyWhenNotDoneYet) {
    {
        Scope scope("level scope");
        scope.Bind(std::make_unique<FullService>(journal, "A"));
    }
    {
        Scope scope("level scope");
        scope.Bind(std::make_unique<FullService>(journal, "B"));
        scope.Dispose();
        // A repeated Dispose does nothing, unlike a repeated Initialize, which throws.
        scope.Dispose();
    }
    EXPECT_THAT(journal.Lines, ElementsAre("Dispose A", "~A", "Dispose B", "~B"));
}

TEST_F(ScopeDispose, FailingHooksStillTearDownWholeScope) {
    engine::LogCapture log;
    Scope scope("level scope");
    scope.Bind(std::make_unique<FailingService>(journal, "A", ""));
    scope.Bind(std::make_unique<FailingService>(journal, "B", "Dispose"));
    scope.Bind(std::make_unique<FailingService>(journal, "C", "Dispose"));
    scope.Bind(std::make_unique<FailingService>(journal, "D", ""));

    try {
        scope.Dispose();
        FAIL() << "the failing Dispose hook did not propagate";
    } catch (const std::runtime_error& error) {
        // The first failure is the one that reaches the caller, and only after the whole scope has
        // been torn down.
        EXPECT_STREQ(error.what(), "Dispose failed in B");
    }
    // B and C throw before they write, so their Dispose lines are missing, but D still gets its
    // hook and all four are destroyed.
    EXPECT_THAT(journal.Lines, ElementsAre("Dispose A", "Dispose D", "~D", "~C", "~B", "~A"));
    // Only one exception can be passed on, so the second failure goes to the log.
    EXPECT_TRUE(log.ContainsError("Dispose failed in C"));
    EXPECT_EQ(scope.TryResolve<FailingService>(), nullptr);
    // The failed call still counts as the disposal, so the hooks do not run again.
    EXPECT_NO_THROW(scope.Dispose());
}

TEST_F(ScopeDispose, DestructorLogsFailingHook) {
    engine::LogCapture log;
    {
        Scope scope("level scope");
        scope.Bind(std::make_unique<FailingService>(journal, "A", "Dispose"));
    }
    // A destructor is noexcept by default and a throw leaving it would end the program, so the
    // failure is logged.
    EXPECT_TRUE(log.ContainsError("Scope \"level scope\": Dispose failed: Dispose failed in A"));
    EXPECT_THAT(journal.Lines, ElementsAre("~A"));
}

TEST(ScopeBind, PoolOwnedAndResolvedLikeAnyInstance) {
    Scope scope("level scope");
    int created = 0;
    scope.Bind(std::make_unique<TestPool<CurrencyPanel>>(3, [&created] {
        ++created;
        return std::make_unique<CurrencyPanel>();
    }));

    TestPool<CurrencyPanel>& pool = scope.Resolve<TestPool<CurrencyPanel>>();
    const std::unique_ptr<CurrencyPanel> panel = pool.Get();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(pool.FreeCount(), 2u);
    // The constructor called the factory three times and Get took from that stock, so the count
    // has not moved.
    EXPECT_EQ(created, 3);
}

// Reports through a bool outside the scope, because Dispose also destroys the watcher before the
// test could ask it.
class CancelWatcher : public IDisposable {
public:
    CancelWatcher(engine::CancellationToken token, bool& canceledAtDispose)
        : _token(std::move(token)), _canceledAtDispose(canceledAtDispose) {}
    void Dispose() override { _canceledAtDispose = _token.IsCancellationRequested(); }

private:
    engine::CancellationToken _token;
    bool& _canceledAtDispose;
};

TEST(ScopeLifetime, CanceledBeforeTheDisposeHooksRun) {
    Scope parent("application scope");
    Scope scope("level scope", parent);
    bool canceledAtDispose = false;
    // The token is taken now but cancelled later, so it has to share its state with the scope and
    // not hold a snapshot.
    scope.Bind(std::make_unique<CancelWatcher>(scope.Lifetime(), canceledAtDispose));
    scope.Initialize();
    EXPECT_FALSE(scope.Lifetime().IsCancellationRequested());
    scope.Dispose();
    EXPECT_TRUE(canceledAtDispose);
    // Cancellation does not climb to the parent, whose own routines go on.
    EXPECT_FALSE(parent.Lifetime().IsCancellationRequested());
}

} // namespace
} // namespace container
