/*
 * Assembles in code the node tree that the city map and the date map share. build_base works from
 * back to front: first the MapController with the picture and the waves inside MapContent, then an
 * overlay beside it, which therefore does not move with the content. Node names matter here,
 * because the wave animation and the path constants in UIMap find nodes by path. The map is passed
 * down as the owner, so it must exist before the call, and the overlay is handed back for the
 * caller to fill.
 */
#include "game/houses/ui_map/ui_map_layout.h"

#include "engine/render/texture.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/parallax_layer.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/houses/ui_map/map_controller.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace ui_map_layout {
namespace {

constexpr const char* CLOUD_PICTURE = "resource/ui_map/cloud";
constexpr const char* WAVE_PICTURE = "resource/ui_map/wave";
// One loop of cloud layer content in the cloud's own pixels: at the cloud scale, one screen.
constexpr double CLOUD_PERIOD = 960.0;

// The colour is a palette key looked up in GameTheme, not a colour value, and the corners are in
// the parent's pixels.
Polygon2D* shape(Node* parent, const char* name, const char* colour, std::vector<Vector2> corners, Node* owner) {
    auto* p = part(parent, new Polygon2D(), name, owner);
    p->polygon = std::move(corners);
    p->color = GameTheme::palette(colour);
    return p;
}

// The island: a sand coast under the grass, a lake, and the roads between the quarters.
void build_picture(Control* content, Node* owner) {
    // Later siblings are drawn over earlier ones, so the order counts: Land lies about 30 pixels
    // inside Coast, and the sand shows as a rim only while Land comes after it.
    auto* picture = part(content, new Node2D(), "Picture", owner);
    // The sea reaches 40 pixels past the 1280 by 720 content on all four sides, so x runs from -40
    // to 1320 and y from -40 to 760.
    shape(picture, "Sea", "map_sea", {{-40, -40}, {1320, -40}, {1320, 760}, {-40, 760}}, owner);
    shape(picture, "Coast", "map_sand",
          {{150, 110}, {420, 60}, {760, 80}, {1080, 70}, {1200, 200}, {1190, 420}, {1120, 620}, {820, 680},
           {520, 660}, {230, 640}, {90, 480}, {100, 260}},
          owner);
    shape(picture, "Land", "map_grass",
          {{180, 135}, {430, 90}, {760, 110}, {1060, 100}, {1165, 215}, {1160, 420}, {1095, 595}, {815, 650},
           {525, 632}, {250, 612}, {125, 470}, {132, 270}},
          owner);
    shape(picture, "Lake", "map_sea_light", {{560, 300}, {640, 280}, {720, 305}, {730, 360}, {650, 385}, {570, 365}},
          owner);
    const std::vector<std::vector<Vector2>> roads = {
        {{160, 250}, {1150, 250}}, {{130, 385}, {1160, 385}}, {{395, 100}, {410, 640}}, {{760, 105}, {750, 650}}};
    int n = 0;
    for (const auto& points : roads) {
        auto* road = part(picture, new Line2D(), String("Road") + String(std::to_string(n++)), owner);
        road->points = points;
        road->width = 10;
        road->default_color = GameTheme::palette("map_road");
    }
}

// A missing picture gives a null texture, so the sprite is still created and the build goes on.
Ref<Texture> picture_of(const char* path) { return TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>(); }

// Wave crests on the open sea, moved together by "ocean_waves".
void build_waves(Control* content, Node* owner) {
    // The crests hang under one node because the animation moves and fades that node, not the
    // single sprites.
    auto* waves = part(content, new Node2D(), "Waves", owner);
    const Vector2 crests[] = {{60, 60},    {300, 30},  {980, 30},   {1230, 120}, {1240, 520},
                              {1180, 680}, {640, 700}, {120, 680},  {40, 380},   {1250, 320}};
    int n = 0;
    for (Vector2 at : crests) {
        auto* crest = part(waves, new Sprite2D(), String("Crest") + String(std::to_string(n++)), owner);
        crest->set_texture(picture_of(WAVE_PICTURE));
        crest->set_position(at);
    }
}

// The keys at 0 and 4 seconds are equal on both tracks, so the loop restarts without a jump;
// change one and the other must follow.
Ref<Animation> ocean_waves_animation() {
    Ref<Animation> a(new Animation());
    a->set_length(4.0);
    a->set_loop_mode(Animation::LOOP_LINEAR);
    // The path starts at a child of the map and spells out the node names, so renaming
    // MapController, MapContent or Waves would leave both tracks without a target.
    const int drift = a->add_track(Animation::TYPE_VALUE, NodePath("MapController/MapContent/Waves:position"));
    a->track_insert_key(drift, 0.0, Vector2(0, 0));
    a->track_insert_key(drift, 2.0, Vector2(14, 4));
    a->track_insert_key(drift, 4.0, Vector2(0, 0));
    const int fade = a->add_track(Animation::TYPE_VALUE, NodePath("MapController/MapContent/Waves:modulate"));
    a->track_insert_key(fade, 0.0, Color(1, 1, 1, 0.9));
    a->track_insert_key(fade, 2.0, Color(1, 1, 1, 0.45));
    a->track_insert_key(fade, 4.0, Color(1, 1, 1, 0.9));
    return a;
}

// A cloud layer: its "Cloud" holds the clouds of one loop twice, one loop apart.
void build_cloud_layer(Control* overlay, const char* name, const std::vector<Vector2>& clouds, const Color& tint,
                       Node* owner) {
    // The second copy sits 960 cloud pixels to the right, which at scale 1.333 is 1279.68 on
    // screen, practically the 1280 of the mirroring, so the wrap shows no seam. For example, a
    // puff at x -380 lands at 640 - 506.54 = 133.46 and its copy at 1413.14. Changing the scale,
    // the period or the mirroring alone would break the match.
    auto* layer = part(overlay, new ParallaxLayer(), name, owner);
    layer->mirroring = {1280, 0};
    auto* cloud = part(layer, new Node2D(), "Cloud", owner);
    cloud->set_position({640, 360});
    cloud->set_scale({UIMap::CLOUD_SCALE, UIMap::CLOUD_SCALE});
    cloud->set_modulate(tint);
    // The counter runs on through both copies to keep sibling names distinct: four clouds give
    // Puff0 to Puff7, with Puff4 repeating Puff0.
    int n = 0;
    for (int copy = 0; copy < 2; ++copy)
        for (Vector2 at : clouds) {
            auto* puff = part(cloud, new Sprite2D(), String("Puff") + String(std::to_string(n++)), owner);
            puff->set_texture(picture_of(CLOUD_PICTURE));
            puff->set_position(at + Vector2(copy * CLOUD_PERIOD, 0));
        }
}

}  // namespace

