/*
 * Runs the rigid bodies in a Bullet world and carries state both ways. Changes to colliders and
 * bodies are only noted when they are reported; Step then places the pending colliders, rebuilds
 * or moves the bodies that need it, hands over velocities and forces, simulates, and writes poses
 * and velocities back. A collider without a body becomes a solid of its own, one with a body
 * becomes a child of that body's compound, and triggers stay out of Bullet. Last, Step gathers the
 * pairs of colliders that touch. The maps hold raw pointers, so removals must be reported while
 * the collider or body still lives.
 */
#include "engine/physics/Dynamics.h"

#include <algorithm>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace ink {
namespace {

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBullet(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}
btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

/// Bullet's form of a shape, centred on its own origin.
std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
    // Extents are half sizes, as Bullet wants them. A side thinner than 0.001 is raised to that,
    // so a flat box keeps some thickness.
    if (shape.IsBox()) return std::make_unique<btBoxShape>(ToBullet(glm::max(shape.extents, Vec3{0.001f})));
    if (shape.extents == Vec3{0}) return std::make_unique<btSphereShape>(shape.radius);
    if (shape.extents.x == 0 && shape.extents.z == 0) {
        // Bullet's capsule height is the distance between the centres of its caps, so extents.y of
        // 0.5 gives 1 and the radius comes on top.
        return std::make_unique<btCapsuleShape>(shape.radius, shape.extents.y * 2);
    }
    // Any other rounded shape is replaced by the box that encloses it, its radius added on each
    // side.
    return std::make_unique<btBoxShape>(ToBullet(shape.extents + shape.radius));
}

/// Same size and kind, so that a move needs no new Bullet shape.
bool SameForm(const Shape& a, const Shape& b) {
    return a.extents == b.extents && a.radius == b.radius;
}

/// Keeps the pairs of layers that content lets pass through each other from ever meeting.
struct LayerFilter final : btOverlapFilterCallback {
    // Bullet skips its own test of groups and masks once a callback is set, so that test is
    // repeated here. The user index of each object holds its layer. Until the first step sets the
    // scene, groups and masks alone decide.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !scene || !scene->PassThrough(objectA->getUserIndex(), objectB->getUserIndex());
    }
    PhysicsScene* scene = nullptr;
};

}  // namespace

/// A collider without a body: a fixed object, or a character that Bullet's bodies make way for.
struct SolidObject {
    Collider* collider = nullptr;
    Shape shape;
    std::unique_ptr<btCollisionShape> form;
    btCollisionObject object;
};

/// One RigidBody in Bullet's world.
struct BodyObject {
    RigidBody* body = nullptr;
    // Borrowed from the colliders; Detach takes a part out before its proxy goes.
    std::vector<const ColliderProxy*> parts;
    std::vector<Collider*> partColliders;    // by child index of the compound
    std::map<const Collider*, Shape> built;  // each part in the body's own space, as it was built
    std::vector<std::unique_ptr<btCollisionShape>> forms;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    bool stale = true;  // to be built again
    // The transform was set from outside, so the next step hands the pose to Bullet.
    bool moved = true;
};

struct Dynamics::Simulation {
    Simulation() { world.getPairCache()->setOverlapFilterCallback(&filter); }
    // The maps are declared after the world and are therefore destroyed before it. Taking the
    // objects out first keeps the world from holding pointers to dead ones.
    ~Simulation() {
        for (auto& [body, entry] : bodies) {
            if (entry->rigid) world.removeRigidBody(entry->rigid.get());
        }
        for (auto& [collider, solid] : solids) world.removeCollisionObject(&solid->object);
    }

    void RemoveSolid(const Collider& collider) {
        const auto found = solids.find(&collider);
        if (found == solids.end()) return;
        // Bodies asleep on the solid must wake, or they would stay hanging where it was.
        WakeAround(found->second->shape.Enclosure());
        world.removeCollisionObject(&found->second->object);
        solids.erase(found);
    }

    void Detach(const Collider& collider) {
        const auto found = owners.find(&collider);
        if (found == owners.end()) return;
        // This lookup compares creation orders and so reads the body through its pointer. Owners
        // must not name a destroyed body, which is why BodyRemoved erases its entries.
        if (const auto body = bodies.find(found->second); body != bodies.end()) {
            std::erase_if(body->second->parts, [&](const ColliderProxy* part) { return part->collider == &collider; });
            body->second->stale = true;
        }
        owners.erase(found);
    }

    // A new entry starts stale, so the next step builds its Bullet body. Entries are held by
    // pointer, so their addresses stay the same while the map grows.
    BodyObject& Entry(RigidBody& body) {
        auto& entry = bodies[&body];
        if (!entry) {
            entry = std::make_unique<BodyObject>();
            entry->body = &body;
        }
        return *entry;
    }

