#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "ExitPanelFixture.h"
#include "shell/HostActivity.h"
#include "shell/Tool.h"

// The host's cppExit, SIGTERM and the window's close button all ask for the exit panel, from
// outside the game and at any moment, so the requests may pile up.
namespace {

// A host that only counts how often it was asked to close, and stays open.
class SlowClosingHost final : public HostActivity {
  public:
    explicit SlowClosingHost(int& exits) : _exits(exits) {}
    std::optional<int> getLoadingTime() override { return 2000; }
    bool showLoadingAdvertise() override { return true; }
    bool showAdvertise() override { return true; }
    bool showBanner() override { return true; }
    bool rateGame() override { return true; }
    std::optional<int> getGiftCount() override { return 0; }
    bool exitApp() override {
        ++_exits;
        return true;
    }

  private:
    int& _exits;
};

struct RequestCase {
    const char* name;
    std::multiset<int> frames;  ///< the frames on which an exit is requested
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitRequestsTest : public ExitPanelFixture,
                         public ::testing::WithParamInterface<RequestCase> {
  protected:
    ExitRequestsTest() { Tool::setHost(std::make_unique<SlowClosingHost>(exits)); }
    int exits = 0;
};

TEST_P(ExitRequestsTest, OnePanelAndOneExitHoweverManyRequests) {
    int firstExitFrame = -1;
    for (int frame = 0; frame < 300; ++frame) {
        for (std::size_t n = GetParam().frames.count(frame); n > 0; --n)
            Tool::requestExit();
        driver.step();
        if (exits == 1 && firstExitFrame < 0) firstExitFrame = frame;
    }
    EXPECT_EQ(panelNodes().size(), 4u) << "layer, spinner, icon and text, once";
    EXPECT_EQ(exits, 1);
    // The first request's panel leads to the exit, its 0.8 s counting the frame that showed it.
    EXPECT_EQ(firstExitFrame, *GetParam().frames.begin() + 47);
}

INSTANTIATE_TEST_SUITE_P(Moments, ExitRequestsTest,
                         ::testing::Values(RequestCase{"Once", {3}},
                                           RequestCase{"TwiceInOneFrame", {3, 3}},
                                           RequestCase{"InTwoFrames", {3, 4}},
                                           RequestCase{"AgainWhileThePanelShows", {3, 30}},
                                           RequestCase{"AgainAfterTheExitWasAsked", {3, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
