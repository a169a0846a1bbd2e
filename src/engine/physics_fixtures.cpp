// A body's shape as Box2D fixtures: boxes, circles, polygons split into convex pieces, and chains of edges.
#include <algorithm>

#include "engine/physics_shapes.h"
#include "engine/physics_world.h"
#include "engine/widgets.h"

namespace engine::box2d {

namespace {

// Box2D aborts on pieces it would weld below three points; every point must stand clear of the others.
bool acceptablePiece(const std::vector<Vec2>& piece) {
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j)
      if ((piece[i] - piece[j]).length() < b2_linearSlop) return false;
  return true;
}

void addFixture(b2Body& target, const b2Shape& shape, const Body& body, b2Filter filter) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0;  // moved by position: nothing should drag along walls
  def.isSensor = body.sensor;
  def.filter = filter;
  target.CreateFixture(&def);
}

std::vector<Vec2> shiftedPoints(const Body& body) {
  std::vector<Vec2> points = body.points;
  for (Vec2& p : points) p += body.offset;
  return points;
}

}  // namespace

std::string buildFixtures(b2Body& target, const Body& body, b2Filter filter) {
  // Box2D asserts on shapes with infinite or NaN extents.
  if (!finite(body.offset) || !std::all_of(body.points.begin(), body.points.end(), finite))
    return "shape has a number that is not finite";
  switch (body.shape) {
    case BodyShape::Box: {
      Vec2 size = body.size;
      if (size.x == 0 && size.y == 0) {
        Rect rect = rectOf(body.object());
        size = {rect.w, rect.h};
      }
      if (!(size.x >= b2_linearSlop && size.y >= b2_linearSlop) || !finite(size))
        return "box needs a finite size above zero";
      b2PolygonShape box;
      box.SetAsBox(size.x / 2, size.y / 2, toB2(body.offset), 0);
      addFixture(target, box, body, filter);
      return {};
    }
    case BodyShape::Circle: {
      if (!(body.radius >= b2_linearSlop) || !std::isfinite(body.radius)) return "circle has no radius";
      b2CircleShape circle;
      circle.m_p = toB2(body.offset);
      circle.m_radius = body.radius;
      addFixture(target, circle, body, filter);
      return {};
    }
    case BodyShape::Polygon: {
      auto pieces = shapes::convexPieces(shapes::cleanOutline(shiftedPoints(body), true, b2_linearSlop),
                                         b2_maxPolygonVertices);
      if (pieces.empty()) return "polygon has no area or crosses itself";
      for (const auto& piece : pieces) {
        if (!acceptablePiece(piece)) continue;
        std::vector<b2Vec2> vertices(piece.size());
        std::transform(piece.begin(), piece.end(), vertices.begin(), toB2);
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        addFixture(target, polygon, body, filter);
      }
      return {};
    }
    case BodyShape::Chain: {
      std::vector<Vec2> line = shapes::cleanOutline(shiftedPoints(body), body.loop, b2_linearSlop);
      if (line.size() < 2) return "chain needs two points apart";
      // Two-sided edges: a wall blocks from both sides, whatever the winding of the map's outline.
      std::size_t segments = body.loop && line.size() >= 3 ? line.size() : line.size() - 1;
      for (std::size_t i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(toB2(line[i]), toB2(line[(i + 1) % line.size()]));
        addFixture(target, edge, body, filter);
      }
      return {};
    }
  }
  return {};
}

}  // namespace engine::box2d
