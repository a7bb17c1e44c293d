// What a placed piece offers in its ring: a provider per kind of piece, each returning its one
// action (the default provider none). A provider is made afresh each time a ring is built.
#pragma once

#include "engine/core/ref_counted.h"
#include "game/houses/furniture_action.h"

class FurnitureActionProvider : public RefCounted {
    OBJ_CLASS(FurnitureActionProvider, RefCounted)

public:
    // The actions (FurnitureAction), enabled; context is the piece's item, which no provider reads.
    virtual Array get_actions(const Variant& context = Variant()) const;

    static void bind_members(ClassBinder& b);
};

// No actions.
class DefaultFurnitureActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(DefaultFurnitureActionProvider, FurnitureActionProvider)

public:
    static void bind_members(ClassBinder&) {}
};

// "sleep": sleep in a bed, or wake up while asleep (the label follows the state when built).
class BedActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(BedActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "cook": the cooking panel, which checks the cooking furniture itself.
class CookActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(CookActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "watch_tv": the TV panel, once a TV is at hand.
class TvActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(TvActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "game": the play-game activity of the HUD's play-game button.
class GamePlayActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(GamePlayActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "tea": the food panel, which checks a drink's furniture when it is taken.
class TeaActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(TeaActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "coffee": the food panel, as tea.
class CoffeeActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(CoffeeActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "change_clothes": the wardrobe panel; a tap elsewhere closes the home menu with it.
class WardrobeActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(WardrobeActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "bathtub": a shower.
class BathtubActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(BathtubActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};

// "bookshelf": reading.
class BookShelfActionProvider : public FurnitureActionProvider {
    OBJ_CLASS(BookShelfActionProvider, FurnitureActionProvider)

public:
    Array get_actions(const Variant& context = Variant()) const override;
    static void bind_members(ClassBinder&) {}
};
