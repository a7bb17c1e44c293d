// Properties by accessor pair, the settable and saved flags, the one apply loop, callables that
// return nothing, global singletons, typed child adding, and ids and weak references of freed
// objects.
#include <gtest/gtest.h>

#include "engine/core/global_singleton.h"
#include "engine/core/object.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

namespace {

class Gauge : public Object {
    OBJ_CLASS(Gauge, Object)

public:
    int64_t level = 0;
    String label;
    double hidden = 0.0;
    int sets = 0;

    double get_ratio() const { return ratio_; }
    void set_ratio(double r) {
        ratio_ = r;
        ++sets;
    }
    int64_t get_twice() const { return level * 2; }

    static void bind_members(ClassBinder& b) {
        b.property("level", &Gauge::level, PROPERTY_SETTABLE | PROPERTY_SAVED);
        b.property("label", &Gauge::label);
        b.property("hidden", &Gauge::hidden, PROPERTY_NONE);
        b.property("ratio", &Gauge::get_ratio, &Gauge::set_ratio, PROPERTY_SETTABLE | PROPERTY_SAVED);
        b.property("twice", &Gauge::get_twice);
    }

private:
    double ratio_ = 0.0;
};

// Re-flags a base field as saved: it joins the record after the base's saved fields.
class TaggedGauge : public Gauge {
    OBJ_CLASS(TaggedGauge, Gauge)

public:
    static void bind_members(ClassBinder& b) { b.property("label", &Gauge::label, PROPERTY_SETTABLE | PROPERTY_SAVED); }
};

class Service : public GlobalSingleton<Service, Node> {
    OBJ_CLASS(Service, Node)

public:
    Service() : GlobalSingleton(this) {}
};

// Runs a check from its destructor, while only its base part is left.
class Watched : public Object {
    OBJ_CLASS(Watched, Object)

public:
    std::function<void()> on_destroy;
    ~Watched() override {
        if (on_destroy) on_destroy();
    }
};

class Special : public Watched {
    OBJ_CLASS(Special, Watched)
};

}  // namespace

TEST(Reflection, AccessorPairsAndGettersCarryTypesAndFlags) {
    Gauge g;
    const PropertyInfo* ratio = g.class_info().find_property("ratio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->type, Variant::FLOAT);
    EXPECT_TRUE(ratio->settable());
    EXPECT_TRUE(g.set("ratio", 0.5));
    EXPECT_EQ(g.sets, 1);  // through the setter
    EXPECT_EQ(g.get("ratio"), Variant(0.5));

    g.level = 4;
    EXPECT_EQ(g.get("twice"), Variant(8));
    EXPECT_FALSE(g.set("twice", 1));  // a getter alone is read-only
    EXPECT_FALSE(g.class_info().find_property("twice")->settable());
    EXPECT_FALSE(g.class_info().find_property("hidden")->settable());
}

TEST(Reflection, ApplySettableSetsWhatItMayAndReportsTheRest) {
    Gauge g;
    static constexpr std::string_view IGNORED[] = {"self"};
    const Object::ValueRule ints_only = [](Variant::Type want, const Variant& v, Variant& out) {
        if (want != Variant::NIL && v.get_type() != want) return false;
        out = v;
        return true;
    };
    const auto skipped = g.apply_settable(
        Dictionary{{"self", "/root/x"}, {"level", 3}, {"label", 7}, {"hidden", 1.0}, {"nope", 1}, {"ratio", 0.25}},
        ints_only, IGNORED);
    EXPECT_EQ(g.level, 3);
    EXPECT_DOUBLE_EQ(g.get_ratio(), 0.25);
    EXPECT_EQ(g.label, "");
    EXPECT_DOUBLE_EQ(g.hidden, 0.0);
    ASSERT_EQ(skipped.size(), 3u);  // in record order, "self" passed over
    EXPECT_EQ(skipped[0].name, "label");
    EXPECT_EQ(skipped[0].reason, Object::SkippedKey::WRONG_TYPE);
    EXPECT_EQ(skipped[1].name, "hidden");
    EXPECT_EQ(skipped[1].reason, Object::SkippedKey::NOT_SETTABLE);
    EXPECT_EQ(skipped[2].name, "nope");
    EXPECT_EQ(skipped[2].reason, Object::SkippedKey::UNKNOWN);

    // Without a rule the setter converts what it is given.
    EXPECT_TRUE(g.apply_settable(Dictionary{{"label", 7}}).empty());
    EXPECT_EQ(g.label, "7");
}

TEST(Reflection, SavedPropertiesComeBaseFirstWithSubclassFlags) {
    TaggedGauge t;
    t.level = 2;
    t.label = "x";
    t.set_ratio(1.5);
    EXPECT_EQ(t.saved_properties().keys(), (Array{"level", "ratio", "label"}));
    Gauge g;
    EXPECT_EQ(g.saved_properties().keys(), (Array{"level", "ratio"}));
    EXPECT_EQ(g.settable_properties().keys(), (Array{"level", "label", "ratio"}));
}

TEST(Reflection, CallablesMayReturnNothing) {
    int calls = 0;
    Callable c([&calls](const Array& args) { calls += int(args.size()); });
    EXPECT_TRUE(c.call(Array{1, 2}).is_nil());
    EXPECT_EQ(calls, 2);
}

TEST(Reflection, FirstLiveSingletonIsFoundUntilItGoes) {
    EXPECT_EQ(Service::get(), nullptr);
    {
        Service first;
        {
            Service second;
            EXPECT_EQ(Service::get(), &first);
        }
        EXPECT_EQ(Service::get(), &first);
        EXPECT_EQ(first.get("name"), Variant(first.get_name()));  // reflection's get stays
    }
    EXPECT_EQ(Service::get(), nullptr);
    Service later;
    EXPECT_EQ(Service::get(), &later);
}

TEST(Reflection, TypedChildrenAndRefusedOwnedNodes) {
    Node root;
    Service* s = root.create_child<Service>("svc");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get_parent(), &root);
    EXPECT_EQ(s->get_name(), "svc");

    Node other;
    // Already owned by root: refused, and root keeps it.
    EXPECT_EQ(other.add_child(std::unique_ptr<Service>(s)), nullptr);
    EXPECT_EQ(s->get_parent(), &root);
    EXPECT_EQ(other.get_child_count(), 0);
}

TEST(Reflection, IdsAndWeakRefsOfFreedObjectsReadNull) {
    auto* gone = new Object();
    const ObjectID gone_id = gone->get_instance_id();
    delete gone;
    // Objects made next take the freed places; none of them answers the old id.
    std::vector<std::unique_ptr<Object>> later;
    for (int i = 0; i < 8; ++i) later.push_back(std::make_unique<Object>());
    EXPECT_EQ(ObjectDB::get_instance(gone_id), nullptr);
    for (const auto& o : later) {
        EXPECT_NE(o->get_instance_id(), gone_id);
        EXPECT_EQ(ObjectDB::get_instance(o->get_instance_id()), o.get());
    }

    auto* special = new Special();
    WeakRef<Special> as_special(special);
    WeakRef<Watched> as_base(special);
    EXPECT_EQ(as_special.get(), special);
    EXPECT_EQ(as_base.get(), special);
    bool special_seen = true;
    bool base_seen = false;
    special->on_destroy = [&] {
        special_seen = as_special.get() != nullptr;
        base_seen = as_base.get() != nullptr;
    };
    delete special;
    EXPECT_FALSE(special_seen);  // its own part is gone while the base destructor runs
    EXPECT_TRUE(base_seen);
    EXPECT_EQ(as_base.get(), nullptr);
}
