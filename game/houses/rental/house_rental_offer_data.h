// One offer of the rental market: a would-be tenant asks for a house of one class for a number
// of game days at a total rent. The house the player last dropped on the offer rides along.
#pragma once

#include "engine/render/texture.h"

class HouseRentalOfferData : public RefCounted {
    OBJ_CLASS(HouseRentalOfferData, RefCounted)

public:
    // The class key, "_" and the duration in days.
    String offer_id;
    // The house item last dropped on the offer; "" until one is.
    String house_id;
    // Translation key of the class.
    String house_type;
    // The sub-category a house must have.
    String house_sub_category;
    // The tenant's face; null when the face list gives none.
    Ref<Texture> npc_icon;
    int64_t duration_days = 0;
    // Rent cycles of five game days.
    int64_t cycles = 0;
    int64_t rent_per_cycle = 0;
    double fluctuation_rate = 0.0;
    // What a contract on this offer pays when it ends.
    int64_t estimated_total_rent = 0;

    // The face's picture path, "" without one. Setting a path loads it; a path that names no
    // picture logs an error and leaves no face.
    String get_npc_icon_path() const;
    void set_npc_icon_path(const String& path);

    Dictionary to_dict() const;
    static Ref<HouseRentalOfferData> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);
};
