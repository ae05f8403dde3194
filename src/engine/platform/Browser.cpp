/*
 * Filters addresses through Url::IsWeb before passing them to a replaceable launch function, which
 * by default hands them to SDL_OpenURL.
 */
#include "engine/platform/Browser.h"

#include <SDL_misc.h>

#include "engine/base/Log.h"
#include "engine/net/Url.h"

namespace ink {

Browser::Browser() : launch([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

bool Browser::Open(const std::string& url) const {
    if (Url::IsWeb(url) && launch(url)) return true;
    Log::Error("Could not open \"{}\" in the browser", url);
    return false;
}

}  // namespace ink
