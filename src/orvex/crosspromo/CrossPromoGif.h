#pragma once

#include <memory>
#include <vector>

namespace ink {
class Texture;
}

namespace orvex::CrossPromo {

/// An animated picture as a list of frames, for a promotion shown with motion.
struct CrossPromoGif {
    struct Frame {
        std::shared_ptr<ink::Texture> Texture;
        float Duration = 0;  // seconds
    };

    int Width = 0;
    int Height = 0;
    std::vector<Frame> Frames;
};

}  // namespace orvex::CrossPromo
