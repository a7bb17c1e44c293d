/*
 * Draws a batch of offers and supplies the house infos and tenant faces shown with them.
 * generate_offers seeds a local generator from the shared random source, then for each duration
 * picks a class row, works out the cycles and strays the rent. The face of each offer comes from
 * get_random_image, which draws from the shared source directly, so the order of calls affects
 * what a seeded run yields.
 */
#include "game/houses/rental/house_rental_offer_service.h"

#include <cmath>
#include <iterator>
#include <random>

#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HouseRentalOfferService);

namespace {

// Closed range [a, b] from 53 random bits, as the shared source draws it.
double uniform_closed(std::mt19937_64& rng, double a, double b) {
    // The shift leaves 53 bits, which a double holds exactly, and dividing by the largest such
    // number makes both ends reachable. For the range -0.1 to 0.1, all bits clear gives -0.1 and
    // all bits set gives 0.1.
    const double t = double(rng() >> 11) / double((uint64_t(1) << 53) - 1);
    return a + (b - a) * t;
}

}  // namespace

std::vector<Ref<HouseRentalOfferData>> HouseRentalOfferService::generate_offers(const Ref<HouseRentalConfig>& config) {
    std::vector<Ref<HouseRentalOfferData>> offers;
    if (config.is_null()) return offers;
    std::mt19937_64 rng((uint64_t(Random::randi()) << 32) | Random::randi());
    constexpr int64_t classes = int64_t(std::size(HouseRentalConfig::HOUSE_PRICE_BY_PRICE));
    for (const Variant& d : config->get_duration_options()) {
        const int64_t days = d.to_int();
        Ref<HouseRentalOfferData> offer = Ref<HouseRentalOfferData>::make();
        // Rounds to the nearest whole cycle, but at least one: 12 days / 5 = 2.4 gives 2 cycles,
        // and 1 day gives 0.2, which rounds to 0 and is raised to 1.
        offer->cycles = std::max<int64_t>(1, std::llround(double(days) / double(DAYS_PER_RENT_CYCLE)));
        const auto& row = HouseRentalConfig::HOUSE_PRICE_BY_PRICE[std::uniform_int_distribution<int64_t>(0, classes - 1)(rng)];
        offer->rent_per_cycle = std::max<int64_t>(1, row.rent_per_cycle);
        const String key = row.key;
        // A key "a:b" splits into type "a" and sub-category "b", while offer_id keeps the whole
        // key, as in "a:b_12" for 12 days. Without a colon the whole key is the type and the
        // sub-category is empty.
        const size_t colon = key.find(':');
        offer->offer_id = key + "_" + std::to_string(days);
        offer->house_type = key.substr(0, colon);
        offer->house_sub_category = colon == String::npos ? String() : key.substr(colon + 1);
        offer->duration_days = days;
        offer->npc_icon = get_random_image();
        offer->fluctuation_rate = uniform_closed(rng, -config->price_volatility, config->price_volatility);
        // A rent of 100 over 3 cycles at a rate of 0.1 gives 300 * 1.1 = 330. The floor of 1 keeps
        // a strong downward stray from making the total zero or negative.
        offer->estimated_total_rent = std::max<int64_t>(
            1, std::llround(double(offer->rent_per_cycle * offer->cycles) * (1.0 + offer->fluctuation_rate)));
        offers.push_back(offer);
    }
    return offers;
}

Dictionary HouseRentalOfferService::build_house_info(const String& house_id,
                                                     const Ref<ItemInventoryAdapter>& inventory_reader) const {
    // A missing reader is treated like an unknown house, and both give an empty dictionary.
    Ref<Item> item = inventory_reader.is_valid() ? inventory_reader->get_house_item(house_id) : Ref<Item>();
    if (item.is_null()) return Dictionary();
    return Dictionary{{"house_id", house_id},
                      {"display_name", item->display_name()},
                      {"icon_path", item->image},
                      {"price", item->properties.is_valid() ? item->properties->price : int64_t(0)},
                      {"sub_category_id", item->sub_category_id}};
}

Ref<Texture> HouseRentalOfferService::get_random_image() const {
    if (!ResourceLoader::exists(NPC_ICON_LIST)) return Ref<Texture>();
    Ref<Resource> list = ResourceLoader::load(NPC_ICON_LIST);
    const Array images = list.is_valid() ? list->get("images").as_array() : Array();
    // Must come before the draw, whose upper bound would be -1 for an empty list.
    if (images.empty()) return Ref<Texture>();
    const Variant face = images[size_t(Random::randi_range(0, int64_t(images.size()) - 1))];
    // An entry may be a picture path, which is loaded here, or a texture held in the list itself.
    if (face.is_string()) return TextureCache::load(face.as_string());
    return Ref<Texture>(face);
}

void HouseRentalOfferService::bind_members(ClassBinder& b) {
    b.method("build_house_info", &HouseRentalOfferService::build_house_info);
    b.method("get_random_image", &HouseRentalOfferService::get_random_image);
}
