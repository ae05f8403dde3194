#pragma once

#include <string>

#include "engine/content/Content.h"

namespace ink {

/// An extra button that a service's row offers while the service runs.
class StoreServiceContextAction : public Asset {
public:
    void Describe(Fields& fields) override;

    virtual void HandleAction() = 0;

    /// The text key of the button's label.
    std::string ActionKey;
};

}  // namespace ink
