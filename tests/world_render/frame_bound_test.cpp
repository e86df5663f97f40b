// The bound on a level view frame's work without GL: each face's estimate
// never falls below the share of the picture it covers and stays small for
// small faces far away, and a frame takes faces in order, in slices or at
// once alike, until the next one no longer fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "world_render/bounded_frame.h"
#include "world_render/face_work.h"

namespace {

// Picture size for every projection in this file.
constexpr int kWidth = 400, kHeight = 300;

// A camera from eye to target with a 60-degree angle given in radians.
world_render::ViewCamera Looking(const world::Vec3& eye, const world::Vec3& target) {
    return *world_render::CameraLookingAt(eye, target, 60.0f * 3.14159265f / 180.0f);
}

// Clip-space x, y and w in double; z is not needed for a picture share.
struct Clip {
    double x, y, w;
};

// Reads the column-major matrix row by row: row r uses m[r], m[4 + r], m[8 + r] and m[12 + r],
// summed in double.
Clip ToClip(const world_render::Matrix4& m, const world::Vec3& p) {
    const auto row = [&](int r) {
        return static_cast<double>(m[r]) * p.x + static_cast<double>(m[4 + r]) * p.y +
               static_cast<double>(m[8 + r]) * p.z + m[12 + r];
    };
    // Row 3 of the matrix gives w.
    return Clip{row(0), row(1), row(3)};
}

// The share of the picture the polygon itself covers, by the rectangle
// about its part beyond the near plane: what the estimate must never fall
// below.
double TrueShare(const world_render::Matrix4& viewProjection, const std::vector<world::Vec3>& corners) {
    std::vector<Clip> clip;
    for (const world::Vec3& corner : corners) clip.push_back(ToClip(viewProjection, corner));
    // The part beyond the near plane: the corners there and the crossings.
    std::vector<Clip> kept;
    // Clips the polygon against the near plane edge by edge: a corner beyond the plane is kept,
    // and an edge that crosses it adds its crossing point.
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const Clip& a = clip[i];
        const Clip& b = clip[(i + 1) % clip.size()];
        if (a.w >= world_render::kNearPlane) kept.push_back(a);
        if ((a.w >= world_render::kNearPlane) != (b.w >= world_render::kNearPlane)) {
            // t is how far along the edge w reaches the near plane: with a.w = 0 and b.w = 2 *
            // kNearPlane, t = 0.5.
            const double t = (world_render::kNearPlane - a.w) / (b.w - a.w);
            kept.push_back(Clip{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), world_render::kNearPlane});
        }
    }
    // A polygon wholly before the near plane covers nothing.
    if (kept.empty()) return 0.0;
    // Start values are reversed so that the first kept point sets every bound.
    double left = 1, right = -1, bottom = 1, top = -1;
    for (const Clip& c : kept) {
        left = std::min(left, c.x / c.w);
        right = std::max(right, c.x / c.w);
        bottom = std::min(bottom, c.y / c.w);
        top = std::max(top, c.y / c.w);
    }
    // The rectangle is clipped to the picture's [-1, 1] range on each axis before measuring.
    const double width = std::min(right, 1.0) - std::max(left, -1.0);
    const double height = std::min(top, 1.0) - std::max(bottom, -1.0);
    // The picture spans 2 by 2 in these units, so dividing the area by 4 gives the share; a
    // rectangle off the picture or of no size gives 0.
    return width > 0 && height > 0 ? width * height / 4 : 0.0;
}

// An instance record turning by yaw about the y axis, then moving to at; rows are three rows of a
// 3 x 4 matrix.
world_render::InstanceRecord Placement(float yaw, const world::Vec3& at) {
    world_render::InstanceRecord record{};
    const float c = std::cos(yaw), s = std::sin(yaw);
    const float rows[3][4] = {{c, 0, s, at.x}, {0, 1, 0, at.y}, {-s, 0, c, at.z}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) record.rows[r][k] = rows[r][k];
    return record;
}

// Applies an instance's rows to a point: the turn, then the translation in column 3.
world::Vec3 Placed(const world_render::InstanceRecord& instance, const world::Vec3& p) {
    const auto row = [&](int r) {
        return instance.rows[r][0] * p.x + instance.rows[r][1] * p.y + instance.rows[r][2] * p.z + instance.rows[r][3];
    };
    return world::Vec3{row(0), row(1), row(2)};
}

