/*
 * Pins down how Variant and its containers behave: handles that share storage, shallow and deep
 * copies, read-only locking, equality and text forms. The later tests cover objects held in
 * Variants, reflection calls, signals and print sinks, with Counter as the small reflected class
 * they work on. Several tests count or capture printed lines through a sink, and each removes its
 * sink before the locals it refers to go away.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/print.h"

TEST(Variant, ArrayCopiesShareStorageUntilDuplicated) {
    Array a{1, 2};
    Array b = a;
    // The push through b shows in a, as both are handles on one storage; only duplicate() below
    // splits them.
    b.push_back(3);
    EXPECT_EQ(a.size(), 3u);
    Array c = a.duplicate();
    c.push_back(4);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(a.same_as(b));
    EXPECT_FALSE(a.same_as(c));
}

// Empty containers hold no storage until written or copied; copies must still share.
TEST(Variant, EmptyContainersShareOnceCopied) {
    Dictionary d;
    Dictionary d2 = d;
    d2["k"] = 1;
    EXPECT_EQ(d.get("k"), Variant(1));
    Array a;
    const Array& ca = a;
    Variant held = ca;  // a copy through a const handle
    // The source was empty and const when copied, yet this push must reach a, so the copy has to
    // set up the shared storage by itself.
    held.as_array().push_back(2);
    EXPECT_EQ(a.size(), 1u);
    Dictionary nested{{"inner", Dictionary()}};
    Dictionary shallow = nested.duplicate();
    // duplicate() without an argument is shallow: the inner dictionary is still shared although it
    // was empty, so x appears under nested too.
    shallow["inner"].as_dict()["x"] = 3;
    EXPECT_EQ(nested.get("inner").as_dict().get("x"), Variant(3));

    Dictionary e1, e2;
    // Identity and equality differ: two separate empty dictionaries are equal but not the same,
    // while one without storage is still the same as itself.
    EXPECT_FALSE(e1.same_as(e2));
    EXPECT_TRUE(e1.same_as(e1));
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(Array(), Array{});
    Dictionary moved{{"a", 1}};
    Dictionary taken = std::move(moved);
    EXPECT_TRUE(moved.empty());  // NOLINT: a moved-from container is a usable empty one
    moved["b"] = 2;
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(taken.size(), 1u);
    Array frozen;
    // The lock must hold on an array that has no elements yet, and a copy carries it along.
    frozen.make_read_only();
    EXPECT_TRUE(frozen.is_read_only());
    EXPECT_TRUE(Array(frozen).is_read_only());
}

TEST(Variant, DeepDuplicateCopiesNestedContainers) {
    Dictionary inner{{"x", 1}};
    Dictionary outer{{"inner", inner}};
    Dictionary shallow = outer.duplicate(false);
    Dictionary deep = outer.duplicate(true);
    // Written after both copies: the shallow one shares inner and reads 2, the deep one took its
    // own and keeps 1.
    inner["x"] = 2;
    EXPECT_EQ(shallow["inner"].as_dict()["x"], Variant(2));
    EXPECT_EQ(deep["inner"].as_dict()["x"], Variant(1));
}

TEST(Variant, ReadOnlyContainersRefuseEveryChangeWithAnErrorLine) {
    Array list{1, Dictionary{{"k", 1}}};
    Dictionary dict{{"a", 1}, {"list", Array{2}}};
    Array list_handle = list;  // another handle on the same storage
    list.make_read_only();
    dict.make_read_only();
    int errors = 0;
    // Adds 1 for an ERROR line and 0 for other channels, so each refused change must print exactly
    // one error.
    const int sink = add_print_sink([&](PrintChannel c, const String&) { errors += c == PrintChannel::ERROR; });

    list_handle.push_back(3);
    list_handle.insert(0, 3);
    list_handle.remove_at(0);
    list_handle.erase(Variant(1));
    list_handle.pop_back();
    list_handle.resize(9);
    list_handle.clear();
    list[1].as_dict()["new"] = 5;  // nested containers are read-only too
    // On a locked dictionary, [] with an absent key would have to insert it, so it counts as a
    // change; reading a present key is tested further down.
    dict["b"] = 2;
    dict.set("a", 9);
    dict.erase("a");
    dict.merge(Dictionary{{"c", 3}}, true);
    dict.clear();
    dict.get("list").as_array().push_back(4);
    remove_print_sink(sink);

    // Seven changes through list_handle, one to its nested dictionary, five to dict and one to its
    // nested list.
    EXPECT_EQ(errors, 14);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], Variant(1));
    EXPECT_FALSE(list[1].as_dict().has("new"));
    EXPECT_EQ(dict, (Dictionary{{"a", 1}, {"list", Array{2}}}));
    EXPECT_EQ(dict["a"], Variant(1)) << "[] still reads a present key";

    // The deep copy drops the lock at both levels, so the nested list can grow from 1 to 2
    // elements.
    Dictionary copy = dict.duplicate(true);
    copy["b"] = 2;
    copy.get("list").as_array().push_back(4);
    EXPECT_FALSE(copy.is_read_only());
    EXPECT_EQ(copy.get("list").as_array().size(), 2u) << "a deep copy is writable all through";
}

TEST(Variant, DictionaryKeepsInsertionOrderAndIntFloatKeysApart) {
    Dictionary d;
    d["b"] = 1;
    d["a"] = 2;
    d[1] = "int";
    // 1 and 1.0 are separate keys because equality takes the type into account, so this adds a
    // fourth entry and does not overwrite "int".
    d[1.0] = "float";
    EXPECT_EQ(d.size(), 4u);
    EXPECT_EQ(d.keys(), (Array{"b", "a", 1, 1.0}));
    EXPECT_EQ(d.get(1), Variant("int"));
    EXPECT_EQ(d.get(1.0), Variant("float"));
    // Removing the first entry shifts the rest; order and lookup of the later keys must both
    // survive it.
    d.erase("b");
    EXPECT_EQ(d.keys(), (Array{"a", 1, 1.0}));
    EXPECT_EQ(d.get(1.0), Variant("float"));
}

TEST(Variant, EqualityIsByValueAndTypeSensitive) {
    EXPECT_NE(Variant(1), Variant(1.0));
    // Insertion order shows in keys() but plays no part in equality.
    EXPECT_EQ((Dictionary{{"a", 1}, {"b", 2}}), (Dictionary{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(Variant(Array{1, "x"}), Variant(Array{1, "x"}));
}

TEST(Variant, EnumsTravelAsTheirIntegerValue) {
    enum Plain { ZERO, ONE, TWO, THREE };
    enum class Scoped : int { A = 7 };
    EXPECT_EQ(Variant(THREE), Variant(int64_t(3)));
    EXPECT_EQ(Variant(THREE).get_type(), Variant::INT);
    EXPECT_EQ(Variant(Scoped::A), Variant(int64_t(7)));
}

TEST(Variant, FormatsMessageTemplates) {
    EXPECT_EQ(format("%s has %d gold (%.2f%%)", "Ann", 12, 0.5), "Ann has 12 gold (0.50%)");
    EXPECT_EQ(format("%f", 1.5), "1.500000");
    EXPECT_EQ(format("%02d:%02d", 3, 4), "03:04");
    // A placeholder with no argument left stays in the text as written.
    EXPECT_EQ(format("missing %s"), "missing %s");
}

class Counter : public RefCounted {
    OBJ_CLASS(Counter, RefCounted)
public:
    int value = 0;
    // Returns the new total, so a call by name can be checked by its result as well as by the
    // property. As a signal target it receives the emitted value as by.
    int add(int by) { return value += by; }
    static void bind_members(ClassBinder& b) {
        b.property("value", &Counter::value);
        b.method("add", &Counter::add);
        b.signal("changed");
    }
};
REGISTER_CLASS(Counter);

TEST(Object, ReflectionAndWeakReferences) {
    Object* plain = ClassDB::instantiate("Object");
    ASSERT_NE(plain, nullptr);
    Variant weak(plain);
    EXPECT_EQ(weak.as_object(), plain);
    // A Variant does not own a plain Object: after the delete it reads null, not a stale pointer.
    delete plain;
    EXPECT_EQ(weak.as_object(), nullptr);

    Ref<Counter> c = Ref<Counter>::make();
    EXPECT_TRUE(c->set("value", 5));
    EXPECT_EQ(c->call("add", Array{2}), Variant(7));
    EXPECT_EQ(c->get("value"), Variant(7));
    EXPECT_FALSE(c->set("missing", 1));
    EXPECT_TRUE(ClassDB::is_parent_class("Counter", "RefCounted"));
    Variant held = c;
    // For a RefCounted object the Variant counts as an owner, so dropping the last Ref does not
    // free it.
    c.reset();
    ASSERT_NE(held.as_object(), nullptr);  // the Variant keeps it alive
}

TEST(Object, SignalsDropFreedTargetsAndOneShots) {
    Ref<Counter> source = Ref<Counter>::make();
    // Made with plain new and held by no Ref, so the delete below really ends it while the
    // connection still exists.
    auto* target = new Counter();
    source->connect("changed", Callable(target, "add"));
    int calls = 0;
    source->connect("changed", Callable([&](const Array&) { ++calls; }), Object::CONNECT_ONE_SHOT);
    source->emit("changed", 3);
    EXPECT_EQ(target->value, 3);
    // The one-shot was used up by the first emission, so calls stays 1 while target is called
    // again.
    source->emit("changed", 3);
    EXPECT_EQ(calls, 1);
    delete target;
    source->emit("changed", 3);
    // Zero means both connections are gone: the one-shot after firing, the other because its
    // target was freed.
    EXPECT_EQ(source->connection_count("changed"), 0);
}

TEST(Variant, FloatTextIsShortestRoundTripWithAPointForWholeNumbers) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1.0"},
        {-2.0, "-2.0"},
        {0.0, "0.0"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e300, "1e+300"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456.75, "123456.75"},
    };
    for (const Case& c : cases) {
        String text = Variant(c.value).to_string();
        EXPECT_EQ(text, c.text) << c.value;
        // The text must also read back as the very same double, so shortening may not lose a bit;
        // 1/3 needs sixteen digits for that.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
    }
}

TEST(Print, ObservedOnlyWithConsoleOrSink) {
    // The console switch is global, so it is set first and the result does not depend on earlier
    // tests.
    set_print_to_console(false);
    EXPECT_FALSE(print_is_observed());
    String seen;
    int sink = add_print_sink([&](PrintChannel, const String& line) { seen = line; });
    EXPECT_TRUE(print_is_observed());
    print_line("hello");
    EXPECT_EQ(seen, "hello");
    remove_print_sink(sink);
    EXPECT_FALSE(print_is_observed());
    set_print_to_console(true);
    EXPECT_TRUE(print_is_observed());
    set_print_to_console(false);
}

TEST(Variant, RealVectorsBecomeWholeVectorsWithinRange) {
    // Fractions are cut toward zero, so -2.9 gives -2. Values beyond int64 stop at its limits and
    // NaN gives 0, cases in which a bare C++ cast would be undefined.
    const std::pair<Vector2, Vector2i> cases[] = {
        {Vector2(2.9, -2.9), Vector2i(2, -2)},
        {Vector2(1e300, -1e300), Vector2i(INT64_MAX, INT64_MIN)},
        {Vector2(std::nan(""), HUGE_VAL), Vector2i(0, INT64_MAX)},
    };
    for (const auto& [from, want] : cases) EXPECT_EQ(Variant(from).as_vector2i(), want);
}
