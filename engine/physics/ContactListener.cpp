/*
 * Lets a handler accept or refuse a contact that begins. A false answer is passed on through
 * refuseResponse, a true one leaves the contact as it was, and without a handler the listener has
 * no say.
 */
#include "engine/physics/ContactListener.h"

#include <new>

namespace engine {

ContactListener::ContactListener() : EventListener(Event::Type::PHYSICS_CONTACT, PhysicsContact::LISTENER_ID) {}

ContactListener* ContactListener::create()
{
    auto* listener = new (std::nothrow) ContactListener();
    return autoreleaseIfInitialised(listener, listener != nullptr);
}

ContactListener* ContactListener::clone() const
{
    ContactListener* const copy = create();
    if (copy) copy->onContactBegin = onContactBegin;
    return copy;
}

void ContactListener::onEvent(Event& event)
{
    if (!onContactBegin) return;
    auto& contact = static_cast<PhysicsContact&>(event);
    if (!onContactBegin(contact)) contact.refuseResponse();
}

} // namespace engine