TEST(FaceWork, NeverBelowTheShareAFaceCoversFromAnyCamera) {
    // A fixed seed makes the random faces the same on every run.
    std::mt19937 random(27);
    // Face centres within 6000 of the origin on each axis, and each corner up to 1500 from its
    // centre per axis.
    std::uniform_real_distribution<float> spread(-6000.0f, 6000.0f), size(-1500.0f, 1500.0f);
    // Three cameras: from behind and above the origin, from just beside it looking along +z, and
    // from far off diagonally.
    const world_render::ViewCamera cameras[] = {Looking({0, -500, -3000}, {0, 0, 0}),
                                                Looking({100, 0, 0}, {0, 0, 1000}),
                                                Looking({-4000, -4000, 2000}, {1000, 0, 0})};
    const world_render::InstanceRecord turned = Placement(0.7f, {300, -200, 900});
    int coveringSome = 0;
    for (const world_render::ViewCamera& camera : cameras) {
        const world_render::Matrix4 viewProjection = world_render::ViewProjection(camera, kWidth, kHeight);
        world_render::FaceWorkEstimator estimator(viewProjection);
        for (int n = 0; n < 3000; ++n) {
            const world::Vec3 centre{spread(random), spread(random), spread(random)};
            std::vector<world::Vec3> corners;
            // n % 2 alternates triangles and quads.
            for (int k = 0; k < 3 + n % 2; ++k)
                corners.push_back(
                    world::Vec3{centre.x + size(random), centre.y + size(random), centre.z + size(random)});
            // The estimator sees only the sphere about the corners, never the corners themselves.
            const world_render::FaceSphere sphere =
                world_render::SphereAbout(corners.data(), static_cast<int>(corners.size()));

            // The loop alternates between measuring in world coordinates and in an instance's
            // frame, so it sets the frame before each measure.
            estimator.UseWorldFrame();
            const double truth = TrueShare(viewProjection, corners);
            // The estimate may only exceed the true share; 1e-6 allows for rounding.
            EXPECT_GE(estimator.PictureShare(sphere), truth - 1e-6) << "face " << n;
            coveringSome += truth > 0.01;

            // The same corners as a mesh's, placed turned and moved.
            estimator.UseInstance(turned);
            std::vector<world::Vec3> placed;
            for (const world::Vec3& corner : corners) placed.push_back(Placed(turned, corner));
            // The sphere, now read as a mesh's, must still bound the share of the same corners
            // once the instance has turned and moved them.
            EXPECT_GE(estimator.PictureShare(sphere), TrueShare(viewProjection, placed) - 1e-6) << "face " << n;
        }
    }
    EXPECT_GT(coveringSome, 300) << "the faces tried must reach the picture";
}

// Spheres are given as centre x, y, z then radius; each case bounds the share between least and
// most.
TEST(FaceWork, SharesOfTellingPlaces) {
    const world_render::ViewCamera camera = Looking({0, 0, 0}, {0, 0, 1000});
    world_render::FaceWorkEstimator estimator(world_render::ViewProjection(camera, kWidth, kHeight));
    const struct {
        const char* what;
        world_render::FaceSphere sphere;
        double least, most;
    } cases[] = {
        {"a floor square far ahead", {0, 500, 40000, 724}, 0.0, 0.002},
        {"a large square near ahead", {0, 0, 1000, 8000}, 1.0, 1.0},
        {"around the eye", {0, 0, 0, 100}, 1.0, 1.0},
        {"behind the eye", {0, 0, -2000, 500}, 0.0, 0.0},
        {"off to the side", {30000, 0, 1000, 500}, 0.0, 0.0},
        {"wholly before the near plane", {0, 0, 1, 1}, 0.0, 0.0},
        {"not a number", {std::nanf(""), 0, 1000, 10}, 1.0, 1.0},
    };
    // A sphere around the eye counts as the whole picture, as does a sphere with a NaN centre, so
    // the estimate never falls below the truth.
    for (const auto& c : cases) {
        const double share = estimator.PictureShare(c.sphere);
        EXPECT_GE(share, c.least) << c.what;
        EXPECT_LE(share, c.most) << c.what;
    }
}

// Faces along the view axis, ahead of the camera: `filling` of them fill
// the picture, the rest are small and far.
struct FrameFixture {
    // Per-face spheres, instance placements and segments of faces, seen by a camera at the origin
    // looking along +z.
    std::vector<world_render::FaceSphere> spheres;
    std::vector<world_render::InstanceRecord> instances;
    std::vector<world_render::FrameSegment> segments;
    world_render::Matrix4 viewProjection =
        world_render::ViewProjection(Looking({0, 0, 0}, {0, 0, 1000}), kWidth, kHeight);
};

