// Contacts: counted per pair of bodies during the step, delivered to the listeners after it.
#include "engine/physics_world.h"

namespace engine {

using namespace box2d;

void Physics::World::count(b2Contact* contact, int change) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Body& a = bodyOf(fa->GetBody());
  Body& b = bodyOf(fb->GetBody());
  bool sensor = fa->IsSensor() || fb->IsSensor();
  auto& counts = sensor ? overlapping : touching;
  Pair key = std::less<const Body*>()(&a, &b) ? Pair{&a, &b} : Pair{&b, &a};
  int& n = counts[key];
  n += change;
  bool first = change > 0 && n == 1;
  bool last = change < 0 && n <= 0;
  if (last) counts.erase(key);
  if (quiet || (!first && !last) || (last && sensor)) return;
  Kind kind = sensor ? Kind::Trigger : (first ? Kind::Enter : Kind::Exit);
  contacts.push_back({&a.object(), &b.object(), a.object().lifeToken(), b.object().lifeToken(), kind});
}

void Physics::deliverContacts() {
  auto& contacts = world_->contacts;
  auto deliver = [](Object* receiver, const std::weak_ptr<const bool>& life, Object& other,
                    World::Kind kind) {
    // A handler may destroy or hide the receiver (or add components to it): look again before each call.
    for (std::size_t i = 0;
         !life.expired() && receiver->activeInHierarchy() && i < receiver->components().size(); ++i) {
      auto* listener = dynamic_cast<CollisionListener*>(receiver->components()[i].get());
      if (!listener) continue;
      switch (kind) {
        case World::Kind::Enter:
          listener->onCollisionEnter(other);
          break;
        case World::Kind::Exit:
          listener->onCollisionExit(other);
          break;
        case World::Kind::Trigger:
          listener->onTriggerEnter(other);
          break;
      }
    }
  };
  // Handlers that destroy or hide bodies append exits; the index loop delivers those too.
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    World::Contact contact = contacts[i];
    deliver(contact.a, contact.aLife, *contact.b, contact.kind);
    deliver(contact.b, contact.bLife, *contact.a, contact.kind);
  }
  contacts.clear();
}

}  // namespace engine
