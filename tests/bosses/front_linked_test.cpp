// Boss-pool objects that link themselves at the front of the live list (the
// parts some bosses build) against the ordinary ones at the tail: update and
// draw order, the first run of an object made during the pool's walk, and
// node reuse.
#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "bosses_test.h"

namespace {

using bosses_test::BossTest;

std::vector<std::string> g_updates;
std::vector<std::string> g_draws;

// A boss-pool object that logs its updates and draws; on a chosen update it
// makes a front-linked part and a tail-linked follower, or ends itself.
class Logged : public CBossBase {
public:
    explicit Logged(std::string name) : name(std::move(name)) {}
    Logged(CTask::AtFront front, std::string name) : CBossBase(front, 0.0f, 0.0f, 0.0f), name(std::move(name)) {}
    bool Update() override;
    void Draw(float) override { g_draws.push_back(name); }

    std::string name;
    int spawnOnUpdate = -1;
    // Ends itself inside its first update, then makes a part.
    bool goesThenSpawns = false;
    int updates = 0;
};

bool Logged::Update() {
    g_updates.push_back(name);
    ++updates;
    if (updates == spawnOnUpdate) {
        new Logged(CTask::AtFront{}, name + ".part");
        new Logged(name + ".follower");
    }
    if (goesThenSpawns) {
        const std::string partName = name + ".part";
        delete this;
        new Logged(CTask::AtFront{}, partName);
    }
    return true;
}

class FrontLinkedTest : public BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        g_updates.clear();
        g_draws.clear();
    }
    std::vector<std::string> Pass() {
        g_updates.clear();
        Game().Pool(TaskPoolId::Bosses).UpdateAll();
        return g_updates;
    }
    using Names = std::vector<std::string>;
};

TEST_F(FrontLinkedTest, APartMadeDuringTheWalkWaitsForTheNextPassAndThenRunsFirst) {
    Logged* a = new Logged("a");
    new Logged("b");
    a->spawnOnUpdate = 1;
    EXPECT_EQ(Pass(), (Names{"a", "b", "a.follower"}));
    EXPECT_EQ(Pass(), (Names{"a.part", "a", "b", "a.follower"}));
    Game().Pool(TaskPoolId::Bosses).DrawAll(0.0f);
    EXPECT_EQ(g_draws, (Names{"a.part", "a", "b", "a.follower"}));
}

TEST_F(FrontLinkedTest, FrontAndTailObjectsKeepTheirPlacesAndAReleasedNodeComesBackFirst) {
    new Logged("a");
    Logged* front = new Logged(CTask::AtFront{}, "front");
    new Logged("b");
    Logged* front2 = new Logged(CTask::AtFront{}, "front2");
    EXPECT_EQ(Pass(), (Names{"front2", "front", "a", "b"}));
    void* node = front;
    delete front;
    EXPECT_EQ(Pass(), (Names{"front2", "a", "b"}));
    Logged* again = new Logged(CTask::AtFront{}, "again");
    EXPECT_EQ(static_cast<void*>(again), node);
    EXPECT_EQ(Pass(), (Names{"again", "front2", "a", "b"}));
    delete front2;
    EXPECT_EQ(Live(TaskPoolId::Bosses), 3);
}

TEST_F(FrontLinkedTest, APartMadeAfterTheFirstObjectEndedInItsOwnUpdateStillWaits) {
    Logged* a = new Logged("a");
    new Logged("b");
    a->goesThenSpawns = true;
    EXPECT_EQ(Pass(), (Names{"a", "b"}));
    EXPECT_EQ(Pass(), (Names{"a.part", "b"}));
}

TEST_F(FrontLinkedTest, AFullPoolMakesNoPart) {
    while (Game().Pool(TaskPoolId::Bosses).FreeCount() > 0) new Logged("filler");
    EXPECT_EQ(new Logged(CTask::AtFront{}, "part"), nullptr);
    EXPECT_EQ(Live(TaskPoolId::Bosses), Game().Pool(TaskPoolId::Bosses).Capacity());
}

}  // namespace
