/*
 * Draws a frame in two passes. A walk over the tree flattens the visible canvas items into one
 * entry list per layer, with transform, colour, z and clip already resolved; then layers and
 * entries are sorted and drawn. Entries carry instance ids instead of pointers, so an item freed
 * by an earlier item's drawing is skipped. The clear colour, the draw count and the attached tree
 * sit in one static state, and attach hooks draw_frame to the end of that tree's frames.
 */
#include "engine/scene/canvas_renderer.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/canvas_modulate.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/point_light_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sub_viewport.h"

namespace {

// An item can have several entries in one frame: one from the main walk and one for each sub-view
// that shows the main world again.
struct Entry {
    ObjectID item;
    Transform2D xform;  // local to screen
    Color modulate;     // inherited modulate times self_modulate
    int z;
    int clip;  // index into clips, -1 none
    ObjectID cache;  // the cached-layer item it draws under, 0 none
};

struct Layer {
    int layer;
    int order;  // tree order among layers of equal number
    Transform2D canvas;
    std::vector<Entry> entries;
    bool has_tint = false;
    Color tint{1, 1, 1, 1};
};

// Output shared by the whole recursion. Clips are appended and never removed, so an index stored
// in an entry stays valid until the frame is drawn.
struct Walk {
    Node* root = nullptr;
    std::vector<Layer> layers;
    std::vector<Rect2> clips;
};

// What a node inherits from its parent. It is passed by value, so what one child changes for its
// subtree does not reach its siblings.
struct Context {
    // An index into Walk::layers, not a layer number. An index survives the vector growing during
    // the walk, where a pointer would not.
    size_t layer;
    Transform2D global;  // parent's canvas transform
    Color modulate{1, 1, 1, 1};
    int z = 0;
    int clip = -1;
    // Walking the main world again for a sub-view that shares it: canvas layers (the interface)
    // and sharing sub-views are left out.
    bool mirror = false;
    ObjectID cache = 0;
};

// All four corners are transformed because under rotation any of them can be the extreme one. The
// result is axis-aligned, so a rotated clip area grows to its bounding box: a unit square turned
// by 45 degrees gives a box about 1.41 wide.
Rect2 screen_bounds(const Transform2D& t, const Rect2& r) {
    Vector2 c[4] = {t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                    t.xform({r.position.x, r.end().y})};
    double x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect2 intersect(const Rect2& a, const Rect2& b) {
    double x0 = std::max(a.position.x, b.position.x), y0 = std::max(a.position.y, b.position.y);
    double x1 = std::min(a.end().x, b.end().x), y1 = std::min(a.end().y, b.end().y);
    // Rectangles that don't meet give size 0 instead of a negative one: x ranges 0 to 10 and 20 to
    // 30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Children of a y-sorted node by vertical position, ties in tree order.
std::vector<Node*> y_sorted(const std::vector<Node*>& children) {
    std::vector<Node*> out = children;
    auto y_of = [](Node* n) {
        auto* n2 = dynamic_cast<Node2D*>(n);
        // A child that is not a Node2D sorts as if it stood at y = 0.
        return n2 ? n2->get_position().y : 0.0;
    };
    std::stable_sort(out.begin(), out.end(), [&](Node* a, Node* b) { return y_of(a) < y_of(b); });
    return out;
}

// Adds entries for the descendants of node, not for node itself, each parent ahead of its
// children. The later stable sort by z keeps this order, so a child of equal z draws over its
// parent.
void walk(Node* node, Context ctx, Walk& w) {
    std::vector<Node*> sorted;
    const std::vector<Node*>* children = &node->get_children();
    if (auto* n2 = dynamic_cast<Node2D*>(node); n2 && n2->y_sort_enabled) {
        sorted = y_sorted(*children);
        children = &sorted;
    }
    for (Node* child : *children) {
        if (child->is_queued_for_deletion()) continue;
        if (auto* layer = dynamic_cast<CanvasLayer*>(child)) {
            if (!layer->is_visible() || ctx.mirror) continue;
            w.layers.push_back(
                {layer->get_layer(), int(w.layers.size()), layer->get_final_transform(), {}, false, {1, 1, 1, 1}});
            // The layer starts from a fresh context, so it takes no transform, colour, z or clip
            // from the nodes above it, even when nested in another layer.
            walk(child, Context{w.layers.size() - 1, Transform2D(), {1, 1, 1, 1}, 0, -1, false, 0}, w);
            continue;
        }
        auto* item = dynamic_cast<CanvasItem*>(child);
        if (!item) {
            // A plain node breaks the canvas chain: its canvas-item children start afresh.
            walk(child, Context{ctx.layer, Transform2D(), {1, 1, 1, 1}, 0, ctx.clip, ctx.mirror, ctx.cache}, w);
            continue;
        }
        // Leaving here skips the whole subtree, so a hidden parent hides its children and a hidden
        // CanvasModulate gives no tint.
        if (!item->is_visible()) continue;
        auto* shared_view = dynamic_cast<SubViewport*>(item);
        if (shared_view && !shared_view->share_main_world) shared_view = nullptr;
        if (shared_view && ctx.mirror) continue;
        // Tints are ignored in a mirror walk because ctx.layer is then the layer the sub-view lies
        // on, and the world's tint would colour everything there.
        if (auto* cm = dynamic_cast<CanvasModulate*>(item); cm && !ctx.mirror) {
            Layer& l = w.layers[ctx.layer];
            if (!l.has_tint) {
                l.has_tint = true;
                l.tint = cm->get_color();
            }
        }
        Context next = ctx;
        // A top-level item drops its parent's transform and clip but still inherits colour,
        // relative z and the cached layer.
        if (item->is_set_as_top_level()) {
            next.global = item->get_transform();
            next.clip = -1;
        } else {
            next.global = ctx.global * item->get_transform();
        }
        next.modulate = ctx.modulate * item->get_modulate();
        next.z = item->is_z_relative() ? ctx.z + item->get_z_index() : item->get_z_index();
        // The clamp applies at each level, so a relative child adds to its parent's clamped value,
        // not to the raw sum.
        next.z = std::clamp(next.z, CanvasItem::Z_MIN, CanvasItem::Z_MAX);
        // The outermost cached-layer item wins; those nested inside it draw under its id.
        if (item->is_cached_layer() && !next.cache && !ctx.mirror) next.cache = item->get_instance_id();
        Transform2D screen = w.layers[ctx.layer].canvas * next.global;
        w.layers[ctx.layer].entries.push_back(
            {item->get_instance_id(), screen, next.modulate * item->get_self_modulate(), next.z, next.clip, next.cache});
        Rect2 clip_local;
        // The item's own entry is already stored with the inherited clip, so the new rectangle
        // binds its children alone. Intersecting with the inherited clip means that nesting can
        // only narrow the area.
        if (item->_clips_children(clip_local)) {
            Rect2 r = screen_bounds(screen, clip_local);
            if (next.clip >= 0) r = intersect(r, w.clips[size_t(next.clip)]);
            w.clips.push_back(r);
            next.clip = int(w.clips.size()) - 1;
        }
        if (shared_view && w.root) {
            // The main world as the main camera shows it, laid out in the sub-view's frame.
            Context world = next;
            world.global = next.global * Camera2D::get_canvas_transform_for_world();
            world.modulate = next.modulate;
            // The walk restarts at the root and will meet this same sub-view again; the mirror
            // flag makes it skip sharing views there, which ends the recursion.
            world.mirror = true;
            world.cache = 0;
            walk(w.root, world, w);
        }
        walk(child, next, w);
    }
}

struct State {
    Color clear{0.3, 0.3, 0.3, 1};
    size_t drawn = 0;
    ObjectID tree = 0;
    int hook = 0;
    Renderer* renderer = nullptr;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void CanvasRenderer::set_clear_color(const Color& c) { state().clear = c; }
Color CanvasRenderer::get_clear_color() { return state().clear; }
size_t CanvasRenderer::get_items_drawn() { return state().drawn; }

void CanvasRenderer::draw_frame(Node* root, Renderer& renderer) {
    renderer.begin_frame(state().clear);
    state().drawn = 0;
    // With a null root the frame is still begun and ended, with no items drawn.
    if (root) {
        Walk w;
        w.root = root;
        // The world must be the first layer, as the walk below starts with index 0. Its order of
        // -1 puts it beneath any CanvasLayer that is also numbered 0.
        w.layers.push_back({0, -1, Camera2D::get_canvas_transform_for_world(), {}, false, {1, 1, 1, 1}});
        walk(root, Context{0, Transform2D(), {1, 1, 1, 1}, 0, -1, false, 0}, w);
        std::unordered_map<ObjectID, uint64_t> runs_started;
        // Sorting moves the layers, so it has to wait until the walk, which refers to them by
        // index, is over.
        std::stable_sort(w.layers.begin(), w.layers.end(), [](const Layer& a, const Layer& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        for (Layer& layer : w.layers) {
            std::stable_sort(layer.entries.begin(), layer.entries.end(),
                             [](const Entry& a, const Entry& b) { return a.z < b.z; });
            // -2 equals neither "no clip" (-1) nor an index, so the first entry of each layer sets
            // the clip.
            int current_clip = -2;
            for (const Entry& e : layer.entries) {
                auto* item = dynamic_cast<CanvasItem*>(ObjectDB::get_instance(e.item));
                if (!item) continue;
                // Entries under cached layers that follow each other form one run, keyed by the
                // layer it starts under and how many runs that layer started before this frame.
                if (!e.cache && renderer.in_cached_run()) renderer.end_cached_run();
                if (e.cache && !renderer.in_cached_run()) {
                    // The count runs over the whole frame, which gives each run under one item its
                    // own key: for id 5 the first run gets 1280 and the second 1281.
                    const uint64_t nth = runs_started[e.cache]++;
                    renderer.begin_cached_run((uint64_t(e.cache) << 8) ^ nth);
                }
                if (e.clip != current_clip) {
                    renderer.set_clip_screen(e.clip >= 0 ? &w.clips[size_t(e.clip)] : nullptr);
                    current_clip = e.clip;
                }
                renderer.set_transform(e.xform);
                // Lights shine through the tint.
                bool tinted = layer.has_tint && !dynamic_cast<PointLight2D*>(item);
                renderer.set_modulate(tinted ? e.modulate * layer.tint : e.modulate);
                if (item->is_redraw_queued()) {
                    item->take_redraw_request();
                    item->emit_signal("draw");
                }
                item->_draw(renderer);
                // Counts draws, so an item shown again in a sharing sub-view counts more than
                // once.
                ++state().drawn;
                // An item's drawing may leave its own clips; the next item starts from the walk's.
                Rect2 dummy;
                if (renderer.get_clip_rect(dummy) != (current_clip >= 0)) current_clip = -2;
            }
            // Closes a run left open by the layer's last entry, so that no run spans two layers.
            renderer.end_cached_run();
        }
    }
    renderer.end_frame();
}

void CanvasRenderer::attach(SceneTree* tree, Renderer* renderer) {
    // One tree is attached at a time. Null arguments therefore also end an earlier attachment.
    detach();
    if (!tree || !renderer) return;
    State& s = state();
    s.tree = tree->get_instance_id();
    s.renderer = renderer;
    s.hook = tree->add_frame_hook(
        [id = s.tree](double) {
            // The hook holds the tree's id and looks it up on each call, so it keeps no pointer to
            // a tree that may be gone.
            auto* t = dynamic_cast<SceneTree*>(ObjectDB::get_instance(id));
            if (t && state().renderer) draw_frame(t->get_root(), *state().renderer);
        },
        SceneTree::FRAME_END);
}

void CanvasRenderer::detach() {
    State& s = state();
    // A hook of 0 means nothing is attached, so repeated calls do no harm; if the tree was freed,
    // just the state is reset.
    if (s.hook)
        if (auto* t = dynamic_cast<SceneTree*>(ObjectDB::get_instance(s.tree))) t->remove_frame_hook(s.hook);
    s.hook = 0;
    s.tree = 0;
    s.renderer = nullptr;
}
