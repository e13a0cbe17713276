#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/bridge.h"

namespace desktop {

// The desktop's stand-in for the phone's activity. It answers every method
// the game calls on the activity's class: there are no ads, analytics, store
// page or leaderboard here, so those log or answer "no"; a reward video is
// offered only when asked for (and its reward comes without a video); there
// is no data of an earlier version to import; "MyExit" ends the game.
class DesktopActivity : public engine::Activity {
public:
    DesktopActivity(bool offerVideo, std::function<void()> exitGame);

    std::optional<engine::BridgeValue> call(const engine::BridgeCall& call) override;

private:
    using Method = std::function<engine::BridgeValue(const engine::BridgeCall&)>;
    void add(const std::string& name, const std::string& signature, Method method);
    void addMethods();

    bool offerVideo_;
    std::function<void()> exitGame_;
    std::map<std::pair<std::string, std::string>, Method> methods_;
};

}  // namespace desktop
