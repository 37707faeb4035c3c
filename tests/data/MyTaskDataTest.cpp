/*
 * Checks that a task keeps the numbers and lists it was created with, and that its random draws
 * pick only from them. The draws use the generator seeded by srand48, so tests that depend on
 * chance set a seed first and get the same sequence on each run. Counting many draws then shows
 * which values occur and how often.
 */
#include "data/MyTaskData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/base/AutoreleasePool.h"

namespace {

class MyTaskDataTest : public ::testing::Test {
  protected:
    // Tasks are autoreleased and no frame is stepped here, so the pool is emptied by hand after
    // each test.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // Draws `count` times and counts each value.
    template <class Draw>
    static std::map<int, int> histogram(int count, Draw draw) {
        // A key appears only once its value has been drawn, so the map's size is the number of
        // distinct values.
        std::map<int, int> seen;
        for (int i = 0; i < count; ++i)
            ++seen[draw()];
        return seen;
    }
};

TEST_F(MyTaskDataTest, CreateStoresEachNumberInItsFieldAndCopiesTheLists) {
    std::vector<int> props{1, 4};
    std::vector<int> runs{2, 3};
    MyTaskData* task = MyTaskData::create(30, 2, 1, 4, props, runs);
    ASSERT_NE(task, nullptr);
    // Changing the caller's lists after creation must not show in the task.
    props.push_back(6);
    runs.clear();

    EXPECT_EQ(task->getTargetNumber(), 30);
    EXPECT_EQ(task->getVelocity(), 2);
    EXPECT_EQ(task->getActivePathNumber(), 1);
    EXPECT_EQ(task->getBallTypeNumber(), 4);
    EXPECT_EQ(task->getPropTypes(), (std::vector<int>{1, 4}));
    EXPECT_EQ(task->getSameBallNumbers(), (std::vector<int>{2, 3}));
    // Autoreleased: the pool holds the creator's only reference.
    EXPECT_EQ(task->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(task));
}

TEST_F(MyTaskDataTest, PropTypesAreDrawnByHowOftenTheyAreListed) {
    MyTaskData* task = MyTaskData::create(1, 1, 1, 2, {1, 1, 4}, {1});
    srand48(20240601);
    std::map<int, int> seen = histogram(30000, [&] { return task->getRandomPropType(); });
    ASSERT_EQ(seen.size(), 2u);
    // Listing 1 twice and 4 once gives chances of 2/3 and 1/3, about 20000 and 10000 of the 30000
    // draws.
    double ratio = static_cast<double>(seen[1]) / seen[4];
    EXPECT_NEAR(ratio, 2.0, 0.15);
}

TEST_F(MyTaskDataTest, ColoursAndRunLengthsComeFromTheTaskOnly) {
    MyTaskData* task = MyTaskData::create(1, 1, 1, 5, {0}, {2, 7, 3});
    srand48(99);
    std::map<int, int> colours = histogram(5000, [&] { return task->getRandomBallType(); });
    // Five colours means the values 0 to 4, hence the checks on the lowest and highest key.
    EXPECT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours.begin()->first, 0);
    EXPECT_EQ(colours.rbegin()->first, 4);
    std::map<int, int> runs = histogram(3000, [&] { return task->getSameTypeBallCnt(); });
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs.count(2) && runs.count(7) && runs.count(3));
}

TEST_F(MyTaskDataTest, DrawsRepeatForTheSameSeed) {
    MyTaskData* task = MyTaskData::create(1, 1, 1, 6, {0, 1, 2, 3}, {1, 2, 3});
    auto drawAll = [&] {
        std::vector<int> draws;
        for (int i = 0; i < 50; ++i) {
            // The three kinds of draw are interleaved, so all of them must follow from the one
            // seed.
            draws.push_back(task->getRandomBallType());
            draws.push_back(task->getRandomPropType());
            draws.push_back(task->getSameTypeBallCnt());
        }
        return draws;
    };
    srand48(5);
    std::vector<int> first = drawAll();
    srand48(5);
    EXPECT_EQ(drawAll(), first);
}

// With nothing to choose from, each getter returns a fixed value instead of drawing from an empty
// list. The power-up answer, 7, is a value that level files may not list.
TEST_F(MyTaskDataTest, ATaskWithoutChoicesStillAnswers) {
    MyTaskData* task = MyTaskData::create(1, 1, 1, 0, {}, {});
    EXPECT_EQ(task->getRandomBallType(), 0);
    EXPECT_EQ(task->getRandomPropType(), 7);
    EXPECT_EQ(task->getSameTypeBallCnt(), 1);
}

}  // namespace
