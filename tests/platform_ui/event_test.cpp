/*
 * Exercises an event that calls its listeners in order on Invoke, above all when a listener
 * changes the list during the call. A removal takes effect at once, even for a listener whose turn
 * has not come, while an addition waits for the next Invoke. Listeners bound to a component differ
 * from plain ones: they are skipped once the component is gone, and in a copied object they act on
 * the copy's own component.
 */
#include "platform/ui/event.hpp"

#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

class EventTest : public test::WorldTest {};

TEST_F(EventTest, ListenersRunInOrderAndReceiveArguments) {
  Event<int, std::string> e;
  std::vector<std::string> seen;
  e.AddListener([&](int n, std::string s) { seen.push_back("a" + std::to_string(n) + s); });
  e.AddListener([&](int n, std::string s) { seen.push_back("b" + std::to_string(n) + s); });
  e.Invoke(3, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a3x", "b3x"}));
  EXPECT_EQ(e.GetListenerCount(), 2);
}

TEST_F(EventTest, ListenerRemovingItselfOrOthersWhileInvokedIsSafe) {
  Event<> e;
  std::vector<std::string> seen;
  // Declared ahead because the lambdas capture the ids by reference and read them only during
  // Invoke, after both have been assigned.
  ListenerId self, later;
  self = e.AddListener([&] {
    seen.push_back("self");
    e.RemoveListener(self);
  });
  e.AddListener([&] {
    seen.push_back("remover");
    // The second Invoke removes the same id again, so removing a listener that is already gone
    // must do no harm.
    e.RemoveListener(later);
  });
  later = e.AddListener([&] { seen.push_back("later"); });
  e.Invoke();
  e.Invoke();
  // "later" was removed before its turn; "self" ran once.
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "remover", "remover"}));
  EXPECT_EQ(e.GetListenerCount(), 1);
}

TEST_F(EventTest, ListenerAddedWhileInvokedRunsFromTheNextInvoke) {
  Event<> e;
  int added = 0, first = 0;
  e.AddListener([&] {
    if (++first == 1)
      for (int i = 0; i < 20; ++i) e.AddListener([&] { ++added; });  // forces reallocation
  });
  e.Invoke();
  // The 20 listeners joined the list while it was being walked; zero shows that the running Invoke
  // does not reach them.
  EXPECT_EQ(added, 0);
  e.Invoke();
  EXPECT_EQ(added, 20);
}

TEST_F(EventTest, RemoveAllListenersInsideInvokeStopsTheRest) {
  Event<> e;
  int calls = 0;
  e.AddListener([&] {
    ++calls;
    e.RemoveAllListeners();
  });
  e.AddListener([&] { ++calls; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.GetListenerCount(), 0);
}

// A behaviour an interface event is wired to.
class Counter : public Behaviour {
 public:
  int hits = 0;
  int lastArg = 0;
  void Hit(int arg) {
    ++hits;
    lastArg = arg;
  }
};

TEST_F(EventTest, BoundListenerIsSkippedOnceItsTargetIsDestroyed) {
  auto& target = scene().Create("Target").AddComponent<Counter>();
  Event<> e;
  // The component arrives as an argument instead of being captured, so the event itself knows the
  // target and can check it before the call.
  e.AddListener(target, [](Counter& c) { c.Hit(1); });
  e.Invoke();
  EXPECT_EQ(target.hits, 1);
  scene().Destroy(target.gameObject());
  // Runs a frame so that the destruction has been carried out before the event is invoked again.
  Frame();
  e.Invoke();  // must not touch the freed component
  // The dead binding is skipped but not removed, so it still counts.
  EXPECT_EQ(e.GetListenerCount(), 1);
}

TEST_F(EventTest, CopiedTemplateKeepsWiringToItsOwnComponentsAndDropsPlainListeners) {
  GameObject& card = scene().Create("Card");
  auto& owner = card.AddComponent<Counter>();
  // The button sits below the card, so one Instantiate copies both the event and the component it
  // is bound to, and the binding can move to the copy.
  GameObject& buttonObject = scene().Create("Buy", &card.transform());
  auto& button = buttonObject.AddComponent<Button>();
  button.onClick.AddListener(owner, [](Counter& c) { c.Hit(7); });
  int plain = 0;
  button.onClick.AddListener([&] { ++plain; });

  GameObject& copy = scene().Instantiate(card);
  auto* copyButton = copy.transform().Find("Buy")->gameObject().GetComponent<Button>();
  auto* copyOwner = copy.GetComponent<Counter>();
  ASSERT_NE(copyButton, nullptr);
  copyButton->onClick.Invoke();
  EXPECT_EQ(copyOwner->hits, 1);
  EXPECT_EQ(copyOwner->lastArg, 7);
  EXPECT_EQ(owner.hits, 0);
  EXPECT_EQ(plain, 0);
  EXPECT_EQ(copyButton->onClick.GetListenerCount(), 1);
}

}  // namespace
}  // namespace gw