// A sphere of radius 8000 centred 1000 ahead contains the eye, so it fills the picture (share 1).
world_render::FaceSphere Filling() {
    return world_render::FaceSphere{0, 0, 1000, 8000};
}
// A sphere of radius 10 at 50000 ahead covers a tiny share.
world_render::FaceSphere Small() {
    return world_render::FaceSphere{0, 0, 50000, 10};
}

// Every face the slices took, as (segment, position), in order.
std::vector<std::pair<std::size_t, std::uint64_t>> Taken(world_render::BoundedFrame& frame, const FrameFixture& fixture,
                                                         double sliceWork, int* slices) {
    // Runs slice after slice until the frame is finished, recording each taken face as its segment
    // and its position within that segment.
    std::vector<std::pair<std::size_t, std::uint64_t>> taken;
    *slices = 0;
    while (!frame.Finished()) {
        const double before = frame.Spent();
        // Each part names a segment and a half-open range [begin, end) of positions in it.
        const std::vector<world_render::SegmentPart>& parts =
            frame.TakeSlice(sliceWork, fixture.spheres, fixture.instances);
        ++*slices;
        std::uint64_t faces = 0;
        for (const world_render::SegmentPart& part : parts) {
            for (std::uint64_t p = part.begin; p < part.end; ++p) taken.emplace_back(part.segment, p);
            faces += part.end - part.begin;
        }
        // An unfinished frame must progress every slice; only the slice that ends the frame may
        // take nothing.
        if (!frame.Finished()) {
            EXPECT_GT(faces, 0u) << "a slice takes at least one face";
        }
        // A slice taking several faces must stay within its work, while a lone face may exceed it,
        // so the check is skipped for single faces.
        if (faces > 1) {
            EXPECT_LE(frame.Spent() - before, sliceWork + 1e-9);
        }
        // Guards against a frame that never finishes.
        if (*slices > 100000) break;
    }
    return taken;
}

TEST(BoundedFrame, TakesFacesInOrderUntilTheNextNoLongerFits) {
    FrameFixture fixture;
    // A room of 100 small faces, then one of 10,000 that fill the picture.
    for (int i = 0; i < 100; ++i) fixture.spheres.push_back(Small());
    for (int i = 0; i < 10000; ++i) fixture.spheres.push_back(Filling());
    // The fourth and fifth values give each segment's first face and its count: faces 0 to 99,
    // then 10,000 from face 100.
    fixture.segments = {world_render::FrameSegment{0, 0, false, 0, 100, 0, 1},
                        world_render::FrameSegment{0, 0, false, 100, 10000, 0, 1}};

    world_render::BoundedFrame frame;
    frame.Begin(fixture.viewProjection, fixture.segments);
    int slices = 0;
    // Giving the slice the whole frame's limit makes the frame end in one slice.
    const auto taken = Taken(frame, fixture, world_render::kFrameWorkLimit, &slices);
    EXPECT_EQ(slices, 1);
    // Exhausted: the limit ran out before every face was taken, though all 10100 are counted in
    // sight.
    EXPECT_TRUE(frame.Exhausted());
    EXPECT_EQ(frame.FacesInSight(), 10100u);
    // A small face costs kFaceWork plus kPictureWork times its share, and a filling face kFaceWork
    // plus the full kPictureWork.
    const double smallWork =
        world_render::kFaceWork +
        world_render::kPictureWork * world_render::FaceWorkEstimator(fixture.viewProjection).PictureShare(Small());
    // Filling faces fit in what is left after the 100 small ones, rounded down: (limit - 100 *
    // smallWork) / (kFaceWork + kPictureWork).
    const auto filling = static_cast<std::uint64_t>((world_render::kFrameWorkLimit - 100 * smallWork) /
                                                    (world_render::kFaceWork + world_render::kPictureWork));
    EXPECT_EQ(frame.FacesDrawn(), 100 + filling);
    ASSERT_EQ(taken.size(), frame.FacesDrawn());
    EXPECT_EQ(taken[99], std::make_pair(std::size_t{0}, std::uint64_t{99}));
    // The last taken is position filling - 1 of segment 1, so positions count from each segment's
    // start, not from its first face.
    EXPECT_EQ(taken.back(), std::make_pair(std::size_t{1}, filling - 1));
    EXPECT_LE(frame.Spent(), world_render::kFrameWorkLimit);
    // The summary text must name how many of the 10100 faces were drawn.
    EXPECT_NE(frame.DrawnInPart().find(std::to_string(frame.FacesDrawn()) + " of the 10100 faces"), std::string::npos)
        << frame.DrawnInPart();
}

