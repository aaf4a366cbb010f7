/*
 * Coroutine sequences are started on a host behaviour, and the world is stepped to see when each
 * kind of wait resumes and what ends a sequence. Starting one runs its body up to the first wait
 * that has to suspend, and later frames carry it on. Entries in a shared vector show the order of
 * the steps, while a counter held by FrameProbe shows whether the coroutine frames still exist.
 * Shared pointers are passed as parameters, so each frame holds its own reference for as long as
 * it lives.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

class Host : public Behaviour {};

// Counts live coroutine frames: a frame's locals are released when it is stopped.
struct FrameProbe {
  std::shared_ptr<int> live;
  explicit FrameProbe(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
  // A copy would lower the counter on destruction without having raised it.
  FrameProbe(const FrameProbe&) = delete;
  ~FrameProbe() { --*live; }
};

class SequenceTest : public test::WorldTest {
 protected:
  // Member initialisers run after the base constructor, so WorldTest must have its scene ready by
  // then, not only in SetUp.
  Host& host = scene().Create("Host").AddComponent<Host>();
  std::shared_ptr<int> live = std::make_shared<int>(0);
  std::shared_ptr<std::vector<std::string>> steps = std::make_shared<std::vector<std::string>>();

  static Sequence Waits(std::shared_ptr<std::vector<std::string>> out, bool realtime,
                        float seconds) {
    if (realtime)
      co_await WaitForSecondsRealtime{seconds};
    else
      co_await WaitForSeconds{seconds};
    out->push_back("done");
  }
  // Never finishes by itself: the probe is released only when the coroutine frame is destroyed, so
  // *live counts the sequences not yet stopped.
  static Sequence Forever(std::shared_ptr<int> live) {
    FrameProbe probe(live);
    for (;;) co_await NextFrame{};
  }
};

TEST_F(SequenceTest, ScaledAndRealtimeWaitsAtEachTimeScale) {
  struct Row {
    bool realtime;
    float timeScale;
    bool resumesAfterOneSecond;
  };
  const Row rows[] = {{false, 1.f, true}, {false, 0.f, false}, {false, 0.5f, false},
                      {true, 1.f, true},  {true, 0.f, true},   {true, 0.5f, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "realtime=" << row.realtime << " timeScale=" << row.timeScale);
    steps->clear();
    world.SetTimeScale(row.timeScale);
    host.StartSequence(Waits(steps, row.realtime, 1.f));
    // 0.95 s falls short of the 1 s wait in every row, and the next 0.1 s makes 1.05 s. At half
    // speed that is only 0.525 s of game time, so the scaled wait must still be pending.
    Seconds(0.95);
    EXPECT_TRUE(steps->empty());
    Seconds(0.1);
    EXPECT_EQ(!steps->empty(), row.resumesAfterOneSecond);
    // A row whose wait has not ended would otherwise leave its sequence running, and it could
    // write into the steps of a later row.
    host.StopAllSequences();
  }
}

TEST_F(SequenceTest, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
  world.SetTimeScale(1);
  host.StartSequence(Waits(steps, false, 0.5f));
  // 29 frames make about 0.483 s. The resume must come on the very next frame, with no extra one
  // lost to rounding in the summed time.
  Frames(29);
  EXPECT_TRUE(steps->empty());
  Frames(1);  // 30 frames of 1/60 s = 0.5 s
  EXPECT_EQ(steps->size(), 1u);
}

// Unlike a WaitUntil whose condition already holds, a wait of zero seconds does suspend.
TEST_F(SequenceTest, AZeroWaitStillYieldsOneFrame) {
  host.StartSequence(Waits(steps, false, 0.f));
  EXPECT_TRUE(steps->empty());
  Frame();
  EXPECT_EQ(steps->size(), 1u);
}

TEST_F(SequenceTest, StopOneStopAllAndOwnershipEndTheFrames) {
  auto a = host.StartSequence(Forever(live));
  auto b = host.StartSequence(Forever(live));
  EXPECT_EQ(*live, 2);
  EXPECT_TRUE(host.IsRunning(a));
  // The count is checked without stepping a frame, so stopping must release the coroutine frame at
  // once.
  host.StopSequence(a);
  host.StopSequence(a);  // twice is harmless
  EXPECT_FALSE(host.IsRunning(a));
  EXPECT_TRUE(host.IsRunning(b));
  EXPECT_EQ(*live, 1);
  host.StartSequence(Forever(live));
  // Two sequences are running here, b and the one just started, and both must end.
  host.StopAllSequences();
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingOrDestroyingTheOwnerEndsItsSequences) {
  auto h = host.StartSequence(Forever(live));
  host.gameObject().SetActive(false);
  EXPECT_FALSE(host.IsRunning(h));
  EXPECT_EQ(*live, 0);
  host.gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(*live, 0) << "a stopped sequence does not come back";

  host.StartSequence(Forever(live));
  host.SetEnabled(false);  // disabling the component alone keeps its sequences
  Frame();
  EXPECT_EQ(*live, 1);
  // Unlike SetActive(false), Destroy waits for the end of the frame, so one has to pass before the
  // count drops.
  scene().Destroy(host.gameObject());
  Frame();
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
  host.gameObject().SetActive(false);
  auto h = host.StartSequence(Forever(live));
  EXPECT_FALSE(h);
  EXPECT_EQ(*live, 0);
  EXPECT_FALSE(world.log().Lines().empty());
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndContinuesToItsNextWait) {
  // The handle is known only once StartSequence returns, after the routine has got its arguments,
  // so both sides share this box.
  auto self = std::make_shared<SequenceHandle>();
  auto routine = [](Host* h, std::shared_ptr<SequenceHandle> me,
                    std::shared_ptr<std::vector<std::string>> out) -> Sequence {
    // Gives the assignment to *self time to happen. Without this wait the body would read an empty
    // handle, since it runs inside StartSequence up to its first wait.
    co_await NextFrame{};
    // The body is executing, so its frame cannot be released here: it goes on, still using out,
    // and ends at its next wait.
    h->StopSequence(*me);
    out->push_back("after stop");
    co_await NextFrame{};
    out->push_back("never");
  };
  *self = host.StartSequence(routine(&host, self, steps));
  Frames(3);
  EXPECT_EQ(*steps, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, NestedSequencesRunAtOnceAndReturnToTheirCaller) {
  auto inner = [](std::shared_ptr<std::vector<std::string>> out) -> Sequence {
    out->push_back("inner start");
    co_await NextFrame{};
    out->push_back("inner end");
  };
  // The captured inner is read through the closure, not the coroutine frame, so outer has to
  // outlive its sequence; here it is a local of the test.
  auto outer = [inner](std::shared_ptr<std::vector<std::string>> out) -> Sequence {
    out->push_back("outer start");
    // The inner body starts within this call, and its end resumes the outer one in the same frame,
    // so nesting adds no frame of its own.
    co_await inner(out);
    out->push_back("outer end");
  };
  host.StartSequence(outer(steps));
  EXPECT_EQ(*steps, (std::vector<std::string>{"outer start", "inner start"}));
  Frame();
  EXPECT_EQ(*steps,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(SequenceTest, StoppingAnOuterSequenceReleasesTheInnerOne) {
  auto inner = [](std::shared_ptr<int> l) -> Sequence {
    FrameProbe probe(l);
    for (;;) co_await NextFrame{};
  };
  auto outer = [inner](std::shared_ptr<int> l) -> Sequence {
    FrameProbe probe(l);
    co_await inner(l);
  };
  auto h = host.StartSequence(outer(live));
  Frames(2);
  EXPECT_EQ(*live, 2);
  // Only the outer handle is stopped, yet both probes must go: the inner sequence has no handle of
  // its own here and would otherwise stay suspended.
  host.StopSequence(h);
  EXPECT_EQ(*live, 0);
}

TEST_F(SequenceTest, WaitWhileAndWaitUntilCheckAtOnceThenEveryFrame) {
  auto flag = std::make_shared<bool>(false);
  auto routine = [](std::shared_ptr<bool> f,
                    std::shared_ptr<std::vector<std::string>> out) -> Sequence {
    co_await WaitUntil{[] { return true; }};  // already true: no frame passes
    out->push_back("until passed at once");
    // The raw pointer stays valid while the wait polls it, because the parameter f lives in the
    // coroutine frame and still owns the bool.
    bool* raw = f.get();
    co_await WaitWhile{[raw] { return !*raw; }};
    out->push_back("flag seen");
  };
  host.StartSequence(routine(flag, steps));
  EXPECT_EQ(steps->size(), 1u);
  Frames(5);
  EXPECT_EQ(steps->size(), 1u);
  *flag = true;
  Frame();
  EXPECT_EQ(steps->size(), 2u);
}

TEST_F(SequenceTest, ArgumentsOfNestedSequencesAreReleasedOnce) {
  auto inner = [](std::shared_ptr<int> counter) -> Sequence {
    co_await NextFrame{};
    ++*counter;
  };
  auto outer = [inner](std::shared_ptr<int> counter) -> Sequence {
    // This call counts on a temporary of its own, so only the second one raises the caller's
    // counter, to 1.
    co_await inner(std::make_shared<int>(0));
    co_await inner(counter);
  };
  auto counter = std::make_shared<int>(0);
  host.StartSequence(outer(counter));
  // Each inner sequence takes one frame, so the work is done after two and the third is slack.
  Frames(3);
  EXPECT_EQ(*counter, 1);
  EXPECT_EQ(counter.use_count(), 1) << "every copy of the argument was released";
}

TEST_F(SequenceTest, TenThousandWaitingSequencesAllResumeInOneFrame) {
  auto count = std::make_shared<int>(0);
  auto routine = [](std::shared_ptr<int> c) -> Sequence {
    co_await NextFrame{};
    ++*c;
  };
  for (int i = 0; i < 10000; ++i) host.StartSequence(routine(count));
  // A single frame must serve the whole batch: a limit per frame, or an entry skipped while
  // finished ones are removed, would leave the count below 10000.
  Frame();
  EXPECT_EQ(*count, 10000);
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

}  // namespace
}  // namespace gw
