// Meshes built at run time and the materials they are drawn with: normals
// from the triangles' winding, arrays that do not fit refused, and a
// scrolling texture offset that stays in range.
#include <gtest/gtest.h>

#include <memory>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

using namespace engine;

namespace {

class MeshTest : public testing_support::WorldTest {};

// A unit quad in the xy plane and a skewed triangle beside it sharing the
// vertex 3, tilted out of the plane.
Mesh QuadAndTilt() {
  Mesh m;
  m.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 1}});
  m.set_uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}});
  m.set_triangles({0, 2, 1, 1, 2, 3, 1, 3, 4});
  return m;
}

TEST_F(MeshTest, NormalsFollowTheWindingAndWeighTheFacesSharingAVertexByArea) {
  Mesh m = QuadAndTilt();
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 5u);
  // (0, 2, 1) winds clockwise seen from -z: the face looks toward -z.
  EXPECT_NEAR(m.normals()[0].z, -1, 1e-6);
  EXPECT_NEAR(m.normals()[2].z, -1, 1e-6);
  // The tilted face alone at vertex 4: cross((1,1,0)-(1,0,0), (2,1,1)-(1,0,0)).
  const Vector3 tilt = glm::normalize(Vector3{1, 0, -1});
  EXPECT_NEAR(glm::distance(m.normals()[4], tilt), 0, 1e-6);
  // Vertex 3 shares a quad half (area 0.5) and the tilt (area sqrt(2)/2):
  // the sum of the unnormalised faces, (0,0,-1) + (1,0,-1), normalised.
  const Vector3 shared = glm::normalize(Vector3{1, 0, -2});
  EXPECT_NEAR(glm::distance(m.normals()[3], shared), 0, 1e-6);
  for (const Vector3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1, 1e-6);
}

TEST_F(MeshTest, ArraysThatDoNotFitTheVerticesAreRefusedAndANewVertexCountDropsTheRest) {
  Mesh m = QuadAndTilt();
  const struct {
    const char* label;
    std::vector<int> triangles;
  } bad[] = {{"not whole triangles", {0, 1, 2, 3}},
             {"an index past the last vertex", {0, 1, 5}},
             {"a negative index", {0, -1, 2}}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.label);
    m.set_triangles(b.triangles);
    EXPECT_EQ(m.triangles().size(), 9u) << "the triangles before stay";
  }
  EXPECT_TRUE(Logged(LogLevel::Error, "Some indices are referencing out of bounds vertices"));
  m.set_uv({{0, 0}});
  EXPECT_EQ(m.uv().size(), 5u);
  EXPECT_TRUE(Logged(LogLevel::Error, "Mesh.uv is out of bounds"));

  // The same count keeps the triangles (a rebuild in place); another drops
  // them, and normals of a mesh without triangles are none.
  m.set_vertices({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 2}});
  EXPECT_EQ(m.triangles().size(), 9u);
  m.set_vertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_TRUE(m.uv().empty());
  m.RecalculateNormals();
  EXPECT_EQ(m.normals(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}}));
  m.Clear();
  EXPECT_EQ(m.vertexCount(), 0);
}

TEST_F(MeshTest, AScrollingOffsetStaysInRangeAndTheRendererTintIsTheMaterials) {
  Material mat;
  const struct {
    Vector2 from, delta, to;
  } scrolls[] = {{{0.25f, 0.5f}, {0.5f, 0.25f}, {0.75f, 0.75f}},
                 {{0.75f, 0}, {0.5f, 0}, {0.25f, 0}},
                 {{0.25f, 0.25f}, {-0.5f, -1.25f}, {0.75f, 0}},
                 {{0, 0}, {-1e-9f, 3}, {0, 0}}};
  for (const auto& s : scrolls) {
    mat.mainTextureOffset = s.from;
    mat.ScrollTextureOffset(s.delta);
    EXPECT_NEAR(mat.mainTextureOffset.x, s.to.x, 1e-6);
    EXPECT_NEAR(mat.mainTextureOffset.y, s.to.y, 1e-6);
    EXPECT_LT(mat.mainTextureOffset.x, 1);
  }

  GameObject* go = GameObject::Create("Tube");
  auto* filter = go->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>(QuadAndTilt());
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_alpha(0.5f);
  EXPECT_EQ(r->color(), Color::white()) << "no material: nothing to tint";
  r->material = std::make_shared<Material>();
  r->set_color({1, 0, 0, 1});
  r->set_alpha(0.5f);
  EXPECT_EQ(r->material->color, Color(1, 0, 0, 0.5f));
}

}  // namespace
