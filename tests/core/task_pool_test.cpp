/*
 * Tests the fixed-capacity task pools. CTaskPools owns one CTaskPool per TaskPoolId, and an object
 * deriving from CTaskFamily<Id> is placed by plain new into a node of that pool; new yields null
 * when the pool is full or no CTaskPools exists. Each pool keeps its live objects in a list,
 * walked by UpdateAll and by the CIter and CEIterOf iterators. An object leaves by returning false
 * from Update, by delete, or through DeleteCurrent or DeleteAll. The walk cases check that the
 * list stays consistent when objects end, delete others or create new ones in mid-walk, and that
 * freed nodes are reused last-in, first-out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/task_pools.h"

namespace {

// A player shot that logs its updates and runs a scripted action.
class Probe : public CTaskFamily<TaskPoolId::PlayerShots> {
public:
    using Action = std::function<bool(Probe&)>;
    // The log is owned by the test. Each Update appends the id, and the action decides whether the
    // object stays (true) or ends (false); with no action, it stays.
    Probe(int id, std::vector<int>* log, Action action = {}) : id(id), log_(log), action_(std::move(action)) {}

    bool Update() override {
        log_->push_back(id);
        return action_ ? action_(*this) : true;
    }
    void Draw(float) override {}

    int id;

private:
    std::vector<int>* log_;
    Action action_;
};

// An enemy as far as the entered-enemy iterator cares.
class FakeEnemy : public CTaskFamily<TaskPoolId::Enemies> {
public:
    // Only the entered flag matters: the tests use 1 for an enemy inside the play area and 0 for
    // one outside.
    explicit FakeEnemy(uint8_t enteredFlag) : entered(enteredFlag) {}
    bool Update() override { return true; }
    void Draw(float) override {}
    uint8_t entered;
};

class Mortal : public CTaskFamily<TaskPoolId::Bosses> {
public:
    explicit Mortal(bool* destroyed) : destroyed_(destroyed) {}
    // Records its destruction so a test can tell whether the pool ran the destructor.
    ~Mortal() override { *destroyed_ = true; }
    bool Update() override { return true; }
    void Draw(float) override {}

private:
    bool* destroyed_;
};

// Collects ids in list order, so every object in the walked pool must be a Probe.
std::vector<int> LiveIds(CTaskPool& pool) {
    std::vector<int> ids;
    CIter it(&pool);
    while (it.HasNext()) ids.push_back(static_cast<Probe*>(it.Next())->id);
    return ids;
}

}  // namespace

TEST(TaskPools, EachPoolHasTheGameCapacity) {
    const std::map<TaskPoolId, int> capacities = {
        {TaskPoolId::Player, 5},       {TaskPoolId::EnemyBullets, 2000}, {TaskPoolId::Enemies, 350},
        {TaskPoolId::Effects, 1500},   {TaskPoolId::Particles, 1000},    {TaskPoolId::PlayerShots, 300},
        {TaskPoolId::CurvedShots, 50}, {TaskPoolId::Bosses, 20},         {TaskPoolId::Effects2, 400},
        {TaskPoolId::Effects3, 30},
    };
    CTaskPools pools;
    // Allocate is called until it fails, so each pool must hand out exactly its capacity and count
    // all of those live. Nodes may be larger than the spec's element size but never smaller.
    for (auto [id, capacity] : capacities) {
        CTaskPool& pool = pools[id];
        int got = 0;
        while (pool.Allocate()) ++got;
        EXPECT_EQ(got, capacity) << GetTaskPoolSpec(id).name;
        EXPECT_EQ(pool.LiveCount(), capacity);
        EXPECT_GE(pool.ElementSize(), GetTaskPoolSpec(id).elementSize);
    }
}

TEST(TaskPools, FullPoolGivesNoObjectAndReusesTheLastReleasedNode) {
    CTaskPools pools;
    std::vector<int> log;
    std::vector<Probe*> shots;
    for (int i = 0; i < 300; ++i) {
        Probe* p = new Probe(i, &log);
        ASSERT_NE(p, nullptr);
        shots.push_back(p);
    }
    // The 301st player shot finds no free node, so new yields null.
    EXPECT_EQ(new Probe(300, &log), nullptr);
    EXPECT_EQ(pools[TaskPoolId::PlayerShots].FreeCount(), 0);

    void* first = shots[10];
    void* second = shots[20];
    // Freed nodes stack up: 20 was released last, so it is handed out first, then 10.
    delete shots[10];
    delete shots[20];
    EXPECT_EQ(pools[TaskPoolId::PlayerShots].LiveCount(), 298);
    Probe* a = new Probe(301, &log);
    Probe* b = new Probe(302, &log);
    EXPECT_EQ(static_cast<void*>(a), second);  // last released, first reused
    EXPECT_EQ(static_cast<void*>(b), first);
    EXPECT_EQ(LiveIds(pools[TaskPoolId::PlayerShots]).back(), 302);  // appended at the tail
}

TEST(TaskPools, NoPoolsMeansNoObject) {
    std::vector<int> log;
    // Without a live CTaskPools there is no pool to allocate from.
    EXPECT_EQ(new Probe(0, &log), nullptr);
}

TEST(TaskPools, DeleteAllEmptiesThePoolAndIsHarmlessWhenEmpty) {
    CTaskPools pools;
    CTaskPool& pool = pools[TaskPoolId::PlayerShots];
    // DeleteAll on an empty pool must do nothing.
    pool.DeleteAll();
    EXPECT_EQ(pool.LiveCount(), 0);
    std::vector<int> log;
    for (int i = 0; i < 5; ++i) new Probe(i, &log);
    pool.DeleteAll();
    EXPECT_EQ(pool.LiveCount(), 0);
    // All five nodes return to the free list.
    EXPECT_EQ(pool.FreeCount(), pool.Capacity());
    EXPECT_FALSE(CIter(&pool).HasNext());
}

TEST(TaskPools, ShutdownFreesThePoolsWithoutDestroyingLiveTasks) {
    bool destroyed = false;
    {
        CTaskPools pools;
        // The Mortal is still live when pools goes out of scope.
        ASSERT_NE(new Mortal(&destroyed), nullptr);
    }
    // Destroying CTaskPools releases the memory without running the destructors of tasks still in
    // it.
    EXPECT_FALSE(destroyed);
}

TEST(TaskPoolsDeathTest, AnObjectLargerThanItsNodeStopsTheProgram) {
    struct Huge : CTaskFamily<TaskPoolId::Effects3> {
        bool Update() override { return true; }
        void Draw(float) override {}
        char payload[8192];
    };
    // FitsTaskPool lets the size check happen at compile time; the allocation at run time must
    // still stop the program with a message naming the pool.
    static_assert(!FitsTaskPool<Huge>());
    EXPECT_DEATH(
        {
            CTaskPools pools;
            new Huge;
        },
        "third effects");
}

// --- the per-frame walk ------------------------------------------------------

namespace {

// Objects 0..count-1 in a fresh pool; actions keyed by id. Each case lists the
// update order of one walk and the ids left alive.
struct WalkCase {
    const char* name;
    int count;
    // Builds the id-to-action map from the object vector and the log. The vector is filled only
    // after the map is built, so actions that need other objects capture it by reference and index
    // it when they run.
    std::function<std::map<int, Probe::Action>(std::vector<Probe*>&, std::vector<int>*)> actions;
    // Ids in the order UpdateAll called them, including objects created during the walk.
    std::vector<int> updated;
    // Ids left in list order after the walk.
    std::vector<int> survivors;
};

Probe::Action Returns(bool keep) {
    return [keep](Probe&) { return keep; };
}

}  // namespace

TEST(TaskPoolWalk, SurvivesDeletionsAndUpdatesNewObjects) {
    const WalkCase cases[] = {
        {"first ends itself", 3, [](auto&, auto*) { return std::map<int, Probe::Action>{{0, Returns(false)}}; },
         {0, 1, 2}, {1, 2}},
        {"every one ends itself", 3,
         [](auto&, auto*) {
             return std::map<int, Probe::Action>{{0, Returns(false)}, {1, Returns(false)}, {2, Returns(false)}};
         },
         {0, 1, 2}, {}},
        {"deletes itself during its update", 3,
         [](auto&, auto*) {
             return std::map<int, Probe::Action>{{1, [](Probe& self) {
                                                      // Deleting itself and then returning true must not
                                                      // make the walk touch the freed node again.
                                                      delete &self;
                                                      return true;
                                                  }}};
         },
         {0, 1, 2}, {0, 2}},
        {"deletes the next object", 4,
         [](auto& objs, auto*) {
             return std::map<int, Probe::Action>{{1, [&objs](Probe&) {
                                                      // A deleted successor is skipped, so id 2 never
                                                      // updates.
                                                      delete objs[2];
                                                      return true;
                                                  }}};
         },
         {0, 1, 3}, {0, 1, 3}},
        {"deletes a later object further on", 4,
         [](auto& objs, auto*) {
             return std::map<int, Probe::Action>{{0, [&objs](Probe&) {
                                                      // A later object deleted before its turn is never
                                                      // updated.
                                                      delete objs[3];
                                                      return true;
                                                  }}};
         },
         {0, 1, 2}, {0, 1, 2}},
        {"deletes the object before it, then ends itself", 4,
         [](auto& objs, auto*) {
             return std::map<int, Probe::Action>{{2, [&objs](Probe&) {
                                                      // Object 1 was already updated, so only its removal
                                                      // shows; 2 then ends itself by returning false.
                                                      delete objs[1];
                                                      return false;
                                                  }}};
         },
         {0, 1, 2, 3}, {0, 3}},
        {"deletes itself and both neighbours", 5,
         [](auto& objs, auto*) {
             return std::map<int, Probe::Action>{{2, [&objs](Probe& self) {
                                                      // The walk resumes at 4, past all three removed
                                                      // objects.
                                                      delete objs[1];
                                                      delete objs[3];
                                                      delete &self;
                                                      return false;
                                                  }}};
         },
         {0, 1, 2, 4}, {0, 4}},
        {"ends every task of its pool through an iterator", 4,
         [](auto&, auto*) {
             return std::map<int, Probe::Action>{{1, [](Probe& self) {
                                                      // Removing every object, the current one included,
                                                      // ends the walk right after id 1.
                                                      CIter it(self.GetPool());
                                                      while (it.HasNext()) {
                                                          it.Next();
                                                          it.DeleteCurrent();
                                                      }
                                                      return true;
                                                  }}};
         },
         {0, 1}, {}},
        {"empties its pool with DeleteAll", 3,
         [](auto&, auto*) {
             return std::map<int, Probe::Action>{{0, [](Probe& self) {
                                                      // DeleteAll ends the walk at once; the false
                                                      // returned afterwards must not remove anything a
                                                      // second time.
                                                      self.GetPool()->DeleteAll();
                                                      return false;
                                                  }}};
         },
         {0}, {}},
        {"creates an object, which creates another", 3,
         [](auto&, auto* log) {
             return std::map<int, Probe::Action>{{0, [log](Probe&) {
                                                      // New objects join the tail and are updated in the
                                                      // same walk, so 10 runs and creates 11, which also
                                                      // runs.
                                                      new Probe(10, log, [log](Probe&) {
                                                          new Probe(11, log);
                                                          return true;
                                                      });
                                                      return true;
                                                  }}};
         },
         {0, 1, 2, 10, 11}, {0, 1, 2, 10, 11}},
        {"ends itself and reuses its own node", 3,
         [](auto&, auto* log) {
             return std::map<int, Probe::Action>{{0, [log](Probe& self) {
                                                      auto* sameLog = log;  // the closure dies with self
                                                      delete &self;
                                                      // The new object takes the node just freed by 0 but
                                                      // joins the tail, so the walk must not mistake it
                                                      // for 0: it runs once, after 2.
                                                      new Probe(10, sameLog);
                                                      return true;
                                                  }}};
         },
         {0, 1, 2, 10}, {1, 2, 10}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskPools pools;
        std::vector<int> log;
        std::vector<Probe*> objs;
        std::map<int, Probe::Action> actions = c.actions(objs, &log);
        // actions[i] inserts an empty action for ids without one, so those Probes simply stay.
        for (int i = 0; i < c.count; ++i) objs.push_back(new Probe(i, &log, actions[i]));
        CTaskPool& pool = pools[TaskPoolId::PlayerShots];
        pool.UpdateAll();
        EXPECT_EQ(log, c.updated);
        EXPECT_EQ(LiveIds(pool), c.survivors);
        EXPECT_EQ(pool.LiveCount(), static_cast<int>(c.survivors.size()));
        // Clears the pool before it is destroyed, since shutdown does not run the Probes'
        // destructors.
        pool.DeleteAll();
    }
}

// --- iterators ------------------------------------------------------------------

TEST(TaskPoolIter, EnteredIteratorSkipsEnemiesOutsideThePlayArea) {
    using CEIter = CEIterOf<FakeEnemy>;
    CTaskPools pools;
    CTaskPool& enemies = pools[TaskPoolId::Enemies];
    // Three enemies that have not entered: the iterator must report nothing, and Next must return
    // null.
    for (int i = 0; i < 3; ++i) new FakeEnemy(0);
    {
        CEIter it(&enemies);
        EXPECT_FALSE(it.HasNext());
        EXPECT_EQ(it.Next(), nullptr);
    }
    FakeEnemy* a = new FakeEnemy(1);
    new FakeEnemy(0);
    FakeEnemy* b = new FakeEnemy(1);
    new FakeEnemy(0);

    CEIter it(&enemies);
    std::vector<FakeEnemy*> seen;
    while (it.HasNext()) {
        EXPECT_TRUE(it.HasNext()) << "HasNext must not move the cursor";
        seen.push_back(it.Next());
    }
    // Only the entered enemies appear, in creation order, and an exhausted iterator keeps
    // returning null.
    EXPECT_EQ(seen, (std::vector<FakeEnemy*>{a, b}));
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(TaskPoolIter, DeleteCurrentLetsTheWalkGoOn) {
    CTaskPools pools;
    std::vector<int> log;
    for (int i = 0; i < 5; ++i) new Probe(i, &log);
    CTaskPool& pool = pools[TaskPoolId::PlayerShots];
    CIter it(&pool);
    std::vector<int> visited;
    while (it.HasNext()) {
        auto* p = static_cast<Probe*>(it.Next());
        visited.push_back(p->id);
        // DeleteCurrent removes the object just returned and lets Next go on to its successor.
        if (p->id % 2 == 0) it.DeleteCurrent();
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(LiveIds(pool), (std::vector<int>{1, 3}));
    CIter fresh(&pool);
    fresh.DeleteCurrent();  // nothing current yet: nothing happens
    EXPECT_EQ(pool.LiveCount(), 2);
}