TEST(BoundedFrame, AFrameThatFitsIsTakenWhole) {
    FrameFixture fixture;
    // 50 filling faces and 4950 small ones fit under the limit, so the frame finishes without
    // running out.
    for (int i = 0; i < 5000; ++i) fixture.spheres.push_back(i % 100 == 0 ? Filling() : Small());
    fixture.segments = {world_render::FrameSegment{0, 1, false, 0, 5000, 0, 1}};
    world_render::BoundedFrame frame;
    frame.Begin(fixture.viewProjection, fixture.segments);
    int slices = 0;
    EXPECT_EQ(Taken(frame, fixture, world_render::kFrameWorkLimit, &slices).size(), 5000u);
    EXPECT_TRUE(frame.Finished());
    EXPECT_FALSE(frame.Exhausted());
    EXPECT_EQ(frame.FacesDrawn(), 5000u);
}

// A mesh's faces are measured where each instance places them: two faces
// near the mesh's origin, placed behind the eye, in front of it filling
// the picture, and far ahead.
TEST(BoundedFrame, EachInstancePlacesItsFacesWhereTheyAreMeasured) {
    FrameFixture fixture;
    // Two faces at the mesh origin, radius 3000: placed at z -9000 they lie wholly behind the eye;
    // at z 900 their sphere contains the eye and fills the picture.
    fixture.spheres = {world_render::FaceSphere{0, 0, 0, 3000}, world_render::FaceSphere{0, 0, 0, 3000}};
    fixture.instances = {Placement(0, {0, 0, -9000}), Placement(1.0f, {0, 0, 900}), Placement(0, {0, 0, 900000})};
    fixture.segments = {world_render::FrameSegment{0, 0, true, 0, 2, 0, 3}};
    world_render::BoundedFrame frame;
    frame.Begin(fixture.viewProjection, fixture.segments);
    int slices = 0;
    // Two faces in each of three instances give six taken faces.
    EXPECT_EQ(Taken(frame, fixture, world_render::kFrameWorkLimit, &slices).size(), 6u);
    const double farShare = world_render::FaceWorkEstimator(fixture.viewProjection)
                                .PictureShare(world_render::FaceSphere{0, 0, 900000, 3000});
    // Each taken face pays kFaceWork; the two near ones pay the full kPictureWork, the two far
    // ones only farShare of it, and the two behind the eye nothing more.
    EXPECT_NEAR(
        frame.Spent(),
        6 * world_render::kFaceWork + 2 * world_render::kPictureWork + 2 * world_render::kPictureWork * farShare, 1e-6);
}

// Slices of any size take the same faces in the same order as one frame
// taken at once, across rooms and instances alike.
TEST(BoundedFrame, SlicesTakeWhatTheWholeFrameTakes) {
    FrameFixture fixture;
    // Filling and small faces alternate; the five segments' counts, 200 + 150 + 5000 + 70 + 6580,
    // cover all 12000.
    for (int i = 0; i < 12000; ++i) fixture.spheres.push_back(i % 2 == 0 ? Filling() : Small());
    fixture.instances = {Placement(0, {0, 0, 0}), Placement(0, {0, 0, 100}), Placement(0, {0, 0, 200}),
                         Placement(0, {0, 0, 300})};
    fixture.segments = {world_render::FrameSegment{0, 0, false, 0, 200, 0, 1},
                        world_render::FrameSegment{0, 0, true, 200, 150, 0, 4},
                        world_render::FrameSegment{0, 1, false, 350, 5000, 0, 1},
                        world_render::FrameSegment{2, 0, true, 5350, 70, 1, 3},
                        world_render::FrameSegment{5, 1, false, 5420, 6580, 0, 1}};
    world_render::BoundedFrame whole;
    whole.Begin(fixture.viewProjection, fixture.segments);
    int slices = 0;
    const auto expected = Taken(whole, fixture, world_render::kFrameWorkLimit, &slices);
    // The whole frame must run out, so the sliced frames are also checked on where the faces stop.
    ASSERT_TRUE(whole.Exhausted());
    // Slice work ranges from 1, which takes a single face per slice, to an eighth of the frame's
    // limit.
    for (const double sliceWork : {1.0, 500.0, 4096.0, world_render::kFrameWorkLimit / 8}) {
        world_render::BoundedFrame sliced;
        sliced.Begin(fixture.viewProjection, fixture.segments);
        EXPECT_EQ(Taken(sliced, fixture, sliceWork, &slices), expected) << sliceWork;
        EXPECT_GT(slices, 1) << sliceWork;
        EXPECT_EQ(sliced.FacesDrawn(), whole.FacesDrawn());
        EXPECT_TRUE(sliced.Exhausted());
    }
}

