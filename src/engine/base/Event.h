#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace ink {

/// A multicast callback. Every subscription has an owner and ends with it, so nothing needs to unsubscribe when it
/// is destroyed, and a static event holds nothing over from one boot to the next.
///
///     clock->DayEnd.Subscribe(this, &Shop::Close);
///     OnMoneyChanged.Subscribe(this, [this](float amount) { ... });
///     OnMoneyChanged.Raise(2.5f);
///
/// Raise runs over a snapshot, in the order of subscription: handlers may subscribe, unsubscribe and even destroy
/// the event meanwhile. A handler may leave out all of the event's arguments.
template <class... Args>
class Event {
public:
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        Entry entry{owner->GetLifetime(), {}, {}};
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            entry.method = Identify(handler);
            entry.call = Adapt(std::bind_front(handler, owner));
        } else {
            entry.call = Adapt(std::move(handler));
        }
        Rewrite([](const Entry&) { return false; }).push_back(std::move(entry));
    }

    /// Ends every subscription of this owner.
    void Unsubscribe(const Trackable* owner) {
        Rewrite([life = owner->GetLifetime()](const Entry& entry) { return entry.owner == life; });
    }

    /// Ends this owner's subscriptions of one member function.
    template <class Method>
    void Unsubscribe(const Trackable* owner, Method method) {
        Rewrite([life = owner->GetLifetime(), id = Identify(method)](const Entry& entry) {
            return entry.owner == life && entry.method == id;
        });
    }

    void Clear() { entries.reset(); }

    void Raise(Args... args) const {
        const auto snapshot = entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (entry.owner.IsAlive()) entry.call(args...);
        }
    }

private:
    using MethodId = std::array<char, 2 * sizeof(void*)>;

    struct Entry {
        Lifetime owner;
        MethodId method;
        std::function<void(Args...)> call;
    };

    template <class Method>
    static MethodId Identify(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodId));
        MethodId id;
        std::memcpy(id.data(), &method, id.size());
        return id;
    }

    template <class Handler>
    static std::function<void(Args...)> Adapt(Handler handler) {
        if constexpr (std::is_invocable_v<Handler&, Args...>) {
            return handler;
        } else {
            return [handler = std::move(handler)](Args...) mutable { handler(); };
        }
    }

    /// Drops the dead and the matching entries from a list that no running Raise shares.
    template <class Predicate>
    std::vector<Entry>& Rewrite(Predicate drop) {
        if (!entries) entries = std::make_shared<std::vector<Entry>>();
        if (entries.use_count() > 1) entries = std::make_shared<std::vector<Entry>>(*entries);
        std::erase_if(*entries, [&](const Entry& entry) { return !entry.owner.IsAlive() || drop(entry); });
        return *entries;
    }

    std::shared_ptr<std::vector<Entry>> entries;
};

}  // namespace ink
