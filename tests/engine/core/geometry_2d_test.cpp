// Outlines traced from masks, closed-outline simplification, clipping by a convex polygon and
// triangulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/geometry_2d.h"

namespace {

// A mask from rows of '#' (solid) and '.'.
std::vector<uint8_t> mask(const std::vector<const char*>& rows, int& w, int& h) {
    h = int(rows.size());
    w = int(std::strlen(rows[0]));
    std::vector<uint8_t> m;
    for (const char* r : rows)
        for (int x = 0; x < w; ++x) m.push_back(r[x] == '#');
    return m;
}

double area(const Polygon2D_Points& p) { return std::abs(Geometry2D::signed_area2(p)) / 2; }

TEST(Geometry2D, TracesEveryRegionInScanOrderAlongItsOuterEdge) {
    int w, h;
    const std::vector<uint8_t> m = mask({"......####",  // region met first: top right
                                         "##....####",  // then the left bar
                                         "##........",
                                         "##..#.....",  // a diagonal neighbour is its own region
                                         ".....#...."},
                                        w, h);
    const std::vector<Polygon2D_Points> out = Geometry2D::trace_outlines(m, w, h);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], (Polygon2D_Points{{6, 0}, {10, 0}, {10, 2}, {6, 2}}));
    EXPECT_EQ(out[1], (Polygon2D_Points{{0, 1}, {2, 1}, {2, 4}, {0, 4}}));
    EXPECT_DOUBLE_EQ(area(out[2]), 1.0);
    EXPECT_DOUBLE_EQ(area(out[3]), 1.0);
    // A hole is not traced: the outline is the outer edge only.
    const std::vector<uint8_t> ring = mask({"###", "#.#", "###"}, w, h);
    ASSERT_EQ(Geometry2D::trace_outlines(ring, w, h).size(), 1u);
    EXPECT_DOUBLE_EQ(area(Geometry2D::trace_outlines(ring, w, h)[0]), 9.0);
}

TEST(Geometry2D, SimplifyKeepsCornersAndDropsSmallSteps) {
    // A staircase edge within 1 pixel of the diagonal collapses; the big corners stay.
    Polygon2D_Points stairs{{0, 0}, {10, 0}, {10, 10}, {9, 10}, {9, 9}, {8, 9}, {8, 8}, {0, 8}};
    Polygon2D_Points simple = Geometry2D::simplify_closed(stairs, 2.0);
    EXPECT_LT(simple.size(), stairs.size());
    for (Vector2 corner : {Vector2(0, 0), Vector2(10, 0), Vector2(0, 8)})
        EXPECT_NE(std::find(simple.begin(), simple.end(), corner), simple.end()) << corner.x << "," << corner.y;
    // Below three points nothing changes.
    EXPECT_EQ(Geometry2D::simplify_closed({{0, 0}, {1, 1}}, 2.0).size(), 2u);
}

TEST(Geometry2D, ClippingSplitsAConcaveOutlineAndOrdersThePartsByTheWalk) {
    // A U open at the top, cut above its bottom bar: the two legs remain.
    const Polygon2D_Points u{{0, 0}, {2, 0}, {2, 8}, {8, 8}, {8, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon2D_Points keep{{-5, -5}, {15, -5}, {15, 6}, {-5, 6}};
    std::vector<Polygon2D_Points> parts = Geometry2D::intersect_polygons(u, keep);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_DOUBLE_EQ(area(parts[0]), 12.0);
    EXPECT_DOUBLE_EQ(area(parts[1]), 12.0);
    EXPECT_LT(parts[0][0].x, 5) << "the left leg holds the first point";
    // Inside entirely: the outline itself; outside entirely: nothing.
    EXPECT_EQ(Geometry2D::intersect_polygons(u, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}).size(), 1u);
    EXPECT_TRUE(Geometry2D::intersect_polygons(u, {{20, 20}, {30, 20}, {30, 30}}).empty());
}

TEST(Geometry2D, TriangulationCoversAConcaveOutlineExactly) {
    const Polygon2D_Points l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    for (const Polygon2D_Points& poly : {l, Polygon2D_Points(l.rbegin(), l.rend())}) {
        const std::vector<Polygon2D_Points> tris = Geometry2D::triangulate(poly);
        ASSERT_EQ(tris.size(), poly.size() - 2);
        double sum = 0;
        for (const Polygon2D_Points& t : tris) sum += area(t);
        EXPECT_DOUBLE_EQ(sum, area(poly));
    }
}

}  // namespace
