// Grants a reward dictionary of an event: each key goes to its handler in one table (gold, needs,
// course points, the "context_..." keys that read the event's context, ...); a "group..." key
// draws one entry of its group; any other key is an item id. A key that names neither a handler
// nor an item record is a warning naming it. The gathered items show in one panel and the gold
// in one prompt.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/dictionary.h"

class GameSystem;

class RewardGranter {
public:
    explicit RewardGranter(GameSystem& registry) : gs_(registry) {}

    void grant(const Dictionary& reward, const Dictionary& context);

    // Whether a key has a handler of its own (a "group..." key counts).
    static bool is_known_key(const String& key);

private:
    struct Gathered {
        std::vector<Variant> items;  // made into the panel's list only when some item came
        int64_t gold = 0;
    };
    using Handler = void (RewardGranter::*)(const String& key, const Variant& value, const Dictionary& ctx,
                                            Gathered& g);
    static const std::unordered_map<String, Handler>& handlers();

    // The table's handler of a key, or null (a group or an item key).
    static Handler handler_of(const String& key);
    // handler_of each key of a read-only reward, in its order.
    static const std::vector<Handler>& handlers_of(const Dictionary& reward);

    void grant_into(const Dictionary& reward, const Dictionary& ctx, Gathered& g);
    void grant_entry(Handler handler, const String& key, const Variant& value, const Dictionary& ctx, Gathered& g);

    void course_progress(const String&, const Variant& value, const Dictionary& ctx, Gathered&);
    void random_bp_cp(const String&, const Variant& value, const Dictionary& ctx, Gathered&);
    void gold(const String&, const Variant& value, const Dictionary&, Gathered& g);
    void need(const String& key, const Variant& value, const Dictionary&, Gathered&);
    void relationship(const String&, const Variant& value, const Dictionary& ctx, Gathered&);
    void interest(const String&, const Variant& value, const Dictionary&, Gathered& g);
    void principal(const String&, const Variant& value, const Dictionary&, Gathered&);
    void self_talk(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void question(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void context_reward(const String&, const Variant&, const Dictionary& ctx, Gathered& g);
    void job_result(const String&, const Variant&, const Dictionary& ctx, Gathered& g);
    void remove_current_job(const String&, const Variant&, const Dictionary&, Gathered&);
    void salary(const String&, const Variant& value, const Dictionary& ctx, Gathered& g);
    void cost(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void photo(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void recipe(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void make_friend(const String&, const Variant&, const Dictionary&, Gathered&);
    void extra_reward(const String&, const Variant&, const Dictionary& ctx, Gathered& g);
    void waybill(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void chat(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void context_relationship(const String&, const Variant&, const Dictionary& ctx, Gathered& g);
    void incident(const String&, const Variant&, const Dictionary& ctx, Gathered&);
    void finance_channel(const String&, const Variant&, const Dictionary&, Gathered&);
    void group(const String&, const Variant& value, const Dictionary& ctx, Gathered& g);
    void item(const String& id, const Variant& amount, Gathered& g);

    GameSystem& gs_;
};
