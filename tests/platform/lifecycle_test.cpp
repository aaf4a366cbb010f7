#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Records every hook it receives into a shared journal.
class Journal : public Behaviour {
 public:
  std::vector<std::string>* out = nullptr;
  std::string tagName;
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void Add(const char* what) {
    if (out) out->push_back(tagName + what);
  }
};

using LifecycleTest = test::WorldTest;

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  std::vector<std::string> log;
  auto& go = scene().Create("A");
  auto& j = go.AddComponent<Journal>();
  j.out = &log;  // set after Awake/OnEnable: those ran inside AddComponent
  j.StartSequence([](std::vector<std::string>* l) -> Sequence {
    co_await WaitForFixedUpdate{};
    l->push_back("seq:fixed");
    co_await NextFrame{};
    l->push_back("seq:frame");
    co_await WaitForEndOfFrame{};
    l->push_back("seq:end");
  }(&log));
  Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "seq:fixed", "Update", "LateUpdate"}));
  log.clear();
  Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "Update", "seq:frame", "LateUpdate", "seq:end"}));
  j.out = nullptr;  // the journal outlives this test body only until the world goes
}

}  // namespace
}  // namespace gw