    /// A part's shape in its body's own space.
    static Shape InBody(const ColliderProxy& proxy, const RigidBody& body) {
        const Transform& pose = body.transform();
        // For a unit quaternion the conjugate is the inverse. With an unrotated body at (2, 0, 0),
        // a part at (3, 1, 0) lands at (1, 1, 0).
        const Quat back = glm::conjugate(pose.Rotation());
        Shape local = proxy.shape;
        local.center = back * (proxy.shape.center - pose.Position());
        local.rotation = back * proxy.shape.rotation;
        return local;
    }

    // Position and rotation may differ by the rounding of a trip to world space and back, but
    // sizes must match exactly. The absolute value is needed because q and -q are the same
    // rotation.
    static bool Near(const Shape& a, const Shape& b) {
        constexpr float close = 1e-5f;
        return glm::all(glm::lessThan(glm::abs(a.center - b.center), Vec3{close})) &&
               std::abs(glm::dot(a.rotation, b.rotation)) > 1 - close && a.extents == b.extents && a.radius == b.radius;
    }

    // Brings one collider's place in Bullet up to date: out of it for a trigger or an empty shape,
    // a part of its body if it has one, otherwise a solid. It may move from any of these to
    // another, so each path first clears what the former one left.
    void Place(const ColliderProxy& proxy) {
        Collider& collider = *proxy.collider;
        // A part that merely moved with its body, as a kinematic one does when script moves it, needs nothing new.
        if (proxy.body && !proxy.trigger && !proxy.shape.IsEmpty()) {
            const auto owner = owners.find(&collider);
            const auto body = bodies.find(proxy.body);
            // The layer is written only when the body is built, so a changed layer has to go the
            // long way and rebuild it.
            if (owner != owners.end() && owner->second == proxy.body && body != bodies.end() && body->second->rigid &&
                body->second->rigid->getUserIndex() == proxy.body->object().Layer()) {
                const auto built = body->second->built.find(&collider);
                if (built != body->second->built.end() && Near(built->second, InBody(proxy, *proxy.body))) return;
            }
        }
        // Needed even if the owner stays the same, or the part would be listed twice below.
        Detach(collider);
        if (proxy.trigger || proxy.shape.IsEmpty()) {
            RemoveSolid(collider);
            return;
        }
        if (proxy.body) {
            RemoveSolid(collider);
            owners[&collider] = proxy.body;
            BodyObject& entry = Entry(*proxy.body);
            entry.parts.push_back(&proxy);
            entry.stale = true;
            return;
        }
        auto& solid = solids[&collider];
        if (solid && SameForm(solid->shape, proxy.shape) && solid->object.getUserIndex() == proxy.layer) {
            // Both places are woken: what rested on the solid may now fall, and what it has come
            // to must react.
            WakeAround(solid->shape.Enclosure());
            solid->shape = proxy.shape;
            solid->object.setWorldTransform(btTransform(ToBullet(proxy.shape.rotation), ToBullet(proxy.shape.center)));
            world.updateSingleAabb(&solid->object);
            WakeAround(proxy.bounds);
            return;
        }
        // The old object must leave the world before the assignment below destroys it.
        if (solid) world.removeCollisionObject(&solid->object);
        solid = std::make_unique<SolidObject>();
        solid->collider = &collider;
        solid->shape = proxy.shape;
        solid->form = MakeShape(proxy.shape);
        solid->object.setCollisionShape(solid->form.get());
        solid->object.setWorldTransform(btTransform(ToBullet(proxy.shape.rotation), ToBullet(proxy.shape.center)));
        solid->object.setUserIndex(proxy.layer);
        solid->object.setUserPointer(&collider);
        // Bullet multiplies the frictions of both sides, so a body with 0.5 slides on this with
        // 0.3.
        solid->object.setFriction(0.6f);
        if (proxy.character) {
            solid->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            solid->object.setActivationState(DISABLE_DEACTIVATION);
            // The mask leaves out the static group, since neither a character nor a fixed object
            // would be pushed by the other in Bullet.
            world.addCollisionObject(&solid->object, btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            solid->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(&solid->object, btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        WakeAround(proxy.bounds);
    }

    /// Bodies asleep near a solid that moved or went must notice.
    void WakeAround(const Bounds& area) {
        // The margin catches bodies that rest with a small gap: above a solid whose top is at 1,
        // one whose box begins at 1.03 still wakes.
        const Bounds grown{area.center, area.extents + 0.05f};
        for (auto& [body, entry] : bodies) {
            if (!entry->rigid || entry->rigid->isActive()) continue;
            btVector3 low, high;
            entry->rigid->getAabb(low, high);
            if (grown.Intersects(Bounds::FromCorners(FromBullet(low), FromBullet(high)))) entry->rigid->activate(true);
        }
    }

    // The world keeps pointers to the four members before it, so they must be declared first and
    // outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerFilter filter;

    std::map<const Collider*, std::unique_ptr<SolidObject>> solids;
    /// Walked each step to hand the bodies to Bullet and back, so in the order they were made: Bullet's solver goes
    /// by the order bodies were added, and addresses differ from run to run.
    struct ByCreation {
        bool operator()(const RigidBody* a, const RigidBody* b) const {
            return a->CreationOrder() < b->CreationOrder();
        }
    };
    std::map<const RigidBody*, std::unique_ptr<BodyObject>, ByCreation> bodies;
    // The body each part was last placed in, which the proxy's own body may no longer match.
    std::map<const Collider*, const RigidBody*> owners;
    // Proxies to place at the next step, each listed once.
    std::vector<const ColliderProxy*> pending;
};

Dynamics::Dynamics() : simulation(std::make_unique<Simulation>()) {}

// Defined here because the pointer's deleter needs the complete Simulation.
Dynamics::~Dynamics() = default;

// Several changes between two steps cost a single placement. The proxy is read only in Step, so it
// must live until then or be taken back by ColliderRemoved.
void Dynamics::ColliderChanged(const ColliderProxy& proxy) {
    if (std::find(simulation->pending.begin(), simulation->pending.end(), &proxy) == simulation->pending.end()) {
        simulation->pending.push_back(&proxy);
    }
}

// The searches read the collider through its proxy, so the call must come before the proxy is
// destroyed. Purging the pending list keeps Step from reading it afterwards.
void Dynamics::ColliderRemoved(const Collider& collider) {
    std::erase_if(simulation->pending, [&](const ColliderProxy* proxy) { return proxy->collider == &collider; });
    simulation->Detach(collider);
    simulation->RemoveSolid(collider);
}

void Dynamics::BodyChanged(RigidBody& body) {
    simulation->Entry(body).stale = true;
}

void Dynamics::BodyMoved(RigidBody& body) {
    simulation->Entry(body).moved = true;
}

// The body must still be alive, since the lookup reads its creation order. Its former parts are
// then neither solids nor parts until they are reported changed again.
void Dynamics::BodyRemoved(const RigidBody& body) {
    const auto found = simulation->bodies.find(&body);
    if (found == simulation->bodies.end()) return;
    if (found->second->rigid) simulation->world.removeRigidBody(found->second->rigid.get());
    simulation->bodies.erase(found);
    std::erase_if(simulation->owners, [&](const auto& owner) { return owner.second == &body; });
}

void Dynamics::Step(float seconds, Vec3 gravity, PhysicsScene& scene) {
    Simulation& s = *simulation;
    s.filter.scene = &scene;
    s.world.setGravity(ToBullet(gravity));

    auto pending = std::move(s.pending);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    s.pending.clear();
    // This must precede the loop over the bodies, because placing a collider can add a body or
    // mark one stale.
    for (const ColliderProxy* proxy : pending) s.Place(*proxy);

    bool awake = false;
    for (auto& [key, entryPointer] : s.bodies) {
        BodyObject& entry = *entryPointer;
        RigidBody& body = *entry.body;
        const btTransform pose = PoseOf(body.transform());
        if (entry.stale) {
            // Built anew: its shape, mass or settings changed. It keeps its velocity.
            if (entry.rigid) s.world.removeRigidBody(entry.rigid.get());
            entry.forms.clear();
            entry.partColliders.clear();
            entry.built.clear();
            entry.compound = std::make_unique<btCompoundShape>();
            const btTransform inverse = pose.inverse();
            for (const ColliderProxy* part : entry.parts) {
                const btTransform world(ToBullet(part->shape.rotation), ToBullet(part->shape.center));
                // The compound keeps bare pointers to its children, so forms owns them. One
                // collider is added per child, which lets a child index name its collider.
                entry.forms.push_back(MakeShape(part->shape));
                entry.compound->addChildShape(inverse * world, entry.forms.back().get());
                entry.partColliders.push_back(part->collider);
                entry.built[part->collider] = Simulation::InBody(*part, body);
            }
            // Bullet takes a mass of zero as immovable. That suits a kinematic body, while a
            // dynamic one gets at least 1e-4 so that it can still move.
            const float mass = body.isKinematic ? 0.0f : std::max(body.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            if (mass > 0) {
                if (entry.parts.empty()) {
                    // Without parts there is no shape to work out an inertia from, and zero would
                    // stop it from turning. A mass of 5 gives 0.5 about each axis.
                    inertia = btVector3(mass, mass, mass) * 0.1f;
                } else {
                    entry.compound->calculateLocalInertia(mass, inertia);
                }
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.compound.get(), inertia);
            info.m_startWorldTransform = pose;
            info.m_friction = body.friction;
            // Damping is the share of speed lost in a second: 0.1 leaves nine tenths after one
            // second, whatever the step length.
            info.m_linearDamping = std::clamp(body.drag, 0.0f, 1.0f);
            info.m_angularDamping = std::clamp(body.angularDrag, 0.0f, 1.0f);
            entry.rigid = std::make_unique<btRigidBody>(info);
            entry.rigid->setUserIndex(body.object().Layer());
            // Contacts find their way back from the Bullet body to its parts through this pointer.
            entry.rigid->setUserPointer(&entry);
            if (body.isKinematic) {
                entry.rigid->setCollisionFlags(entry.rigid->getCollisionFlags() |
                                               btCollisionObject::CF_KINEMATIC_OBJECT);
                entry.rigid->setActivationState(DISABLE_DEACTIVATION);
            }
            // The flag must be set before the body is added, as addRigidBody otherwise gives it
            // the world's gravity.
            if (!body.useGravity) entry.rigid->setFlags(entry.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            s.world.addRigidBody(entry.rigid.get());
            if (!body.useGravity) entry.rigid->setGravity(btVector3(0, 0, 0));
            // The new Bullet body starts at rest, so this makes the code below hand it the
            // velocity kept in the component.
            body.velocityPushed = true;
            entry.stale = false;
            entry.moved = false;
        } else if (entry.moved || body.isKinematic) {
            // A kinematic body follows its transform in each step, reported as moved or not. A
            // dynamic one comes here only after a move from outside and is woken, or it could stay
            // asleep in mid-air.
            entry.rigid->setWorldTransform(pose);
            s.world.updateSingleAabb(entry.rigid.get());
            if (!body.isKinematic) entry.rigid->activate(true);
            entry.moved = false;
        }
        btRigidBody& rigid = *entry.rigid;
        if (!body.isKinematic) {
            // Velocity is pushed only when asked for; otherwise Bullet's own stays in force.
            if (body.velocityPushed) {
                rigid.setLinearVelocity(ToBullet(body.velocity));
                rigid.setAngularVelocity(ToBullet(body.angularVelocity));
                rigid.activate(true);
            }
            if (body.force != Vec3{0} || body.torque != Vec3{0}) {
                rigid.applyCentralForce(ToBullet(body.force));
                rigid.applyTorque(ToBullet(body.torque));
                rigid.activate(true);
            }
            awake = awake || rigid.isActive();
        }
        body.velocityPushed = false;
        // Forces last for one step. They are dropped for kinematic bodies too, so none pile up
        // until such a body turns dynamic.
        body.force = body.torque = Vec3{0};
    }

    touching.clear();
    // Without an awake dynamic body the simulation is not run, and the list of touching pairs
    // stays empty.
    if (!awake) return;
    // With no substeps allowed, Bullet takes one step of exactly this length and does not
    // interpolate, so the poses read below are the simulated ones.
    s.world.stepSimulation(seconds, 0, seconds);

    writingBack = true;
    std::vector<RigidBody*> moved;
    for (auto& [key, entry] : s.bodies) {
        RigidBody& body = *entry->body;
        btRigidBody& rigid = *entry->rigid;
        if (body.isKinematic) continue;
        body.sleeping = !rigid.isActive();
        // A sleeping body reports no velocity, and its transform is left alone, so it causes no
        // change notices.
        if (body.sleeping) {
            body.velocity = body.angularVelocity = Vec3{0};
            continue;
        }
        body.velocity = FromBullet(rigid.getLinearVelocity());
        body.angularVelocity = FromBullet(rigid.getAngularVelocity());
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body.transform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        moved.push_back(&body);
    }
    // Reading the poses back lets the next change from outside be noticed.
    for (RigidBody* body : moved) (void)body->transform().Position();
    writingBack = false;

    const auto colliderOf = [](const btCollisionObject* object, int index) -> Collider* {
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
            const auto* entry = static_cast<const BodyObject*>(object->getUserPointer());
            if (entry->partColliders.empty()) return nullptr;
            // The index is the child's place in the compound. Outside the range, as with Bullet's
            // -1 for no child, the first part stands for the whole body.
            const size_t part = index >= 0 && static_cast<size_t>(index) < entry->partColliders.size() ? index : 0;
            return entry->partColliders[part];
        }
        return static_cast<Collider*>(object->getUserPointer());
    };
    const int manifolds = s.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = s.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet also keeps points that are merely close. A gap of 0.02 is skipped, while
            // -0.003, a slight penetration, counts as touching.
            if (point.getDistance() > 0.001f) continue;
            Collider* a = colliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = colliderOf(manifold->getBody1(), point.m_index1);
            if (a && b) touching.emplace_back(a, b);
            // The first touching point names the pair, so one manifold adds at most one entry
            // however many points it has.
            break;
        }
    }
}

}  // namespace ink