Control* build_base(UIMap* map) {
    map->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    map->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    map->set_clip_contents(true);

    auto* controller = part(map, new MapController(), "MapController", map);
    controller->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    controller->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* content = part(controller, new Control(), "MapContent", map);
    // The content has a fixed size, not anchors: the picture, crests and pins are all placed in
    // this 1280 by 720 space.
    content->set_position({0, 0});
    content->set_size({1280, 720});
    content->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    controller->map_content = WeakRef<Control>(content);
    build_picture(content, map);
    build_waves(content, map);

    auto* overlay = part(map, new Control(), "OverlayUI", map);
    overlay->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Full-screen holders ignore the mouse so that presses on empty space reach the controller
    // below; with STOP here the map could not be dragged.
    overlay->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    build_cloud_layer(overlay, "WhiteCloud", {{-380, -230}, {-60, -250}, {260, -215}, {140, 160}}, Color(1, 1, 1, 0.85),
                      map);
    Color blue = GameTheme::palette("map_sea_light");
    blue.a = 0.6;
    build_cloud_layer(overlay, "BlueCloud", {{-250, -140}, {80, 200}, {380, -120}}, blue, map);

    auto* main_ui = part(overlay, new Control(), "MainUI", map);
    main_ui->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    main_ui->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* right = part(main_ui, new HBoxContainer(), "Right", map);
    // Left of the game's settings gear in the top-right corner.
    right->set_position({1060, 22});
    // The row ends at x 1190, which leaves 90 pixels free up to the right edge of a 1280 wide
    // screen.
    right->set_size({130, 52});
    right->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* close = part(right, new Button("INVENTORY_CLOSE"), "Close", map);
    close->set_custom_minimum_size({130, 52});

    auto* waves = part(map, new AnimationPlayer(), "OceanWaves", map);
    waves->add_animation(UIMap::OCEAN_WAVES, ocean_waves_animation());
    return overlay;
}

}  // namespace ui_map_layout
