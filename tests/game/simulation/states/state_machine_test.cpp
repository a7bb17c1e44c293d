#include "game/simulation/states/state_machine.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"

namespace {
// Records what the machine does to it.
class ProbeState : public State {
public:
    std::vector<String>* log = nullptr;
    std::vector<Dictionary> contexts;
    double updated = 0.0;
    double physics_updated = 0.0;

    void enter(const Dictionary& context) override {
        State::enter(context);
        contexts.push_back(context);
        log->push_back("enter " + get_name());
    }
    void exit() override {
        State::exit();
        log->push_back("exit " + get_name());
    }
    void update(double delta) override { updated += delta; }
    void physics_update(double delta) override { physics_updated += delta; }
};

class RefusingMachine : public StateMachine {
public:
    // Every name asked about, so that a test sees which requests reached the validation.
    std::vector<String> validated;
    bool validate_state_change(const String& name) override {
        validated.push_back(name);
        return name != "locked";
    }
};

struct Machine {
    std::vector<String> log;
    RefusingMachine* sm = new RefusingMachine();
    ProbeState* add(const String& name) {
        auto* s = new ProbeState();
        s->set_name(name);
        s->log = &log;
        sm->add_child(s);
        return s;
    }
};
}  // namespace

TEST(StateMachine, InitRegistersChildrenAndEntersInitialState) {
    Machine m;
    ProbeState* idle = m.add("idle");
    m.add("work");
    Node* not_a_state = new Node();
    not_a_state->set_name("Helper");
    m.sm->add_child(not_a_state);
    m.sm->initial_state = WeakRef<State>(idle);
    EXPECT_FALSE(idle->is_active);

    m.sm->init();
    EXPECT_EQ(m.sm->state.size(), 2u);
    EXPECT_EQ(m.sm->get_state("work")->get_state_machine(), m.sm);
    EXPECT_EQ(m.sm->get_current_state(), idle);
    EXPECT_TRUE(idle->is_active);
    ASSERT_EQ(idle->contexts.size(), 1u);
    EXPECT_TRUE(idle->contexts[0].empty());
    delete m.sm;
}

TEST(StateMachine, ContextRules) {
    Machine m;
    ProbeState* idle = m.add("idle");
    ProbeState* work = m.add("work");
    m.add("locked");
    m.sm->initial_state = WeakRef<State>(idle);
    m.sm->init();
    m.log.clear();

    // The current state's own name: neither left nor entered again.
    m.sm->change_state("idle");
    EXPECT_TRUE(m.log.empty());
    // With a context to the current state: the context is replaced, the state is not re-entered.
    const Dictionary job{{"job", "resource/job/job1"}};
    m.sm->change_state_with_context("idle", job);
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(m.sm->state_context, job);

    // The context stays in force for later plain changes.
    m.sm->change_state("work");
    EXPECT_EQ(m.log, (std::vector<String>{"exit idle", "enter work"}));
    EXPECT_EQ(work->contexts.back(), job);
    EXPECT_FALSE(idle->is_active);
    m.sm->change_state("idle");
    EXPECT_EQ(idle->contexts.back(), job);
    const Dictionary travel{{"travel", "resource/travel/t1"}};
    m.sm->change_state_with_context("work", travel);
    EXPECT_EQ(work->contexts.back(), travel);

    // Refused by the subclass, or naming no state: the machine stays where it is.
    m.log.clear();
    m.sm->change_state("locked");
    std::vector<String> errors;
    const int sink = add_print_sink([&](PrintChannel c, const String& t) {
        if (c == PrintChannel::ERROR) errors.push_back(t);
    });
    m.sm->change_state("sleep");
    remove_print_sink(sink);
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(m.sm->get_current_state(), work);
    EXPECT_EQ(errors, (std::vector<String>{"State not foundsleep"}));
    EXPECT_EQ(m.sm->validated.back(), "locked") << "an unknown name is refused before any validation";
    delete m.sm;
}

TEST(StateMachine, TreeDrivesUpdatesOfTheCurrentStateOnly) {
    SceneTree tree;
    Machine m;
    ProbeState* idle = m.add("idle");
    ProbeState* work = m.add("work");
    tree.get_root()->add_child(m.sm);
    tree.step(0.1);  // before init there is no current state: nothing is called
    EXPECT_EQ(idle->updated, 0.0);

    m.sm->initial_state = WeakRef<State>(idle);
    m.sm->init();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(idle->updated, 0.25);
    EXPECT_GT(idle->physics_updated, 0.0);
    EXPECT_EQ(work->updated, 0.0);
    m.sm->change_state("work");
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(idle->updated, 0.25);
    EXPECT_DOUBLE_EQ(work->updated, 0.25);
}