TEST(BoundedFrame, AnEmptyFrameIsFinishedAtOnce) {
    FrameFixture fixture;
    world_render::BoundedFrame frame;
    // A segment of no faces, even with five instances, leaves nothing to take: the frame is
    // finished at once and not exhausted.
    frame.Begin(fixture.viewProjection, {world_render::FrameSegment{0, 0, true, 0, 0, 0, 5}});
    EXPECT_TRUE(frame.Finished());
    EXPECT_TRUE(frame.TakeSlice(world_render::kFrameWorkLimit, fixture.spheres, fixture.instances).empty());
    EXPECT_FALSE(frame.Exhausted());
}

// Sprites share the bound by the area they cover, in their place among the
// faces: the faces before them are drawn, then the sprites that fit, in
// slices like faces; a larger picture fits fewer of them, as of faces.
TEST(BoundedFrame, SpritesShareTheBoundByTheAreaTheyCover) {
    FrameFixture fixture;
    for (int i = 0; i < 108; ++i) fixture.spheres.push_back(Small());
    // 8 small faces, every sprite (small ones, then ones that fill the
    // picture), then 100 small faces after them.
    const std::vector<world_render::FaceSphere> sprites = [] {
        // Fifty small sprites, then 100,000 that fill the picture.
        std::vector<world_render::FaceSphere> all(50, Small());
        all.resize(50 + 100000, Filling());
        return all;
    }();
    // The trailing true marks the second segment as sprites, numbered within the sprite list; the
    // third segment's 100 faces follow it.
    fixture.segments = {
        world_render::FrameSegment{0, 0, false, 0, 8, 0, 1},
        world_render::FrameSegment{0, 0, false, 0, static_cast<std::uint32_t>(sprites.size()), 0, 1, true},
        world_render::FrameSegment{4, 0, false, 8, 100, 0, 1}};
    const double smallShare = world_render::FaceWorkEstimator(fixture.viewProjection).PictureShare(Small());
    for (const double scale : {1.0, 4.0}) {
        SCOPED_TRACE("a picture of " + std::to_string(scale) + " times the pixels");
        world_render::BoundedFrame whole;
        // The frame is given the sprite spheres and a pixel count scaled from kPicturePixels; the
        // scale multiplies every picture work, so a larger picture fits fewer.
        whole.Begin(fixture.viewProjection, fixture.segments, world_render::kFrameWorkLimit, sprites,
                    world_render::kPicturePixels * scale);
        int slices = 0;
        const auto taken = Taken(whole, fixture, world_render::kFrameWorkLimit, &slices);
        ASSERT_TRUE(whole.Exhausted());
        // The sprites run out the limit, so the 100 faces after them are never drawn.
        EXPECT_EQ(whole.FacesDrawn(), 8u) << "the faces before the sprites are drawn";
        EXPECT_EQ(whole.FacesInSight(), 108u);
        EXPECT_EQ(whole.SpritesInSight(), sprites.size());
        // What is left after the small faces and sprites, in sprites that
        // fill the picture.
        const double before = 8 * (world_render::kFaceWork + world_render::kPictureWork * scale * smallShare) +
                              50 * (world_render::kSpriteWork + world_render::kSpritePictureWork * scale * smallShare);
        const double filling = world_render::kSpriteWork + world_render::kSpritePictureWork * scale;
        // Each filling sprite costs kSpriteWork plus kSpritePictureWork times the scale; the count
        // that fits is the rest divided by that, rounded down, with 2 of slack in the check.
        const auto fit = static_cast<std::uint64_t>((world_render::kFrameWorkLimit - before) / filling);
        EXPECT_NEAR(static_cast<double>(whole.SpritesDrawn()), static_cast<double>(50 + fit), 2.0);
        EXPECT_EQ(taken.size(), whole.FacesDrawn() + whole.SpritesDrawn());
        EXPECT_EQ(taken.back().first, 1u) << "the last taken is a sprite";
        EXPECT_NE(whole.DrawnInPart().find("the first 8 of the 108 faces and " + std::to_string(whole.SpritesDrawn()) +
                                           " of the 100050 sprites in sight"),
                  std::string::npos)
            << whole.DrawnInPart();

        world_render::BoundedFrame sliced;
        sliced.Begin(fixture.viewProjection, fixture.segments, world_render::kFrameWorkLimit, sprites,
                     world_render::kPicturePixels * scale);
        // Slices of a sixteenth of the limit must take exactly what the whole frame took, in at
        // least 15 slices.
        EXPECT_EQ(Taken(sliced, fixture, world_render::kFrameWorkLimit / 16, &slices), taken);
        EXPECT_GE(slices, 15) << "the sprites are drawn in slices";
    }
}

}  // namespace
