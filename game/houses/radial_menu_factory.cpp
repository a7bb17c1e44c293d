/*
 * Maps an item to the provider of its ring actions through a fixed table. get_provider finds the
 * row by sub-category, walks that row's choices in order and calls the maker of the first one that
 * fits, falling back to the default provider.
 */
#include "game/houses/radial_menu_factory.h"

#include "game/items/item.h"

REGISTER_CLASS(RadialMenuFactory);

namespace {

using Make = Ref<FurnitureActionProvider> (*)();

// Gives each provider type a plain function of the same signature, so the table can store a
// pointer and a provider is created only when chosen.
template <typename T>
Ref<FurnitureActionProvider> make() {
    return Ref<FurnitureActionProvider>(Ref<T>::make());
}

struct Choice {
    const char* tag;  // nullptr: any piece of the sub-category
    Make provider;
};

struct SubCategory {
    std::vector<const char*> names;
    std::vector<Choice> choices;  // tested in order
};

// The order inside a row is the priority: an appliance tagged for both cooking and coffee gets the
// cooking provider. It is built once, at first use.
const std::vector<SubCategory>& table() {
    static const std::vector<SubCategory> rows{
        {{"床"}, {{nullptr, make<BedActionProvider>}}},
        {{"电器", "厨具"},
         {{RadialMenuFactory::COOKING_KEY, make<CookActionProvider>},
          {RadialMenuFactory::WATCHING_TV_KEY, make<TvActionProvider>},
          {RadialMenuFactory::GAME_PLAY_KEY, make<GamePlayActionProvider>},
          {RadialMenuFactory::TEA_KEY, make<TeaActionProvider>},
          {RadialMenuFactory::COFFEE_KEY, make<CoffeeActionProvider>}}},
        {{"柜子"}, {{RadialMenuFactory::CHANGE_CLOTHES_KEY, make<WardrobeActionProvider>}}},
        {{"其它"},
         {{RadialMenuFactory::BATHE_KEY, make<BathtubActionProvider>},
          {RadialMenuFactory::BOOKSHELF_KEY, make<BookShelfActionProvider>}}},
    };
    return rows;
}

}  // namespace

Ref<FurnitureActionProvider> RadialMenuFactory::get_provider(const Ref<Item>& item) {
    if (item.is_valid())
        for (const SubCategory& row : table()) {
            bool named = false;
            for (const char* name : row.names) named = named || item->sub_category_id == name;
            if (!named) continue;
            // A matching sub-category is not enough: a cabinet without the wardrobe tag passes all
            // choices and ends at the default provider.
            for (const Choice& choice : row.choices)
                if (!choice.tag || item->has_tag(choice.tag)) return choice.provider();
        }
    return make<DefaultFurnitureActionProvider>();
}

void RadialMenuFactory::bind_members(ClassBinder& b) {
    b.method_v("get_provider", [](Object*, const Array& args) {
        return Variant(get_provider(Ref<Item>(variant_as<Item>(args.get(0)))));
    });
}
