/*
 * Holds the game's one HostApi and passes the screen report on to the adaptation code as doubles.
 */
#include "foundation/Host.h"

#include "foundation/Adaptation.h"

namespace game {

namespace {
std::shared_ptr<HostApi>& host() {
    static std::shared_ptr<HostApi> h;
    return h;
}
}  // namespace

void setHostApi(std::shared_ptr<HostApi> h) { host() = std::move(h); }

// The pointer is borrowed; setHostApi may end its life.
HostApi* hostApi() { return host().get(); }

void androidFbLoginSuc(long long code, int width, int height) {
    androidFbLoginSuc_bak(code, static_cast<double>(width), static_cast<double>(height));
}

}  // namespace game
